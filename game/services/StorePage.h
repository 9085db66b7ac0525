#pragma once
// The game's web page, opened by the rate-us popup: assets/services.json's "webPage" (an https://
// address). The address goes to SDL's URL opener on a worker (never through a shell); the
// simulator and the tests put their own opener in its place.
#include <functional>
#include <future>
#include <string>

namespace gulliver::store_page {

// The page as the services name it; empty when the game has none.
std::string Address();
// The popup is offered: a page is set, or a stand-in opener takes its place.
bool Offered();

// The answer comes later, true when the page was opened; the desktop's opener answers from a
// thread of its own once the desktop's opener has exited, so the frames never wait for it.
using Opener = std::function<std::future<bool>(const std::string& address)>;
void SetOpener(Opener opener);  // a stand-in (the simulator, tests); empty: the desktop's opener
// The desktop's opener: the game sets SDL's; unset, xdg-open.
void SetDesktopOpener(Opener opener);
std::future<bool> Open(const std::string& address);
// An answer already given (a stand-in opener that answers at once).
std::future<bool> Answered(bool opened);

}  // namespace gulliver::store_page
