#pragma once
// The game's scenes, registered with an engine in build order. The services they run on
// (physics, the UI's pointer routing, drawing) belong to the engine's host.
namespace engine {
class Engine;
}

namespace gulliver {

// The loading scene is build index 0 (the app loads it first), "GamePlay" index 1.
void RegisterScenes(engine::Engine& e);

}  // namespace gulliver
