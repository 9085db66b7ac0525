/*
 * Keeps the banner's height in one shared variable, written by Set and read by the layout queries.
 */
#include "game/services/BannerArea.h"

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"

namespace gulliver::BannerArea {

namespace {
float gHeight = 0;
}

void Set(float referenceHeight) { gHeight = referenceHeight > 0 ? referenceHeight : 0; }

float Height() { return gHeight; }

// The scale is worked out on each call, so the result follows screen size changes.
float Pixels() {
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    return gHeight * engine::Canvas::ScaleFactorFor(screen, {1080.f, 1920.f}, engine::ScreenMatchMode::Expand, 0);
}

}  // namespace gulliver::BannerArea
