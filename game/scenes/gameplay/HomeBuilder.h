#pragma once
// The home display of the play scene: the settings button, "LEVEL n", the coin and ticket
// pills, the level strip of the current block of five, and the shop and cheat buttons; the
// sprites of the strip's four badges. Layout: the "topUI" section of assets/layout.json.
#include <array>

#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

class JustButton;

struct HomeDisplay {
    engine::GameObject* topUI = nullptr;
    JustButton* btnSetting = nullptr;
    JustButton* btnShop = nullptr;  // starts off the right edge; the entrance slides it in
    JustButton* btnCheat = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTicket = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::GameObject* levelProcess = nullptr;  // the level strip
    std::array<engine::Text*, 5> txtLevelProcess{};
    std::array<engine::Image*, 5> imgLevelProcess{};
    engine::SpritePtr imgCurrentLevel, imgVsMap, imgGoldMap, imgLevel;
};

HomeDisplay BuildHome(engine::Transform* root);

}  // namespace gulliver
