#include "engine/platform/Prefs.h"

namespace engine {
namespace {

PrefsStore* bound = nullptr;

PrefsStore& Fallback() {
    static PrefsStore* store = PrefsStore::InMemory().release();  // outlives every static that may still read it
    return *store;
}

}  // namespace

void Prefs::Bind(PrefsStore* store) { bound = store; }

PrefsStore& Prefs::Current() { return bound ? *bound : Fallback(); }

}  // namespace engine
