#pragma once
// Scripted sizes ("t:size,t:size"), played into the play scene's slider when their game time
// comes. The game's --size and the simulator's --size share this one player.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/characters/CharacterTuning.h"

namespace engine {
class Engine;
}

namespace gulliver {

// One scheduled input: at game time t, a runner size (--size) or a finger movement in pixels (--drag).
struct ScheduleEntry {
    double t = 0;
    double value = 0;
};

// "t:v,t:v" with non-decreasing t >= 0, each number plain decimal; none, with a clear message,
// on anything else.
std::optional<std::vector<ScheduleEntry>> ParseSchedule(const std::string& text, std::string* error);
// The same, for sizes: each also above 0.
std::optional<std::vector<ScheduleEntry>> ParseSizeSchedule(const std::string& text, std::string* error);

class SizeSchedulePlayer {
public:
    // The tuning turns a size into the slider's value.
    SizeSchedulePlayer(std::vector<ScheduleEntry> sizes, const CharacterTuning& tuning);

    // Before each frame: every size now due goes to the slider (which clamps it to its range).
    // Times count from the play scene's first frame, and sizes wait for it: before it the player
    // has not yet subscribed to the slider, and a change at t = 0 would be lost.
    void BeforeFrame(const engine::Engine& e);
    bool done() const { return next_ == sizes_.size(); }

private:
    std::vector<ScheduleEntry> sizes_;
    CharacterTuning tuning_;
    std::size_t next_ = 0;
    std::optional<double> start_;  // game time of the play scene's first frame
};

}  // namespace gulliver
