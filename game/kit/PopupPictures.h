#pragma once
// The pictures of the home display's popups, painted in code: the tutorial hand, and the icons
// of the settings switches, the replay, the level list and the rating stars. Each is painted
// once per size and shared.
#include "engine/ui/Sprite.h"

namespace gulliver::pictures {

// A hand pointing up with its first finger: white with a dark rim, so it reads on any road.
engine::SpritePtr Hand(int size);

// White shapes on transparent (the image colour tints them).
enum class PopupIcon { Music, Sound, Replay, Levels, Cross };
engine::SpritePtr Icon(PopupIcon kind, int size);

// A rating star: filled (gold) or empty (a pale outline).
engine::SpritePtr RatingStar(bool filled, int size);

}  // namespace gulliver::pictures
