#include "engine/platform/SdlOpenUrl.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/OpenUrl.h"

namespace engine {

std::future<bool> OpenUrlAsyncSdl(std::string_view url) {
    // SDL waits for the desktop's helper to start: on a thread of its own.
    return OpenOnThread(url, [](const std::string& u) {
        const bool ok = SDL_OpenURL(u.c_str()) == 0;
        if (!ok) Log::Warn("Cannot open {}: {}", u, SDL_GetError());
        return ok;
    });
}

}  // namespace engine
