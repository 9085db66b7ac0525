#pragma once
// One entry of the level list: pressed, it starts its level at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace gulliver {

class JustButton;

class ItemLevelSelect final : public engine::Component {
public:
    int id = 0;                          // the level the entry starts
    engine::Ref<engine::Text> txtLevel;  // id in decimal
    engine::Ref<JustButton> btnChose;

    void Start() override;
    void BtnChose_OnClick();
};

}  // namespace gulliver
