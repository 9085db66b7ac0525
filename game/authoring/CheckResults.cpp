/*
 * Keeps check outcomes in one JSON object that maps a hash of the level's text to its outcome.
 * Nothing is held in memory: both public functions load the file anew, and RememberCheck writes
 * the whole of it back.
 */
#include "game/authoring/CheckResults.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/ReadFile.h"
#include "game/authoring/EditorFiles.h"

namespace gulliver {
namespace {

constexpr std::size_t kMaxBytes = 1024 * 1024;  // thousands of levels' outcomes
constexpr std::size_t kMaxKept = 2000;

std::filesystem::path File(const std::filesystem::path& dataDir) { return EditorLevelsDir(dataDir) / ".checks.json"; }

// FNV-1a: the same number for the same text on every machine and build.
std::string Key(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // 64 bits make 16 hex digits, plus the terminating zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

nlohmann::json Load(const std::filesystem::path& dataDir) {
    const engine::BoundedFile f = engine::ReadBoundedFile(File(dataDir), kMaxBytes);
    if (!f.text) return nlohmann::json::object();
    // With exceptions turned off, bad JSON comes back as a discarded value, which fails the
    // is_object test below.
    nlohmann::json j = nlohmann::json::parse(*f.text, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();  // a damaged file only forgets outcomes
}

}  // namespace

void RememberCheck(const std::filesystem::path& dataDir, std::string_view levelText, const std::string& outcome) {
    if (dataDir.empty()) return;
    nlohmann::json j = Load(dataDir);
    // A full store is emptied rather than trimmed: at 2000 entries all are forgotten and the new
    // outcome starts the next set.
    if (j.size() >= kMaxKept) j = nlohmann::json::object();
    j[Key(levelText)] = outcome;
    std::string error;
    WriteWhole(File(dataDir), j.dump(1) + "\n", &error);
}

std::string CheckOutcome(const std::filesystem::path& dataDir, std::string_view levelText) {
    if (dataDir.empty()) return {};
    const nlohmann::json j = Load(dataDir);
    const auto it = j.find(Key(levelText));
    // A value of another type counts as never checked, since get would throw on it.
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace gulliver
