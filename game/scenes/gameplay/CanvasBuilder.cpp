/*
 * Creates the canvas object and returns both its Canvas and its transform, so callers need no
 * lookup to hang parts under it.
 */
#include "game/scenes/gameplay/CanvasBuilder.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gulliver {

PlayCanvas BuildCanvas(engine::Camera* uiCam) {
    engine::RectTransform* rect = engine::NewUiObject("Canvas");
    auto* canvas = rect->gameObject().AddComponent<engine::Canvas>();
    canvas->worldCamera = uiCam;
    return {canvas, &rect->transform()};
}

}  // namespace gulliver
