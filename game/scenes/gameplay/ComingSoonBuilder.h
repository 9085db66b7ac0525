#pragma once
// The popups of the home display whose screens come in a later update: "SettingPanel" and
// "CheatPanel", each a card with an icon, a title, a line and its way out, over a dimmed screen.
// Layout: the section of assets/layout.json of each name.
#include <string>

#include "game/scenes/kit/Pictures.h"

namespace engine {
class Transform;
}

namespace gulliver {

class ComingSoonPanel;

struct HomePopups {
    ComingSoonPanel* settingPanel = nullptr;  // left by "btnClose"
    ComingSoonPanel* cheatPanel = nullptr;    // "btnClose"
};

// The two popups, hidden.
HomePopups BuildHomePopups(engine::Transform* root);

// One such popup from the section `name`: its object has that name, its way out the button `way`.
ComingSoonPanel* BuildComingSoon(engine::Transform* root, const std::string& name, const char* way,
                                 pictures::IconKind icon);

}  // namespace gulliver
