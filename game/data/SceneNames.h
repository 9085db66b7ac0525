#pragma once
// The names the game's scenes are registered under, for any part that loads one or asks which
// is on (the builders that register them sit above everything that does).
namespace gulliver {

inline constexpr const char* kLoadingScene = "Loading";    // the first scene; the first app-open ad may cover it
inline constexpr const char* kGamePlayScene = "GamePlay";  // the play scene
inline constexpr const char* kAuthoringScene = "Authoring";  // the authoring tool and the level editor

}  // namespace gulliver
