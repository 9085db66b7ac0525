#pragma once
// A stand-alone bar with the level and the coins, filled when it starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace gulliver {

class InfoBar final : public engine::Component {
public:
    engine::Ref<engine::Text> txtLevel;    // "LEVEL " and userLevel
    engine::Ref<engine::Text> txtDiamond;  // userDiamond

    void Start() override { UpdateInfo(); }
    void UpdateInfo();
};

}  // namespace gulliver
