#pragma once
// The system clipboard, for text the player copies out (a level's share code). The window that
// has one installs its writer; without a window (the simulator, the tests) nothing is copied.
#include <functional>
#include <string>

namespace engine {

using ClipboardWriter = std::function<bool(const std::string&)>;

void SetClipboardWriter(ClipboardWriter writer);  // null removes it
// Whether the text is now on the clipboard.
bool CopyToClipboard(const std::string& text);

}  // namespace engine
