#pragma once
// The day's level: candidates drawn from a seed made of the date, each built from the shipped
// levels' building blocks (a shipped level's road, sections and chest; pieces of the kinds the
// shipped levels use, at spacings they use) through the level editor's own placement rules, so
// every candidate is a level the editor would let a designer make. Which candidate is offered is
// the prover's choice (app/sim_daily.h); this part only makes them, the same for everyone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/Footprints.h"
#include "game/levels/Road.h"

namespace gulliver::daily {

// Days since 1970-01-01 of a "YYYY-MM-DD" date (a real day of the Gregorian calendar); none otherwise.
std::optional<std::int64_t> DayNumber(const std::string& date);
// The UTC date of a time, as "YYYY-MM-DD".
std::string DateOf(std::int64_t unixSeconds);
std::string DateOfDay(std::int64_t day);

// A shipped level's parts, read once: the raw material of the candidates.
struct Blocks {
    std::vector<std::vector<Road>> levels;  // the shipped levels' entries, in file order
};

// The candidate `n` (from 0) of a day: its level file's entries; none when that draw breaks a
// rule the editor checks (the prover then goes on to the next).
std::optional<std::vector<Road>> Candidate(const Blocks& blocks, std::int64_t day, int n, const Footprints& footprints);

// The entries as the level files are written (the editor's format).
std::string LevelText(const std::vector<Road>& entries, const Footprints& footprints);

}  // namespace gulliver::daily
