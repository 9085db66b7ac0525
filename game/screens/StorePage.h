#pragma once
// The game's page in the store, opened by the rate-us popup. The address goes to the desktop's
// opener as one argument (never through a shell); the simulator and the tests put their own
// opener in its place.
#include <functional>
#include <string>

namespace gulliver::store_page {

inline constexpr const char* kPackage = "com.gulliver.race";  // the app's own package identifier

// "market://details?id=" and the package identifier.
std::string Address();

// True when the page could be handed to something that opens it.
using Opener = std::function<bool(const std::string& address)>;
void SetOpener(Opener opener);  // empty: the desktop's opener
bool Open(const std::string& address);

}  // namespace gulliver::store_page
