#pragma once
// The level the editor works on: the entries of a level file, changed only in ways the level
// builder builds as they read. Every placement is checked against the road as the builder
// lays it: on plain road (not on a bridge, water or curve), clear of the runner's start, before
// the chest, and clear of the other pieces; refusals say why. Sections go in before a tile and
// carry everything beyond them along, so the pieces stay on the tiles they stood on.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/Footprints.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ObstacleKind.h"
#include "game/levels/Road.h"
#include "game/levels/RoadLayout.h"

namespace gulliver {

// One thing on the road, as the editor sees it.
struct Placed {
    ObstacleKind kind = ObstacleKind::Wall;
    int z = 0;             // objects, coin groups and the chest: their value; sections: their start
    float z0 = 0, z1 = 0;  // the stretch of the run it takes
    std::size_t value = 0;  // position of its value in its entry (a coin group: of its pattern)
    int tile = -1;          // sections: the tile they are laid before
};

// "the wall at 35", "the bridge before tile 12 (56 .. 86)".
std::string Describe(const Placed& p);

struct Edit {
    bool ok = false;
    std::string message;  // what was done, or why not
};

inline constexpr int kMaxRoadTiles = 300;
inline constexpr float kStartClear = 3;  // the runner stands at z = 0: nothing begins before this
inline constexpr int kRaceLane = 2;      // LevelKind values, as the kind buttons set them

class LevelDesign {
public:
    // A new ordinary level of 30 tiles, its chest 15 before the road's end.
    explicit LevelDesign(Footprints footprints);
    // A level file's entries as the reader reads them; what breaks the rules is in Faults().
    static LevelDesign FromEntries(std::vector<Road> list, Footprints footprints, bool key = false);
    // The text of a level file (with the editor's "key" member on entry 5 if it has one); none,
    // with the reader's message, when it is not a sound level file.
    static std::optional<LevelDesign> FromText(std::string_view fileName, std::string_view text, Footprints footprints,
                                               std::string* error);

    const std::vector<Road>& entries() const { return list_; }
    // The shipped files' format: one entry a line. A key level's chest entry says "key":true,
    // which the level reader passes over.
    std::string FileText() const;

    int roadTiles() const;
    float roadEnd() const { return RoadEnd(list_); }
    int chest() const;
    int kind() const;  // entry 9's first value
    bool key() const { return key_; }
    // The level number a play or a check runs it as: level 3 gets the key, level 2 none.
    int playLevel() const { return key_ ? 3 : 2; }

    std::vector<RoadPiece> road() const { return LayRoad(list_); }
    // Objects, coin groups and sections in entry order, then the chest.
    std::vector<Placed> Items() const;
    // The rules the level breaks as it stands (a file made elsewhere may break some); none for
    // a level made here.
    std::vector<std::string> Faults() const;
    // The first piece that overlaps one before it in entry order, as Place would refuse it:
    // "entry 2: the big car at 35 (35 .. 51) would overlap the wall at 35 (entry 1)"; none when
    // no two do.
    std::optional<std::string> FirstOverlap() const;

    // Places a kind at z: an object or a coin group at z, the chest moved to z, a section laid
    // before the tile under z.
    Edit Place(ObstacleKind k, int z);
    // Whether something (a piece, a coin group, a section or the chest) begins in [from, to).
    bool BeginsIn(float from, float to) const;
    // Removes what begins in [from, to): the chosen kind first if several do.
    Edit RemoveAt(float from, float to, std::optional<ObstacleKind> prefer = std::nullopt);
    Edit SetKind(int kind);
    Edit SetRoadTiles(int tiles);
    void SetKey(bool on) { key_ = on; }

private:
    LevelDesign(std::vector<Road> list, Footprints footprints, bool key);
    std::optional<std::string> WhyNot(const Placed& p, const std::vector<Placed>& others) const;
    Placed Make(ObstacleKind k, int z, std::size_t value) const;
    Edit PlaceSection(ObstacleKind k, int z);
    Edit RemoveSection(const Placed& s);
    void Shift(float from, int by);  // every piece beginning at or after `from` moves by `by`
    std::vector<int>& Values(LevelEntry e) { return EntryOf(list_, e).obstruct; }
    const std::vector<int>& Values(LevelEntry e) const { return EntryOf(list_, e).obstruct; }

    std::vector<Road> list_;
    Footprints footprints_;
    bool key_ = false;
};

// The builder's check of a level file's pieces (see PieceCheck): the overlaps the editor refuses.
PieceCheck OverlapCheck(Footprints footprints);

}  // namespace gulliver
