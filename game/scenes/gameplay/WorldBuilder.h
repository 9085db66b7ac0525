#pragma once
// The drawn world around the level and the weight of the runner's changes: the scenery (made
// once the level is built) and the effects that answer the run's events. Neither touches play.
namespace gulliver {

void BuildWorld();

}  // namespace gulliver
