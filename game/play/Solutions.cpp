/*
 * Reads the designer's solutions from JSON text into a list sorted by level, and finds one by its
 * file number. Reading is all or nothing: the first entry that fails ends it with a reason and no
 * list. Loading by name only adds the fetching of the text from the assets.
 */
#include "game/play/Solutions.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "game/levels/LevelFile.h"

namespace gulliver {

namespace {

std::optional<std::vector<ScheduleEntry>> Schedule(const nlohmann::json& j, const char* key, int level,
                                                   bool required, std::string* error) {
    const auto it = j.find(key);
    if (it == j.end()) {
        // An absent optional key gives an empty schedule, which the caller can tell from nullopt,
        // the sign of a failure.
        if (!required) return std::vector<ScheduleEntry>{};
        *error = "solution of level " + std::to_string(level) + " has no \"" + key + "\"";
        return std::nullopt;
    }
    if (!it->is_string()) {
        *error = "solution of level " + std::to_string(level) + ": \"" + key + "\" is not a string";
        return std::nullopt;
    }
    std::string why;
    auto s = ParseSchedule(it->get<std::string>(), &why);
    if (!s) *error = "solution of level " + std::to_string(level) + ", \"" + key + "\": " + why;
    return s;
}

}  // namespace

std::optional<std::vector<Solution>> ParseSolutions(const std::string& text, std::string* error) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // the next check catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        *error = "the solutions file is not a JSON array";
        return std::nullopt;
    }
    std::vector<Solution> out;
    std::set<int> seen;
    for (const auto& item : j) {
        if (!item.is_object() || !item.contains("level") || !item["level"].is_number_integer()) {
            *error = "a solution without an integer \"level\"";
            return std::nullopt;
        }
        Solution s;
        s.level = item["level"].get<int>();
        // The insert comes last, so only a level within range is recorded; its second is false
        // when the level was already there.
        if (s.level < 1 || s.level > kLevelFileCount || !seen.insert(s.level).second) {
            *error = "solution level " + std::to_string(s.level) + " is out of 1.." +
                     std::to_string(kLevelFileCount) + " or given twice";
            return std::nullopt;
        }
        auto size = Schedule(item, "size", s.level, true, error);
        auto lose = Schedule(item, "lose", s.level, false, error);
        if (!size || !lose) return std::nullopt;
        s.size = std::move(*size);
        s.lose = std::move(*lose);
        out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const Solution& a, const Solution& b) { return a.level < b.level; });
    return out;
}

std::optional<std::vector<Solution>> LoadSolutions(std::string* error) {
    const auto text = engine::Resources::LoadText("solutions");
    if (!text) {
        *error = "assets/levels/solutions.json is missing";
        return std::nullopt;
    }
    return ParseSolutions(*text, error);
}

// The pointer leads into the caller's vector, so it holds only while that vector lives unchanged.
const Solution* SolutionOfFile(const std::vector<Solution>& all, int fileNumber) {
    for (const Solution& s : all)
        if (s.level == fileNumber) return &s;
    return nullptr;
}

}  // namespace gulliver
