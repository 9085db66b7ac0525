#include "game/services/StorePage.h"

#include <utility>

#include "engine/platform/OpenUrl.h"
#include "game/services/Services.h"

namespace gulliver::store_page {

namespace {
Opener& Current() {
    static Opener opener;
    return opener;
}
Opener& Desktop() {
    static Opener opener;
    return opener;
}
}  // namespace

std::string Address() { return Services::Get().webPage; }

bool Offered() { return !Address().empty() || static_cast<bool>(Current()); }

void SetOpener(Opener opener) { Current() = std::move(opener); }

void SetDesktopOpener(Opener opener) { Desktop() = std::move(opener); }

std::future<bool> Open(const std::string& address) {
    if (const Opener& o = Current()) return o(address);
    if (const Opener& o = Desktop()) return o(address);
    return engine::OpenUrlAsync(address);
}

std::future<bool> Answered(bool opened) {
    std::promise<bool> p;
    p.set_value(opened);
    // The future stays valid after p is destroyed.
    return p.get_future();
}

}  // namespace gulliver::store_page
