#pragma once
// The designer's solutions of the shipped levels (assets/levels/solutions.json): for each level
// file a size schedule that wins it and, for levels with a bridge, one that loses on it. The
// simulator's --validate and the scripted sessions' --solution play them.
#include <optional>
#include <string>
#include <vector>

#include "game/play/SizeSchedule.h"

namespace gulliver {

struct Solution {
    int level = 0;                    // the level, which plays the file of its number
    std::vector<ScheduleEntry> size;  // wins the level
    std::vector<ScheduleEntry> lose;  // levels with a bridge: stays above 6 on one, so it loses
};

// The solutions file by name from the assets; none and the reason when it is missing or malformed.
std::optional<std::vector<Solution>> LoadSolutions(std::string* error);
std::optional<std::vector<Solution>> ParseSolutions(const std::string& text, std::string* error);

// The solution of a level file; null when there is none.
const Solution* SolutionOfFile(const std::vector<Solution>& all, int fileNumber);

}  // namespace gulliver
