#pragma once
// Hands an address to the desktop's opener (xdg-open), as one argument and never through a shell.
#include <functional>
#include <future>
#include <string>
#include <string_view>

namespace engine {

// False when the address is refused (empty, starting with '-', holding NUL) or the opener cannot start.
// The opener is not waited for.
bool OpenUrl(std::string_view url);

// The same with another opener program (looked up on PATH); with wait, true only when it exits with 0.
bool OpenUrlWith(const std::string& program, std::string_view url, bool wait);

// The opener started and waited for on a thread of its own: the answer (true: it exited with 0)
// comes in the future, and nothing waits for it but whoever asks the future. A refused address
// answers false at once. (SdlOpenUrl.h has SDL's opener, for the programs that have SDL.)
std::future<bool> OpenUrlAsync(std::string_view url);
std::future<bool> OpenUrlAsyncWith(const std::string& program, std::string_view url);

// Whether an opener may be handed the address: not empty, no leading '-' (an opener would read it
// as an option) and no NUL; a refused one is logged.
bool AddressAccepted(std::string_view url);

// Answers a refused address false at once; else runs open on a detached thread (an opener that
// never returns must not hold up a frame or the exit) and answers what it returns.
std::future<bool> OpenOnThread(std::string_view url, std::function<bool(const std::string&)> open);

}  // namespace engine
