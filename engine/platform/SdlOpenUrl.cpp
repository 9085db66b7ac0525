#include "engine/platform/SdlOpenUrl.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/platform/Log.h"

namespace engine {

std::future<bool> OpenUrlAsyncSdl(std::string_view url) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> out = answer->get_future();
    // A leading '-' would be read as an option of the desktop's opener.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string_view::npos) {
        Log::Warn("Address \"{}\" refused", url);
        answer->set_value(false);
        return out;
    }
    // Detached: SDL waits for the desktop's helper to start, which must not hold up a frame or the exit.
    std::thread([answer, u = std::string(url)] {
        const bool ok = SDL_OpenURL(u.c_str()) == 0;
        if (!ok) Log::Warn("Cannot open {}: {}", u, SDL_GetError());
        answer->set_value(ok);
    }).detach();
    return out;
}

}  // namespace engine
