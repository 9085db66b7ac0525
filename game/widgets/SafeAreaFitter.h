#pragma once
// Fits a rectangle's anchors to the screen's safe area, once, when the component is created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace gulliver {

class SafeAreaFitter : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;  // the rectangle to fit

    void Awake() override;
};

}  // namespace gulliver
