#pragma once
// Hands an address to the desktop's opener (xdg-open), as one argument and never through a shell.
#include <string>
#include <string_view>

namespace engine {

// False when the address is refused (empty, starting with '-', holding NUL) or the opener cannot start.
// The opener is not waited for.
bool OpenUrl(std::string_view url);

// The same with another opener program (looked up on PATH); with wait, true only when it exits with 0.
bool OpenUrlWith(const std::string& program, std::string_view url, bool wait);

}  // namespace engine
