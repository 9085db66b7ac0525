#pragma once
// The loading scene, the game's first: a title, a large preview of the player's character in
// the skin worn, a progress bar and the banner; it starts the services and opens "GamePlay"
// when the first ads are in or the wait is over.
namespace gulliver {

// Registers the loading scene with the current engine; returns its build index.
int RegisterLoadingScene();

}  // namespace gulliver
