/*
 * Builds the store address and passes it to a replaceable opener or the engine's own.
 */
#include "game/screens/StorePage.h"

#include <utility>

#include "engine/platform/OpenUrl.h"

namespace gulliver::store_page {

namespace {
Opener& Current() {
    static Opener opener;
    return opener;
}
}  // namespace

std::string Address() { return std::string("market://details?id=") + kPackage; }

void SetOpener(Opener opener) { Current() = std::move(opener); }

bool Open(const std::string& address) {
    // An empty std::function tests false, so the engine's opener takes over.
    if (const Opener& o = Current()) return o(address);
    return engine::OpenUrl(address);
}

}  // namespace gulliver::store_page
