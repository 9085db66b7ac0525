/*
 * Looks up tuning values in JSON documents by dotted path: the first part picks an entry of
 * Files(), the rest walks down its document. The typed getters go through At and Find to Data,
 * which parses a file on first use and keeps it for the whole process. A missing value or a wrong
 * type throws TuningError naming the file and key. At returns a reference into that cache, so it
 * must not be held across Reload, SetText or ResetTexts.
 */
#include "game/data/Tuning.h"

#include <map>
#include <optional>

#include "engine/platform/Resources.h"

namespace gulliver {

namespace {

struct File {
    const char* resource;  // resource name
    std::optional<nlohmann::json> data;
    std::optional<std::string> overrideText;
};

std::map<std::string, File, std::less<>>& Files() {
    static std::map<std::string, File, std::less<>> files{
        {"play", {"tuning", {}, {}}},
        {"characters", {"tuning_characters", {}, {}}},
        {"layout", {"layout", {}, {}}},
        {"shop", {"shop", {}, {}}},
        {"authoring", {"authoring", {}, {}}},
        {"input", {"input", {}, {}}},
    };
    return files;
}

const nlohmann::json& Data(std::string_view file) {
    auto it = Files().find(file);
    if (it == Files().end())
        throw TuningError("tuning: unknown file \"" + std::string(file) +
                          "\" (paths begin with play., characters., layout., shop., authoring. or input.)");
    File& f = it->second;
    // A failed load or parse throws before data is filled, so the next read tries again.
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

namespace {

// The value at the path, or null when a key on the way is missing; the file must load.
const nlohmann::json* Find(std::string_view dottedPath) {
    // For "layout.winPanel.btnClaim.pos", Data gets "layout" and the loop takes winPanel, btnClaim
    // and pos in turn. Without a dot the whole path is the file name and the document's root is
    // returned.
    const auto dot = dottedPath.find('.');
    const nlohmann::json* node = &Data(dottedPath.substr(0, dot));
    std::string_view rest = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
    while (!rest.empty()) {
        const auto d = rest.find('.');
        const std::string key(rest.substr(0, d));
        // In an array an all-digit key is an index, so "2" reads the third element; in an object
        // it is an ordinary member name. The limit of nine digits keeps std::stoul from
        // overflowing, as 999999999 fits in 32 bits.
        if (node->is_array() && !key.empty() && key.size() <= 9 &&
            key.find_first_not_of("0123456789") == std::string::npos) {
            const size_t i = std::stoul(key);
            if (i >= node->size()) return nullptr;
            node = &(*node)[i];
        } else {
            // contains has to be asked first: operator[] on a const object is undefined for a
            // missing key.
            if (!node->is_object() || !node->contains(key)) return nullptr;
            node = &(*node)[key];
        }
        rest = d == std::string_view::npos ? std::string_view{} : rest.substr(d + 1);
    }
    return node;
}

// "tuning: layout.json: \"winPanel.btnClaim.pos\"" for messages.
std::string Where(std::string_view dottedPath) {
    const auto dot = dottedPath.find('.');
    const std::string_view key = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
    return "tuning: " + FileName(dottedPath.substr(0, dot)) + ": \"" + std::string(key) + "\"";
}

TuningError Mistyped(std::string_view dottedPath, const char* what) {
    return TuningError(Where(dottedPath) + " is not " + what);
}

// The length must match exactly: three numbers are refused where two are wanted, not cut short.
bool Numbers(const nlohmann::json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& x : v)
        if (!x.is_number()) return false;
    return true;
}

}  // namespace

const nlohmann::json& Tuning::At(std::string_view dottedPath) {
    if (const nlohmann::json* v = Find(dottedPath)) return *v;
    const auto dot = dottedPath.find('.');
    throw TuningError("tuning: " + FileName(dottedPath.substr(0, dot)) + " has no value \"" +
                      std::string(dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1)) +
                      "\"");
}

// False means a missing key only; an unknown file name, or a file that cannot be loaded, still
// throws.
bool Tuning::Has(std::string_view dottedPath) { return Find(dottedPath) != nullptr; }

float Tuning::Float(std::string_view p) {
    const auto& v = At(p);
    if (!v.is_number()) throw Mistyped(p, "a number");
    return v.get<float>();
}

int Tuning::Int(std::string_view p) {
    const auto& v = At(p);
    // A value written as 3.0 is held as a float and refused here, while Float takes both 3 and
    // 3.0.
    if (!v.is_number_integer()) throw Mistyped(p, "an integer");
    return v.get<int>();
}

bool Tuning::Bool(std::string_view p) {
    const auto& v = At(p);
    if (!v.is_boolean()) throw Mistyped(p, "true or false");
    return v.get<bool>();
}

glm::vec2 Tuning::Vec2(std::string_view p) {
    const auto& v = At(p);
    if (!Numbers(v, 2)) throw Mistyped(p, "an array of two numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

glm::vec3 Tuning::Vec3(std::string_view p) {
    const auto& v = At(p);
    if (!Numbers(v, 3)) throw Mistyped(p, "an array of three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

glm::vec4 Tuning::Vec4(std::string_view p) {
    const auto& v = At(p);
    if (!Numbers(v, 4)) throw Mistyped(p, "an array of four numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

std::string Tuning::String(std::string_view p) {
    const auto& v = At(p);
    if (!v.is_string()) throw Mistyped(p, "a string");
    return v.get<std::string>();
}

// Override texts stay, so an overridden file is parsed from its override again, not from the
// resource.
void Tuning::Reload() {
    for (auto& [name, f] : Files()) f.data.reset();
}

void Tuning::SetText(std::string_view file, std::string_view jsonText) {
    auto it = Files().find(file);
    if (it == Files().end()) throw TuningError("tuning: unknown file \"" + std::string(file) + "\"");
    // Nothing is parsed yet: malformed text throws at the first read of this file, not here.
    it->second.overrideText = std::string(jsonText);
    it->second.data.reset();
}

void Tuning::ResetTexts() {
    // Both must go: with data left in place, reads would keep returning the override's values.
    for (auto& [name, f] : Files()) {
        f.overrideText.reset();
        f.data.reset();
    }
}

}  // namespace gulliver
