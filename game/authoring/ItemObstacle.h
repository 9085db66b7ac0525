#pragma once
// A palette entry: pressed, its obstacle kind becomes the chosen one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class JustButton;

class ItemObstacle final : public engine::Component {
public:
    engine::Ref<JustButton> btn;
    int id = 0;  // the kind it selects

    void Start() override;

private:
    void SetStatus();
};

}  // namespace gulliver
