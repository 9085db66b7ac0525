#pragma once
// The game's page in the store, opened by the rate-us popup. The address goes to the desktop's
// opener as one argument (never through a shell); the simulator and the tests put their own
// opener in its place.
#include <functional>
#include <future>
#include <string>

namespace gulliver::store_page {

inline constexpr const char* kPackage = "com.gulliver.race";  // the app's own package identifier

// "market://details?id=" and the package identifier.
std::string Address();

// The answer comes later, true when the page was opened; the desktop's opener answers from a
// thread of its own once xdg-open has exited, so the frames never wait for it.
using Opener = std::function<std::future<bool>(const std::string& address)>;
void SetOpener(Opener opener);  // empty: the desktop's opener
std::future<bool> Open(const std::string& address);
// An answer already given (a stand-in opener that answers at once).
std::future<bool> Answered(bool opened);

}  // namespace gulliver::store_page
