#pragma once
// Physics layers of the road. Everything is on the default layer but the runners and what has
// flown loose; those two never touch, so a wall piece or a thrown car cannot hold a runner for good.
namespace engine {
class GameObject;
}

namespace gulliver::layers {

inline constexpr int Default = 0;
inline constexpr int Runner = 8;  // the player and the bot racer
inline constexpr int Debris = 9;  // what has been flung, and wall pieces a moment after the break

// A moment after a wall breaks, in game seconds: long enough to see its pieces kicked away.
inline constexpr float kLooseAfter = 0.5f;

// Puts what has flown (with its parts) on the debris layer: it still lands on the road, on walls
// and on other pieces, and no longer touches the runners; once well below the road it is out of play.
void MakeDebris(engine::GameObject& go);

}  // namespace gulliver::layers
