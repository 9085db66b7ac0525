#pragma once
// The one owner of a running game's engine services. It builds them in the order the frame
// visits them and takes them down in the reverse order: the engine, its physics world, its UI
// system, the sound when asked for, then the renderer (the null one headless, the GL one on the
// context current on this thread, or none at all for a run that never shows a frame). The game, the simulator, the benchmarks and the tests start the game through it; game
// code reaches the services through the engine's slots (Physics::, UiSystem::Current()).
//     engine::Host host;                        // headless
//     gulliver::RegisterScenes(host.engine());
//     host.engine().LoadSceneNow("GamePlay");
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

class AudioSystem;
class PhysicsWorld;
class Renderer;
class UiSystem;

struct HostOptions {
    EngineOptions engine;
    bool gl = false;  // draw with GL on the current context; otherwise nothing is drawn
    Renderer* renderer = nullptr;  // draw with this one instead (not owned; tests share one GL renderer)
    bool audio = false;  // play sound on SDL's audio device (silent, with one log line, without a device)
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
    // Starts the sound now if it is not on yet: a game opens the device once its first frame is
    // on screen, as opening it can take a good part of a second.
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
