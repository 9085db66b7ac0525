#include "game/levels/LevelFile.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/ReadFile.h"
#include "game/levels/ObstacleKind.h"
#include "game/util/JsonInt.h"

namespace gulliver {
namespace {

using Json = nlohmann::json;

// Empty when the entry is sound.
std::string ReadRoad(const Json& j, Road& road) {
    if (!j.is_object()) return "is not an object";
    if (auto it = j.find("index"); it != j.end()) {
        const auto v = ReadInt32(*it);
        if (!v) return "\"index\" is not a 32-bit integer";
        road.index = *v;
    }
    // A missing or null list leaves obstruct empty, which is refused later only for entries that
    // need a first value.
    if (auto it = j.find("obstruct"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) return "\"obstruct\" is not a list";
        if (it->size() > kLevelMaxValues)
            return "has " + std::to_string(it->size()) + " values; at most " + std::to_string(kLevelMaxValues) + " are allowed";
        for (size_t i = 0; i < it->size(); ++i) {
            const auto v = ReadInt32((*it)[i]);
            if (!v) return "value " + std::to_string(i) + " of \"obstruct\" is not a 32-bit integer";
            road.obstruct.push_back(*v);
        }
    }
    return {};
}

// What the first value of each of kEntriesWithFirstValue says.
constexpr const char* kFirstValueMeaning[] = {"the number of road tiles", "the chest's z",
                                               "the kind: 1 ordinary, 2 race, 3 coins"};

}  // namespace

std::string EntryLabel(std::size_t position) {
    return "entry " + std::to_string(position) + " (" + EntryMeaning(position) + ")";
}

LevelSelection SelectLevelFiles(int userLevel) {
    const int L = std::max(userLevel, 1);  // the level count starts at 1
    // Past the last file the blocks of files 21 to 35 come round again.
    const int base = L <= kLevelFileCount ? L - 1 : ((L - kLevelFileCount) % 14) + 20;
    LevelSelection s;
    s.blockStart = (base / 5) * 5;
    for (int i = 0; i < 5; ++i)
        if (L % 5 == (i + 1) % 5) s.playedSlot = i;
    return s;
}

std::string LevelFileName(int fileNumber) { return "Level_" + std::to_string(fileNumber); }

LevelFile ParseLevelFile(std::string_view fileName, std::string_view text, const PieceCheck& pieces) {
    LevelFile out;
    const std::string prefix = "Level file " + std::string(fileName);
    auto fail = [&](std::string what) {
        out.list.clear();
        out.error = prefix + " " + std::move(what);
        return out;
    };

    if (text.size() > kLevelMaxBytes)
        return fail("is " + std::to_string(text.size()) + " bytes; at most " + std::to_string(kLevelMaxBytes) +
                    " are allowed");
    // Editors on some systems save a byte-order mark first; inside the array it would be an error.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    // The JSON reader would skip a second mark itself; only one is the editor's.
    if (text.starts_with(kBom)) return fail("is not a JSON array");
    // The text must be an array on its own: the same files as the value of a member "list" of a
    // wrapping object, without the quadratic cost of watching the members of one.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_array()) return fail("is not a JSON array");

    const Json& list = j;
    if (list.size() < static_cast<size_t>(kLevelMinEntries))
        return fail("has " + std::to_string(list.size()) + " entries; at least " +
                    std::to_string(kLevelMinEntries) + " are needed");
    if (list.size() > kLevelMaxEntries)
        return fail("has " + std::to_string(list.size()) + " entries; at most " + std::to_string(kLevelMaxEntries) +
                    " are allowed");

    out.list.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (std::string why = ReadRoad(list[i], out.list[i]); !why.empty())
            return fail(EntryLabel(i) + ": " + why);
    for (size_t k = 0; k < std::size(kEntriesWithFirstValue); ++k)
        if (const LevelEntry e = kEntriesWithFirstValue[k]; EntryOf(out.list, e).obstruct.empty())
            return fail(EntryLabel(static_cast<size_t>(e)) + ": \"obstruct\" needs at least one value (" +
                        kFirstValueMeaning[k] + ")");
    if (const int tiles = EntryOf(out.list, LevelEntry::RoadTiles).obstruct[0]; tiles > kLevelMaxRoadTiles)
        return fail("has " + std::to_string(tiles) + " road tiles; at most " + std::to_string(kLevelMaxRoadTiles) +
                    " are allowed");
    size_t obstacles = 0;
    // Each value of a kind laid by z places one obstacle or pickup (twice in a race).
    for (const ObstacleKindInfo& k : AllObstacleKinds())
        if (k.laid == Laid::ByZ) obstacles += EntryOf(out.list, k.entry).obstruct.size();
    if (obstacles > static_cast<size_t>(kLevelMaxObstacles))
        return fail("has " + std::to_string(obstacles) + " obstacles; at most " + std::to_string(kLevelMaxObstacles) +
                    " are allowed");
    if (pieces)
        if (std::string why = pieces(out.list); !why.empty()) return fail(std::move(why));
    return out;
}

std::optional<std::string> ReadLevelText(const std::filesystem::path& path, std::string* error, bool* notALevelFile) {
    engine::BoundedFile f = engine::ReadBoundedFile(path, kLevelMaxBytes);
    if (notALevelFile) *notALevelFile = f.wrongKind();
    if (f.text) return std::move(f.text);
    using Fault = engine::BoundedFile::Fault;
    if (f.fault == Fault::Folder) *error = "is a folder, not a level file";
    else if (f.fault == Fault::TooBig)
        *error = "is " + std::to_string(f.size) + " bytes; a level file may have at most " + std::to_string(kLevelMaxBytes);
    else *error = f.Reason();
    return std::nullopt;
}

}  // namespace gulliver
