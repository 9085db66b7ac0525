#pragma once
// The screens' area above the banner. On a child of a canvas that holds the screens: while a
// banner is shown its rectangle begins at the banner's top edge instead of the screen's bottom,
// and what it holds is scaled down as far as it takes to keep the whole reference height (1920)
// in it, so no button or message lies under the banner. Without a banner it is the canvas itself.
#include "engine/core/Component.h"

namespace gulliver {

class BannerFit final : public engine::Component {
public:
    void Awake() override { Fit(); }
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }  // the banner comes and goes, the window changes size
    void Fit();
};

}  // namespace gulliver
