#pragma once
// SDL's URL opener (SDL_OpenURL), apart from OpenUrl.h so that a program without SDL's window
// side (the simulator) never links it.
#include <future>
#include <string_view>

namespace engine {

// SDL_OpenURL on a thread of its own: the answer (true: the desktop's opener started) comes in the
// future, and nothing waits for it but whoever asks the future. A refused address (empty,
// starting with '-', holding NUL) answers false at once.
std::future<bool> OpenUrlAsyncSdl(std::string_view url);

}  // namespace engine
