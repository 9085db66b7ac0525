#pragma once
// The scene shown until the game registers its own: a sky, a road on open ground, a test figure.
namespace gulliver {

void BuildPreviewScene();

}  // namespace gulliver
