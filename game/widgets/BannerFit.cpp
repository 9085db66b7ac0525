/*
 * Places its rectangle directly above the banner, working in canvas units, and shrinks the
 * contents when the height left is below the canvas's reference height.
 */
#include "game/widgets/BannerFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/BannerArea.h"

namespace gulliver {

void BannerFit::Fit() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    const glm::vec2 size = canvas->size();
    const float scale = canvas->scaleFactor();
    const float banner = scale > 0 ? std::min(BannerArea::Pixels() / scale, size.y) : 0;
    const float above = size.y - banner;
    // On a 1080 x 2100 canvas with reference height 1920, a banner of 300 leaves 1800: s is 0.9375
    // and the size 1152 x 1920, which the scale shows as 1080 x 1800.
    const float s = banner > 0 && above > 0 ? std::min(1.f, above / canvas->referenceResolution.y) : 1.f;
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, banner};
    rect->sizeDelta = {size.x / s, above / s};
    if (transform().localScale() != glm::vec3(s, s, 1)) transform().localScale({s, s, 1});
}

}  // namespace gulliver
