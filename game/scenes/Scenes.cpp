#include "game/scenes/Scenes.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenes/GamePlayScene.h"

namespace gulliver {

namespace {

// Holds the services on an object that survives every scene load; the engine drops it after
// the scenes' objects, so no collider outlives the physics world.
class PlayServices final : public engine::Component {
public:
    void Awake() override { systems_ = std::make_unique<PlaySystems>(engine::Engine::Current()); }
    void OnDestroy() override { systems_.reset(); }

private:
    std::unique_ptr<PlaySystems> systems_;
};

}  // namespace

void RegisterScenes(engine::Engine& e) {
    engine::GameObject* go = e.CreateObject("PlayServices");
    e.DontDestroyOnLoad(go);
    go->AddComponent<PlayServices>();
    RegisterGamePlayScene();
}

}  // namespace gulliver
