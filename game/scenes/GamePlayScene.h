#pragma once
// The play scene "GamePlay": everything a scene editor would hold for it, built in code. The
// level itself is built at start by the play controller from the level file.
namespace gulliver {

inline constexpr const char* kGamePlayScene = "GamePlay";

// Registers "GamePlay" with the current engine; returns its build index.
int RegisterGamePlayScene();

}  // namespace gulliver
