/*
 * Sets up the engine services and takes them down. The engine comes first because physics and UI
 * are constructed with it; the destructor clears the scene, then the services, and the engine
 * last.
 */
#include "engine/host/Host.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Host::Host(HostOptions o) {
    engine_ = std::make_unique<Engine>(o.engine);
    physics_ = std::make_unique<PhysicsWorld>(*engine_);
    ui_ = std::make_unique<UiSystem>(*engine_);
    if (!o.draw) return;
    std::string error;
    if (!o.renderer) ownRenderer_ = o.makeRenderer ? o.makeRenderer(&error) : CreateNullRenderer();
    renderer_ = o.renderer ? o.renderer : ownRenderer_.get();
    if (!renderer_) throw HostError("no renderer: " + error);
    engine_->SetSystem(SystemSlot::Render, renderer_);
}

Host::~Host() {
    // The scene's objects go first, while every service they talk to on the way out is there.
    engine_->DestroyAllObjects();
    // The slot is emptied before the renderer is freed, so the engine keeps no dangling pointer; a
    // borrowed renderer is only unhooked.
    engine_->SetSystem(SystemSlot::Render, nullptr);
    ownRenderer_.reset();
    engine_->SetSystem(SystemSlot::Audio, nullptr);
    audio_.reset();
    ui_.reset();
    physics_.reset();
    engine_.reset();
}

}  // namespace engine
