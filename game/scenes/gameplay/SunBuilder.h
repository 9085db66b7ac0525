#pragma once
// The play scene's one directional light.
namespace gulliver {

// From above and behind the runner's left shoulder, so faces towards the camera are lit.
void BuildSun();

}  // namespace gulliver
