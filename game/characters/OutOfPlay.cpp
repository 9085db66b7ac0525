/*
 * Deactivates its object once it sinks below y = -100.
 */
#include "game/characters/OutOfPlay.h"

#include "engine/core/GameObject.h"

namespace gulliver {

void OutOfPlay::FixedUpdate() {
    if (transform().position().y < -kDepth) gameObject().SetActive(false);
}

}  // namespace gulliver
