#pragma once
// The one owner of a running game's engine services. It builds them in the order the frame
// visits them and takes them down in the reverse order: the engine, its physics world, its UI
// system, the sound when asked for, then the renderer (the null one headless, the GL one on the
// context current on this thread, or none at all for a run that never shows a frame). The GL
// renderer and the sound device are linked only into programs that ask for them: the simulator
// carries neither GL nor SDL. The game, the simulator, the benchmarks and the tests start the game through it; game
// code reaches the services through the engine's slots (Physics::, UiSystem::Current()).
//     engine::Host host;                        // headless
//     gulliver::RegisterScenes(host.engine());
//     host.engine().LoadSceneNow("GamePlay");
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class AudioSystem;
class PhysicsWorld;
class Renderer;
class UiSystem;

struct HostOptions {
    EngineOptions engine;
    // Makes the renderer the host owns: engine::CreateGlRenderer draws with GL on the current
    // context; none: the null renderer, which draws nothing.
    std::unique_ptr<Renderer> (*makeRenderer)(std::string* error) = nullptr;
    Renderer* renderer = nullptr;  // draw with this one instead (not owned; tests share one GL renderer)
    bool draw = true;  // false: no renderer, so no frame is gathered (the simulator shows none)
};

// The GL renderer could not be made; what() says why.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Engine& engine() { return *engine_; }
    PhysicsWorld& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    Renderer* renderer() { return renderer_; }  // null when not drawing
    AudioSystem* audio() { return audio_.get(); }  // none unless asked for
    // Starts the sound on SDL's audio device now if it is not on yet (silent, with one log line,
    // without a device): a game opens the device once its first frame is on screen, as opening
    // it can take a good part of a second. Defined in HostAudio.cpp.
    AudioSystem& StartAudio();

private:
    // Declared in the order they are built.
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Renderer> ownRenderer_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
