/*
 * Holds a level as its list of number entries and edits it under the rules of placement. Items()
 * works out from the entries the span each piece takes along the run, with the index of the value
 * it came from, and edits use that index to write back. WhyNot() judges one span against others
 * for both Place() and Faults(). An edit makes its checks before it changes the entries, so a
 * refused one leaves the level as it was. Spans and indices are not stored: those taken before an
 * edit may be stale after it.
 */
#include "game/authoring/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/levels/LevelFile.h"

namespace gulliver {

namespace {

using K = ObstacleKind;


// Within 0.05 of a whole number the fraction is dropped: 12.03 gives "12", 12.3 gives "12.3".
std::string Num(float v) {
    char buf[32];
    if (std::abs(v - std::round(v)) < 0.05f) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::round(v)));
    else std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

std::string Span(const Placed& p) { return Num(p.z0) + " .. " + Num(p.z1); }

// Spans that only touch do not overlap: 0 .. 12 and 12 .. 24 may meet. The second test is for
// spans of no length, such as two coin columns at the same spot, which the strict comparisons
// would miss.
bool Overlap(const Placed& a, const Placed& b) {
    return (a.z0 < b.z1 && b.z0 < a.z1) || (a.z0 == b.z0 && a.z1 == b.z1);
}

// Needs a kind with a non-empty name, since the first letter picks the article.
std::string Article(K k) {
    const std::string_view n = InfoOf(k).name;
    return (std::string_view("aeiou").find(n.front()) != std::string_view::npos ? "an " : "a ") + std::string(n);
}

// Road tiles, chest and kind each get a value at once, because roadTiles(), chest() and kind()
// read the first one without asking whether it is there.
std::vector<Road> NewLevel() {
    std::vector<Road> l(static_cast<size_t>(LevelEntry::Count));
    for (size_t i = 0; i < l.size(); ++i) l[i].index = static_cast<int>(i) + 1;
    EntryOf(l, LevelEntry::RoadTiles).obstruct = {30};
    EntryOf(l, LevelEntry::Chest).obstruct = {static_cast<int>(kRoadStart + 30 * kTileLength - 15)};
    EntryOf(l, LevelEntry::Kind).obstruct = {kOrdinaryLevel};
    EntryOf(l, LevelEntry::Kind).index = kRaceIndex;
    return l;
}

}  // namespace

// A section is named by its tile, the number its entry holds, and other pieces by their position.
// The span is added only when longer than 1.5: a piece at 40 reaching 41 is just "at 40", one
// reaching 45 gets "(40 .. 45)".
std::string Describe(const Placed& p) {
    const std::string name(InfoOf(p.kind).name);
    if (IsSection(p.kind)) return "the " + name + " before tile " + std::to_string(p.tile) + " (" + Span(p) + ")";
    if (p.kind == K::Chest) return "the chest at " + std::to_string(p.z);
    if (IsCoinGroup(p.kind)) return "the " + name + " at " + std::to_string(p.z);
    const Footprint span{p.z0 - static_cast<float>(p.z), p.z1 - static_cast<float>(p.z)};
    return "the " + name + " at " + std::to_string(p.z) + (span.to - span.from > 1.5f ? " (" + Span(p) + ")" : "");
}

LevelDesign::LevelDesign(Footprints footprints) : LevelDesign(NewLevel(), footprints, false) {}

LevelDesign::LevelDesign(std::vector<Road> list, Footprints footprints, bool key)
    : list_(std::move(list)), footprints_(footprints), key_(key) {}

// Nothing is checked here, so the list may break the rules; Faults() tells which.
LevelDesign LevelDesign::FromEntries(std::vector<Road> list, Footprints footprints, bool key) {
    return LevelDesign(std::move(list), footprints, key);
}

std::optional<LevelDesign> LevelDesign::FromText(std::string_view fileName, std::string_view text, Footprints footprints,
                                                 std::string* error) {
    // The reader goes first and decides whether the text is a level at all. On failure its reason
    // is written through error, which must therefore point to a string.
    LevelFile f = ParseLevelFile(fileName, text);
    if (!f.ok()) {
        *error = f.error;
        return std::nullopt;
    }
    // The reader passes over members it does not know; the editor's key is one.
    bool key = false;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    // With exceptions off, a failed parse gives a discarded value, which is no array, so key stays
    // false. A "key" that is absent or not a boolean counts as false too.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const size_t chest = static_cast<size_t>(LevelEntry::Chest);
    if (j.is_array() && j.size() > chest && j[chest].is_object()) {
        const auto it = j[chest].find("key");
        key = it != j[chest].end() && it->is_boolean() && it->get<bool>();
    }
    return LevelDesign(std::move(f.list), footprints, key);
}

// The key is written only when set, and on the chest's entry, which is where FromText() looks for
// it.
std::string LevelDesign::FileText() const {
    std::string out = "[\n";
    for (size_t i = 0; i < list_.size(); ++i) {
        out += "  {\"index\":" + std::to_string(list_[i].index) + ",\"obstruct\":[";
        for (size_t v = 0; v < list_[i].obstruct.size(); ++v) out += (v ? "," : "") + std::to_string(list_[i].obstruct[v]);
        out += "]";
        if (key_ && i == static_cast<size_t>(LevelEntry::Chest)) out += ",\"key\":true";
        out += i + 1 < list_.size() ? "},\n" : "}\n";
    }
    return out + "]\n";
}

// at(0) throws when the entry is empty, so a list given to FromEntries() needs a value in these
// three entries.
int LevelDesign::roadTiles() const { return Values(LevelEntry::RoadTiles).at(0); }
int LevelDesign::chest() const { return Values(LevelEntry::Chest).at(0); }
int LevelDesign::kind() const { return Values(LevelEntry::Kind).at(0); }

// The footprint is relative to z: one of -2 to 2 placed at 50 spans 48 to 52. Tile -1 marks a
// piece that belongs to no tile.
Placed LevelDesign::Make(K k, int z, size_t value) const {
    const Footprint& f = footprints_[k];
    return {k, z, static_cast<float>(z) + f.from, static_cast<float>(z) + f.to, value, -1};
}

// The order is relied on elsewhere: objects, coin groups, sections, then the chest. FirstOverlap()
// reports by it, and Place() takes the last item to be the chest.
std::vector<Placed> LevelDesign::Items() const {
    std::vector<Placed> out;
    // The objects, in the order the play scene builds them.
    for (const ObstacleKindInfo* o : KindsInBuildOrder()) {
        if (o->laid != Laid::ByZ) continue;
        const auto& v = Values(o->entry);
        for (size_t i = 0; i < v.size(); ++i) out.push_back(Make(o->kind, v[i], i));
    }
    // Values go in pairs of pattern and position: 1, 40, 3, 60 gives a row at 40, with value 0,
    // and the third coin kind at 60, with value 2. The index kept is the pattern's, so the
    // position is at value + 1. Unknown patterns and a last value without a pair give no item.
    const auto& coins = Values(LevelEntry::CoinGroups);
    for (size_t p = 0; p + 1 < coins.size(); p += 2)
        if (coins[p] >= 1 && coins[p] <= 3) out.push_back(Make(static_cast<K>(static_cast<int>(K::CoinRow) + coins[p] - 1), coins[p + 1], p));
    for (const RoadPiece& r : road()) {
        if (r.kind == PieceKind::Tile) continue;
        const K k = r.kind == PieceKind::Bridge ? K::Bridge : r.kind == PieceKind::Water ? K::Water : K::Curve;
        // The value laid: the n-th listing of this tile in its entry is the n-th section of it laid.
        const auto& v = Values(InfoOf(k).entry);
        // With 5, 8, 5 in the entry, the first section laid before tile 5 gets value 0 and the
        // second gets value 2, because one of its kind and tile is already in the output by then.
        // Without the count both would point at the same value, and removing one could erase the
        // other's.
        size_t value = 0, seen = 0;
        for (const Placed& p : out)
            if (p.kind == k && p.tile == r.tile) ++seen;
        for (size_t i = 0, n = 0; i < v.size(); ++i)
            if (v[i] == r.tile && n++ == seen) value = i;
        out.push_back({k, static_cast<int>(r.z0), r.z0, r.z1, value, r.tile});
    }
    out.push_back(Make(K::Chest, chest(), 0));
    return out;
}

// Gives the first reason found, or none when p may stand there. The others must not include p
// itself, or it would overlap its own span. Coin groups are held to the start, the road's end, the
// chest and one another, but may lie over sections and obstacles.
std::optional<std::string> LevelDesign::WhyNot(const Placed& p, const std::vector<Placed>& others) const {
    const bool coins = IsCoinGroup(p.kind);
    const std::string it = p.kind == K::Chest ? "the chest" : "it";
    if (coins && kind() != kCoinLevel) return "coins show only in a coin level: press COINS first";
    if (p.z0 < kStartClear) return "too near the start: the runner stands at 0, so " + it + " must begin after " + Num(kStartClear);
    if (p.z1 > roadEnd()) return it + " would reach past the road's end at " + Num(roadEnd());
    // What stands under it first, then what lies ahead of it.
    for (const Placed& o : others)
        if (IsSection(o.kind) && !coins && Overlap(p, o)) return it + " would stand on " + Describe(o);
    for (const Placed& o : others) {
        if (IsSection(o.kind)) continue;
        if (o.kind == K::Chest) {
            if (p.z1 > o.z0) return it + " would be past " + Describe(o) + ": the run ends there";
        } else if (p.kind == K::Chest) {
            // The same rule seen from the chest when it is the piece being placed: a piece
            // reaching 105 keeps out a chest whose span begins at 100, while one ending at exactly
            // 100 does not.
            if (o.z1 > p.z0) return Describe(o) + " would be past the chest";
        } else if (coins == IsCoinGroup(o.kind) && Overlap(p, o)) {
            return it + " would overlap " + Describe(o);
        }
    }
    return std::nullopt;
}

std::vector<std::string> LevelDesign::Faults() const {
    std::vector<std::string> faults;
    const Road& kindEntry = EntryOf(list_, LevelEntry::Kind);
    if (kind() < 1 || kind() > 3) faults.push_back("kind " + std::to_string(kind()) + " plays as an ordinary level");
    if (kind() == kRaceLevel && kindEntry.index != kRaceIndex)
        faults.push_back("the kind entry's (9) index is " + std::to_string(kindEntry.index) + ", not 10: no bot runs this race");
    if (roadTiles() < 1 || roadTiles() > kMaxRoadTiles)
        faults.push_back("the road has " + std::to_string(roadTiles()) + " tiles; 1 to " + std::to_string(kMaxRoadTiles) + " are laid here");
    for (const ObstacleKindInfo& s : AllObstacleKinds()) {
        if (s.laid != Laid::Section) continue;
        for (int t : Values(s.entry))
            if (t < 0 || t >= roadTiles())
                faults.push_back("the " + std::string(s.name) + " before tile " + std::to_string(t) +
                                 " is not laid: the road has " + std::to_string(roadTiles()) + " tiles");
    }
    // Items() leaves these pairs out, so they can only be told from the raw values.
    const auto& coins = Values(LevelEntry::CoinGroups);
    for (size_t p = 0; p + 1 < coins.size(); p += 2)
        if (coins[p] < 1 || coins[p] > 3)
            faults.push_back("coin pattern " + std::to_string(coins[p]) + " at " + std::to_string(coins[p + 1]) + " places nothing");
    if (coins.size() % 2) faults.push_back("the last coin value has no pair and is not read");
    // Each piece against the sections, the chest and the pieces after it: a clash is told once.
    const std::vector<Placed> items = Items();
    // Of two clashing pieces only the earlier in the list is held against the other. The chest is
    // held against sections alone, since the other pieces have each been checked against it.
    // WhyNot() stops at its first reason, so a piece adds one fault at most.
    for (size_t i = 0; i < items.size(); ++i) {
        if (IsSection(items[i].kind)) continue;
        std::vector<Placed> others;
        for (size_t j = 0; j < items.size(); ++j) {
            const bool fixed = IsSection(items[j].kind) || (items[j].kind == K::Chest && items[i].kind != K::Chest);
            if (j != i && (fixed || (j > i && items[i].kind != K::Chest))) others.push_back(items[j]);
        }
        if (const auto why = WhyNot(items[i], others)) faults.push_back(Describe(items[i]) + ": " + *why);
    }
    return faults;
}

// Looks only at pieces against pieces: sections, the chest, the start and the road's end are left
// to WhyNot().
std::optional<std::string> LevelDesign::FirstOverlap() const {
    std::vector<Placed> pieces = Items();
    std::erase_if(pieces, [](const Placed& p) { return IsSection(p.kind) || p.kind == K::Chest; });
    // In order along the run, so that each is held against the few that can reach it.
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].z0 < pieces[b].z0; });
    std::optional<std::pair<size_t, size_t>> first;  // (later, earlier) in entry order
    // Once a piece begins beyond this one's end, the rest in sorted order do too, so the scan
    // stops. The <= keeps two pieces of no length at the same spot within reach of each other.
    for (size_t a = 0; a < order.size(); ++a)
        for (size_t b = a + 1; b < order.size() && pieces[order[b]].z0 <= pieces[order[a]].z1; ++b) {
            const Placed& p = pieces[order[a]];
            const Placed& o = pieces[order[b]];
            if (IsCoinGroup(p.kind) != IsCoinGroup(o.kind) || !Overlap(p, o)) continue;
            // Turned back from run order to entry order, so the result does not depend on where
            // the clash lies. Between items 1 and 4 and items 2 and 3, the second pair is
            // reported, as its later item comes first.
            const auto pair = std::minmax(order[a], order[b]);
            const std::pair<size_t, size_t> found{pair.second, pair.first};
            if (!first || found < *first) first = found;
        }
    if (!first) return std::nullopt;
    const Placed& later = pieces[first->first];
    const Placed& earlier = pieces[first->second];
    auto entry = [](const Placed& p) { return EntryLabel(static_cast<size_t>(InfoOf(p.kind).entry)); };
    return entry(later) + ": " + Describe(later) + " would overlap " + Describe(earlier) + " in " + entry(earlier);
}

// The footprints are captured by copy, so the check can outlive this call. An empty string means
// that nothing overlaps.
PieceCheck OverlapCheck(Footprints footprints) {
    return [footprints](const std::vector<Road>& list) {
        return LevelDesign::FromEntries(list, footprints).FirstOverlap().value_or(std::string());
    };
}

Edit LevelDesign::Place(K k, int z) {
    if (IsSection(k)) return PlaceSection(k, z);
    if (k == K::Chest) {
        const Placed moved = Make(K::Chest, z, 0);
        std::vector<Placed> others = Items();
        // Items() puts the chest last; it is dropped so that the chest is not judged against its
        // own old place.
        others.pop_back();
        if (const auto why = WhyNot(moved, others)) return {false, "The chest stays at " + std::to_string(chest()) + ": " + *why};
        Values(LevelEntry::Chest)[0] = z;
        return {true, "Moved the chest to " + std::to_string(z)};
    }
    const LevelEntry entry = InfoOf(k).entry;
    const Placed p = Make(k, z, Values(entry).size());
    if (const auto why = WhyNot(p, Items())) return {false, "No " + std::string(InfoOf(k).name) + " at " + std::to_string(z) + ": " + *why};
    if (IsCoinGroup(k)) {
        // A dangling value would pair with the new group's pattern.
        auto& v = Values(entry);
        // With 1, 40, 2 in the entry, adding 3, 60 as it stands would read as pattern 2 at 3 and
        // leave 60 over. Dropping the 2 first gives 1, 40, 3, 60.
        if (v.size() % 2) v.pop_back();
        v.push_back(CoinPattern(k));
        v.push_back(z);
    } else {
        Values(entry).push_back(z);
    }
    return {true, "Placed " + Article(k) + " at " + std::to_string(z)};
}

// The position only picks the road tile it falls in; the section goes in at that tile's beginning.
Edit LevelDesign::PlaceSection(K k, int z) {
    const std::string what = Article(k);
    const std::vector<RoadPiece> pieces = road();
    const auto tile = std::find_if(pieces.begin(), pieces.end(), [&](const RoadPiece& r) {
        return static_cast<float>(z) >= r.z0 && static_cast<float>(z) < r.z1;
    });
    if (tile == pieces.end()) return {false, "No " + std::string(InfoOf(k).name) + " at " + std::to_string(z) + ": it is off the road"};
    if (tile->kind != PieceKind::Tile) {
        const std::vector<Placed> items = Items();
        // Both starts come from the same road layout, so comparing them for equality is exact
        // here.
        const auto s = std::find_if(items.begin(), items.end(), [&](const Placed& p) { return IsSection(p.kind) && p.z0 == tile->z0; });
        return {false, "No " + std::string(InfoOf(k).name) + " at " + std::to_string(z) + ": that is " +
                           (s != items.end() ? Describe(*s) : std::string("a section")) + "; put it before a tile"};
    }
    if (tile->z0 < kStartClear)
        return {false, "No " + std::string(InfoOf(k).name) + " before tile " + std::to_string(tile->tile) +
                           ": too near the start, the runner stands at 0 (tile " + std::to_string(tile->tile) + " begins at " +
                           Num(tile->z0) + ")"};
    // Only a piece with the tile's beginning strictly inside its span is cut. One that ends there
    // stays put, and one that begins there moves on whole.
    for (const Placed& p : Items())
        if (!IsSection(p.kind) && p.z0 < tile->z0 && p.z1 > tile->z0)
            return {false, "No " + std::string(InfoOf(k).name) + " before tile " + std::to_string(tile->tile) + ": it would cut " +
                               Describe(p) + " in two"};
    const int length = static_cast<int>(k == K::Bridge ? kBridgeLength : k == K::Water ? kWaterLength : kCurveLength);
    Shift(tile->z0, length);
    Values(InfoOf(k).entry).push_back(tile->tile);
    return {true, "Laid " + what + " before tile " + std::to_string(tile->tile) + "; what lay beyond moved on by " +
                      std::to_string(length)};
}

// Sections are skipped because they are stored by tile number and take their place from the road.
// The items are worked out once before the first write, so no piece is moved twice, and their
// indices hold because values change without being added or removed. What counts is where a span
// begins, not its position: from 60 by 20, a span 60 .. 64 becomes 80 .. 84.
void LevelDesign::Shift(float from, int by) {
    for (const Placed& p : Items()) {
        if (IsSection(p.kind) || p.z0 < from) continue;
        if (p.kind == K::Chest) Values(LevelEntry::Chest)[0] += by;
        else if (IsCoinGroup(p.kind)) Values(LevelEntry::CoinGroups)[p.value + 1] += by;
        else Values(InfoOf(p.kind).entry)[p.value] += by;
    }
}

namespace {
// A section's z has lost its fraction, so its exact start is used instead.
float Anchor(const Placed& p) { return IsSection(p.kind) ? p.z0 : static_cast<float>(p.z); }
}  // namespace

// The range takes in from but not to, so of 0 .. 10 and 10 .. 20 a piece at 10 belongs only to the
// second.
bool LevelDesign::BeginsIn(float from, float to) const {
    const std::vector<Placed> items = Items();
    return std::any_of(items.begin(), items.end(), [&](const Placed& p) { return Anchor(p) >= from && Anchor(p) < to; });
}

Edit LevelDesign::RemoveAt(float from, float to, std::optional<K> prefer) {
    const std::vector<Placed> items = Items();
    const Placed* found = nullptr;
    for (const Placed& p : items) {
        const float anchor = Anchor(p);
        if (anchor < from || anchor >= to) continue;
        // The first in item order wins unless a later one is of the preferred kind. The chest,
        // being last, is found only when nothing else begins there or when it is preferred.
        if (!found || (prefer && p.kind == *prefer && found->kind != *prefer)) found = &p;
    }
    if (!found) return {false, "Nothing begins between " + Num(from) + " and " + Num(to)};
    if (found->kind == K::Chest) return {false, "A level needs its chest: choose CHEST and press where it should go"};
    if (IsSection(found->kind)) return RemoveSection(*found);
    auto& v = Values(InfoOf(found->kind).entry);
    const std::string what = Describe(*found);
    // Pattern and position go together. Taking only the first value from 1, 40, 3, 60 would turn
    // the rest into pattern 40 at 3.
    if (IsCoinGroup(found->kind)) v.erase(v.begin() + static_cast<long>(found->value), v.begin() + static_cast<long>(found->value) + 2);
    else v.erase(v.begin() + static_cast<long>(found->value));
    return {true, "Removed " + what};
}

Edit LevelDesign::RemoveSection(const Placed& s) {
    // Coins count here too, although they may lie over a section: there is no place to move them
    // to when the stretch under them goes.
    for (const Placed& p : Items())
        if (!IsSection(p.kind) && p.z0 < s.z1 && p.z1 > s.z0)
            return {false, "The " + std::string(InfoOf(s.kind).name) + " stays: " + Describe(p) + " stands on it; remove that first"};
    auto& v = Values(InfoOf(s.kind).entry);
    const std::string what = Describe(s);
    v.erase(v.begin() + static_cast<long>(s.value));
    const int length = static_cast<int>(s.z1 - s.z0);
    // Shifting from the section's end closes the gap: with a section at 60 .. 80, a piece
    // beginning at 80 comes to 60.
    Shift(s.z1, -length);
    return {true, "Removed " + what + "; what lay beyond moved back by " + std::to_string(length)};
}

Edit LevelDesign::SetKind(int k) {
    // Slot 0 is a filler, so the kind's number is the index once the range check has passed.
    static const char* kNames[] = {"", "an ordinary level", "a race against the bot", "a coin level"};
    if (k < 1 || k > 3) return {false, "Kind " + std::to_string(k) + " is not one of 1 (ordinary), 2 (race), 3 (coins)"};
    // Coin groups are allowed only in a coin level, so changing the kind over them would leave
    // pieces that WhyNot() refuses.
    if (k != kCoinLevel)
        for (const Placed& p : Items())
            if (IsCoinGroup(p.kind)) return {false, "Still a coin level: remove the coins first (" + Describe(p) + ")"};
    Road& e = EntryOf(list_, LevelEntry::Kind);
    e.obstruct[0] = k;
    e.index = kRaceIndex;  // what makes a race of kind 2; the other kinds read no index
    return {true, std::string("Now ") + kNames[k]};
}

Edit LevelDesign::SetRoadTiles(int tiles) {
    if (tiles < 1 || tiles > kMaxRoadTiles)
        return {false, "The road stays at " + std::to_string(roadTiles()) + " tiles: it has 1 to " + std::to_string(kMaxRoadTiles)};
    // The new length is tried on a copy, because the refusals need the end it would give while
    // Items() still has to describe the present road.
    std::vector<Road> shorter = list_;
    EntryOf(shorter, LevelEntry::RoadTiles).obstruct[0] = tiles;
    const float end = RoadEnd(shorter);
    for (const Placed& p : Items()) {
        // Tiles count from 0: with 20 tiles the last is 19, so a section before tile 20 stops the
        // change.
        if (IsSection(p.kind) && p.tile >= tiles)
            return {false, "The road stays at " + std::to_string(roadTiles()) + " tiles: " + Describe(p) + " would not be laid"};
        if (!IsSection(p.kind) && p.z1 > end)
            return {false, "The road stays at " + std::to_string(roadTiles()) + " tiles: " + Describe(p) + " would be off its end at " + Num(end)};
    }
    // Reached only when all pieces fit, the chest among them.
    Values(LevelEntry::RoadTiles)[0] = tiles;
    return {true, "The road has " + std::to_string(tiles) + " tiles, " + Num(end - kRoadStart) + " long"};
}

}  // namespace gulliver
