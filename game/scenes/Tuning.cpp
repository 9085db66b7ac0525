/*
 * Serves tuning values by dotted path from two JSON files. At finds the file by the path's first
 * part, Data loads and parses it on first use and keeps the result, and the typed getters check
 * the value before converting it. Unknown files, missing keys and wrong types throw TuningError,
 * so no default slips in unnoticed. SetText puts text in place of a file's resource until
 * ResetTexts.
 */
#include "game/scenes/Tuning.h"

#include <map>
#include <optional>

#include "engine/platform/Resources.h"

namespace gulliver {

namespace {

struct File {
    const char* resource;  // resource name
    // Empty until the first read, and again after Reload, SetText or ResetTexts.
    std::optional<nlohmann::json> data;
    std::optional<std::string> overrideText;
};

// The std::less<> comparator lets find take a string_view without building a string.
std::map<std::string, File, std::less<>>& Files() {
    static std::map<std::string, File, std::less<>> files{
        {"play", {"tuning", {}, {}}},
        {"characters", {"tuning_characters", {}, {}}},
    };
    return files;
}

// The reference points into the cache, so it must not be kept across Reload, SetText or
// ResetTexts. A failed load or parse leaves the cache empty, and the next read tries again.
const nlohmann::json& Data(std::string_view file) {
    auto it = Files().find(file);
    if (it == Files().end())
        throw TuningError("tuning: unknown file \"" + std::string(file) +
                          "\" (paths begin with play. or characters.)");
    File& f = it->second;
    if (!f.data) {
        std::optional<std::string> text = f.overrideText;
        if (!text) text = engine::Resources::LoadText(f.resource);
        if (!text) throw TuningError(std::string("tuning: ") + f.resource + ".json not found");
        try {
            f.data = nlohmann::json::parse(*text);
        } catch (const nlohmann::json::parse_error& e) {
            throw TuningError(std::string("tuning: ") + f.resource + ".json is malformed: " + e.what());
        }
    }
    return *f.data;
}

std::string FileName(std::string_view file) {
    auto it = Files().find(file);
    return it == Files().end() ? std::string(file) : std::string(it->second.resource) + ".json";
}

}  // namespace

// "play.road.width" picks the file "play", then steps through "road" to "width". A path with no
// dot returns the whole file. Arrays cannot be stepped into, as each key needs an object.
const nlohmann::json& Tuning::At(std::string_view dottedPath) {
    const auto dot = dottedPath.find('.');
    const std::string_view file = dottedPath.substr(0, dot);
    const nlohmann::json* node = &Data(file);
    std::string_view rest = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
    while (!rest.empty()) {
        const auto d = rest.find('.');
        const std::string key(rest.substr(0, d));
        // The test has to come first: on a const json, operator[] with a missing key is undefined
        // behaviour.
        if (!node->is_object() || !node->contains(key))
            throw TuningError("tuning: " + FileName(file) + " has no value \"" +
                              std::string(dottedPath.substr(dot + 1)) + "\"");
        node = &(*node)[key];
        rest = d == std::string_view::npos ? std::string_view{} : rest.substr(d + 1);
    }
    return *node;
}

// Whole numbers pass too, so 2 in the file reads as 2.0.
float Tuning::Float(std::string_view p) {
    const auto& v = At(p);
    if (!v.is_number()) throw TuningError("tuning: \"" + std::string(p) + "\" is not a number");
    return v.get<float>();
}

// Stricter than Float: 3.0 is parsed as a floating-point number and is refused.
int Tuning::Int(std::string_view p) {
    const auto& v = At(p);
    if (!v.is_number_integer()) throw TuningError("tuning: \"" + std::string(p) + "\" is not an integer");
    return v.get<int>();
}

bool Tuning::Bool(std::string_view p) {
    const auto& v = At(p);
    if (!v.is_boolean()) throw TuningError("tuning: \"" + std::string(p) + "\" is not true or false");
    return v.get<bool>();
}

glm::vec3 Tuning::Vec3(std::string_view p) {
    const auto& v = At(p);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw TuningError("tuning: \"" + std::string(p) + "\" is not an array of three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Drops the parsed data but not the override texts, which are parsed again at the next read.
void Tuning::Reload() {
    for (auto& [name, f] : Files()) f.data.reset();
}

void Tuning::SetText(std::string_view file, std::string_view jsonText) {
    auto it = Files().find(file);
    if (it == Files().end()) throw TuningError("tuning: unknown file \"" + std::string(file) + "\"");
    // Stored unparsed, so malformed text throws at the next read and not here.
    it->second.overrideText = std::string(jsonText);
    it->second.data.reset();
}

void Tuning::ResetTexts() {
    for (auto& [name, f] : Files()) {
        f.overrideText.reset();
        f.data.reset();
    }
}

}  // namespace gulliver
