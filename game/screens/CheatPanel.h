#pragma once
// The developer cheat panel, opened by the home display's cheat button: a coin bonus and the
// level list.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class JustButton;
class LevelPanel;

class CheatPanel final : public engine::Component {
public:
    engine::Ref<JustButton> btnBonusGold;
    engine::Ref<JustButton> btnLevel;
    engine::Ref<JustButton> btnClose;
    engine::Ref<LevelPanel> level;

    static constexpr int kBonus = 1000;

    void Start() override;
    void BonusGold();
    void SelectLevel();
    void Close();
    bool Back();  // the back button: the level list first, then the panel
};

}  // namespace gulliver
