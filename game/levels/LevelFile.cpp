#include "game/levels/LevelFile.h"

#include <algorithm>

#include <nlohmann/json.hpp>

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
    if (auto it = j.find("obstruct"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) return "\"obstruct\" is not a list";
        for (size_t i = 0; i < it->size(); ++i) {
            const auto v = ReadInt32((*it)[i]);
            if (!v) return "value " + std::to_string(i) + " of \"obstruct\" is not a 32-bit integer";
            road.obstruct.push_back(*v);
        }
    }
    return {};
}

}  // namespace

LevelSelection SelectLevelFiles(int userLevel) {
    const int L = std::max(userLevel, 1);  // the level count starts at 1
    const int base = L <= kLevelFileCount ? L - 1 : ((L - 35) % 14) + 20;
    LevelSelection s;
    s.blockStart = (base / 5) * 5;
    for (int i = 0; i < 5; ++i)
        if (L % 5 == (i + 1) % 5) s.playedSlot = i;
    return s;
}

std::string LevelFileName(int fileNumber) { return "Level_" + std::to_string(fileNumber); }

LevelFile ParseLevelFile(std::string_view fileName, std::string_view text) {
    LevelFile out;
    const std::string prefix = "Level file " + std::string(fileName);
    auto fail = [&](std::string what) {
        out.list.clear();
        out.error = prefix + " " + std::move(what);
        return out;
    };

    // Editors on some systems save a byte-order mark first; inside the wrapping it would be an error.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    // The file is read as the value of the member "list"; text that closes the array early and
    // adds members of its own is not an array, so the members are counted.
    const std::string wrapped = "{\"list\":" + std::string(text) + "}";
    int topMembers = 0;
    const Json::parser_callback_t countMembers = [&](int depth, Json::parse_event_t ev, Json&) {
        if (ev == Json::parse_event_t::key && depth == 1) ++topMembers;
        return true;
    };
    const Json j = Json::parse(wrapped, countMembers, false);
    if (j.is_discarded() || topMembers != 1 || !j.contains("list") || !j["list"].is_array())
        return fail("is not a JSON array");

    const Json& list = j["list"];
    if (list.size() < static_cast<size_t>(kLevelMinEntries))
        return fail("has " + std::to_string(list.size()) + " entries; at least " +
                    std::to_string(kLevelMinEntries) + " are needed");

    out.list.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (std::string why = ReadRoad(list[i], out.list[i]); !why.empty())
            return fail("entry " + std::to_string(i) + ": " + why);
    for (LevelEntry e : kEntriesWithFirstValue)
        if (EntryOf(out.list, e).obstruct.empty())
            return fail("entry " + std::to_string(static_cast<size_t>(e)) + ": \"obstruct\" needs at least one value");
    return out;
}

}  // namespace gulliver
