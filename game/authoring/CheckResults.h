#pragma once
// The outcomes of the editor's checks, kept beside the levels (<data folder>/levels/.checks.json)
// by the level's text, so the My Levels list shows each file's last check for as long as the
// file is what was checked, whatever its name.
#include <filesystem>
#include <string>
#include <string_view>

namespace gulliver {

void RememberCheck(const std::filesystem::path& dataDir, std::string_view levelText, const std::string& outcome);
// The outcome of the last check of exactly this text; empty when it was never checked.
std::string CheckOutcome(const std::filesystem::path& dataDir, std::string_view levelText);

}  // namespace gulliver
