/*
 * Scales each frame's turn by its duration: 30 degrees a second at speed 1.
 */
#include "game/widgets/SelfRotateUI.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gulliver {

void SelfRotateUI::Update() { transform().Rotate({0.f, 0.f, degreesPerSecond * speed * engine::Time::deltaTime()}); }

}  // namespace gulliver
