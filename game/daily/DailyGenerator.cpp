#include "game/daily/DailyGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/authoring/LevelDesign.h"

namespace gulliver::daily {

namespace {

// splitmix64: a small generator of our own, so the day's level never depends on a library's.
struct Draw {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
};

// The entries that hold road pieces placed by z, and their kinds.
struct PieceEntry {
    LevelEntry entry;
    ObstacleKind kind;
};
constexpr PieceEntry kPieces[] = {
    {LevelEntry::Walls, ObstacleKind::Wall},           {LevelEntry::BigCars, ObstacleKind::BigCar},
    {LevelEntry::MiniCars, ObstacleKind::MiniCar},     {LevelEntry::BotHolders, ObstacleKind::BotHolder},
    {LevelEntry::JumpZones, ObstacleKind::JumpZone},   {LevelEntry::CircleSpinners, ObstacleKind::CircleSpin},
    {LevelEntry::TripleSpinners, ObstacleKind::TripleSpin}, {LevelEntry::Barriers, ObstacleKind::Barrier},
    {LevelEntry::SpeedBoosts, ObstacleKind::SpeedBoost},
};

// Every piece of the shipped levels with the gap after the one before it: the kinds and spacings used.
struct Piece {
    ObstacleKind kind;
    int gap;
};
std::vector<Piece> PiecesOf(const std::vector<Road>& list) {
    std::vector<std::pair<int, ObstacleKind>> at;
    for (const PieceEntry& p : kPieces)
        for (int z : EntryOf(list, p.entry).obstruct) at.push_back({z, p.kind});
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Piece> out;
    int last = 0;
    for (const auto& [z, k] : at) {
        out.push_back({k, z - last});
        last = z;
    }
    return out;
}

// Roads whose chest a runner reaches in about 25 to 50 s: shorter ones win too soon, longer ones
// take the proof's runs too long.
constexpr int kNearestChest = 250, kFarthestChest = 430;

bool IsPlayable(const std::vector<Road>& list) {
    const int kind = EntryOf(list, LevelEntry::Kind).obstruct.empty() ? 0 : EntryOf(list, LevelEntry::Kind).obstruct[0];
    const int chest = EntryOf(list, LevelEntry::Chest).obstruct.empty() ? 0 : EntryOf(list, LevelEntry::Chest).obstruct[0];
    return (kind == kOrdinaryLevel || kind == kRaceLevel) && chest >= kNearestChest && chest <= kFarthestChest;
}

}  // namespace

std::optional<std::int64_t> DayNumber(const std::string& date) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || date[4] != '-' ||
        date[7] != '-')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[static_cast<std::size_t>(i)] < '0' || date[static_cast<std::size_t>(i)] > '9') return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    if (!ymd.ok() || y < 1970) return std::nullopt;
    return std::chrono::sys_days(ymd).time_since_epoch().count();
}

std::string DateOfDay(std::int64_t day) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days(std::chrono::days(day))};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

std::string DateOf(std::int64_t unixSeconds) {
    return DateOfDay(unixSeconds >= 0 ? unixSeconds / 86400 : (unixSeconds - 86399) / 86400);
}

std::optional<std::vector<Road>> Candidate(const Blocks& blocks, std::int64_t day, int n, const Footprints& footprints) {
    std::vector<const std::vector<Road>*> bases;
    for (const auto& l : blocks.levels)
        if (IsPlayable(l)) bases.push_back(&l);
    if (bases.empty()) return std::nullopt;
    Draw draw{static_cast<std::uint64_t>(day) * 1000003ull + static_cast<std::uint64_t>(n)};
    draw.Next();
    // The road, its sections and its chest: one shipped level's.
    const std::vector<Road>& base = *bases[static_cast<std::size_t>(draw.Below(static_cast<int>(bases.size())))];
    // Its pieces, coins and stairs go; its road, sections and chest stay.
    std::vector<Road> bare = base;
    for (const PieceEntry& p : kPieces) EntryOf(bare, p.entry).obstruct.clear();
    for (LevelEntry e : {LevelEntry::CoinGroups, LevelEntry::Stairs}) EntryOf(bare, e).obstruct.clear();
    LevelDesign d = LevelDesign::FromEntries(std::move(bare), footprints);
    const bool race = draw.Below(3) == 0;
    if (!d.SetKind(race ? kRaceLevel : kOrdinaryLevel).ok) return std::nullopt;
    // The pieces: another shipped level's run of pieces, in its order and at its gaps, from a draw of start.
    const auto& other = *bases[static_cast<std::size_t>(draw.Below(static_cast<int>(bases.size())))];
    const std::vector<Piece> pieces = PiecesOf(other);
    int z = 10 + draw.Below(20);
    const int count = draw.Between(3, 7);
    int placed = 0;
    for (std::size_t i = static_cast<std::size_t>(draw.Below(static_cast<int>(pieces.size()) + 1));
         i < pieces.size() + 40 && placed < count && z < d.chest() - 8; ++i) {
        const Piece& p = pieces.empty() ? Piece{ObstacleKind::Wall, 30} : pieces[i % pieces.size()];
        z += std::max(14, p.gap) + draw.Below(9);
        if (z >= d.chest() - 8) break;
        if (d.Place(p.kind, z).ok) ++placed;
    }
    if (placed < 3 || !d.Faults().empty() || d.FirstOverlap()) return std::nullopt;
    // A careless run must lose it: a race does by the bot, a plain level needs a bridge to fall through.
    if (!race && EntryOf(d.entries(), LevelEntry::Bridges).obstruct.empty()) return std::nullopt;
    return d.entries();
}

std::string LevelText(const std::vector<Road>& entries, const Footprints& footprints) {
    return LevelDesign::FromEntries(entries, footprints).FileText();
}

}  // namespace gulliver::daily
