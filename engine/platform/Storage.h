#pragma once
// Where the player's files last. On the desktop they are on disk once written. In the browser
// the data folder is IndexedDB copied into memory before the game starts; what is written
// there is copied back by KeepFiles (after each save, and when the page is hidden).
namespace engine {

// Copies the data folder's files to lasting storage; on the desktop there is nothing to do.
void KeepFiles();

}  // namespace engine
