/*
 * Guarantees a graphic its rectangle: rectTransform() adds a missing RectTransform on demand, and
 * Awake calls it early.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() {
    if (auto* r = gameObject().GetComponent<RectTransform>()) return r;
    return gameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() { rectTransform(); }

}  // namespace engine
