/*
 * Builds two nested UI objects, the canvas tied to the given camera and a "Screen" child that
 * carries BannerFit. Parts hung under `root` go inside that child, those under `full` beside it.
 */
#include "game/scenes/gameplay/CanvasBuilder.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/BannerFit.h"

namespace gulliver {

PlayCanvas BuildCanvas(engine::Camera* uiCam) {
    engine::RectTransform* rect = engine::NewUiObject("Canvas");
    auto* canvas = rect->gameObject().AddComponent<engine::Canvas>();
    canvas->worldCamera = uiCam;
    engine::RectTransform* screen = engine::NewUiObject("Screen", &rect->transform());
    screen->gameObject().AddComponent<BannerFit>();
    return {canvas, &screen->transform(), &rect->transform()};
}

}  // namespace gulliver
