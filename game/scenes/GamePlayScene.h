#pragma once
// The play scene "GamePlay": everything a scene editor would hold for it, built in code. The
// level itself is built at start by the play controller from the level file.
#include <memory>

namespace engine {
class Engine;
class PhysicsWorld;
class UiSystem;
}  // namespace engine

namespace gulliver {

inline constexpr const char* kGamePlayScene = "GamePlay";

// The engine services the play scene runs on: physics and the UI's pointer routing. One per
// engine, made right after it and dropped before it.
class PlaySystems {
public:
    explicit PlaySystems(engine::Engine& e);
    ~PlaySystems();
    PlaySystems(const PlaySystems&) = delete;
    PlaySystems& operator=(const PlaySystems&) = delete;

private:
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::UiSystem> ui_;
};

// Registers "GamePlay" with the current engine; returns its build index.
int RegisterGamePlayScene();

}  // namespace gulliver
