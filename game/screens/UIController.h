#pragma once
// The home display of the play scene: the coin and ticket balances, "LEVEL n", the level strip
// of the current block of five, and the home buttons for settings, shop and the cheat panel.
// It fills the display when the scene starts, slides the shop button in, opens the treasure
// hunt at three keys or more, opens the popups (each after an interstitial request), switches
// the canvas between its drawing modes while the shop is open, and lets the other parts
// refresh or hide pieces of the display.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "engine/ui/Sprite.h"
#include "game/data/Session.h"

namespace engine {
class GameObject;
class Canvas;
class Camera;
class Image;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;
class ReadData;
class ShopPanel;
class TreasureHunt;

class UIController final : public engine::Component {
public:
    static inline engine::Ref<UIController>& instance = Session::Current().uiController;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> uiCam;          // draws the canvas in camera mode
    engine::Ref<JustButton> btnSetting;
    engine::Ref<JustButton> btnShop;            // slides in during the entrance
    engine::Ref<JustButton> btnCheat;
    engine::Ref<engine::Text> txtCoin;          // userDiamond
    engine::Ref<engine::Text> txtTicket;        // userTicket
    engine::Ref<engine::Text> txtLevel;         // "LEVEL " and userLevel
    engine::Ref<engine::Text> txtLevel_2;       // userLevel alone
    std::array<engine::Ref<engine::Text>, 5> txtLevelProcess;   // the strip's level numbers, slot 0 first
    std::array<engine::Ref<engine::Image>, 5> imgLevelProcess;  // the strip's icons
    engine::SpritePtr imgCurrentLevel;          // the level about to be played
    engine::SpritePtr imgVsMap;                 // a race against the bot (kind 2)
    engine::SpritePtr imgGoldMap;               // a coin level (kind 3)
    engine::SpritePtr imgLevel;                 // an ordinary level (kind 1)
    engine::Ref<engine::GameObject> topUI;      // hidden when the result is shown
    engine::Ref<engine::GameObject> levelProcess;  // the level strip; hidden when the run starts
    engine::Ref<ShopPanel> shopPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<TreasureHunt> treasureHunt;
    engine::Ref<engine::GameObject> cheatPanel;
    engine::Ref<ReadData> readData;
    std::vector<int> listBodyHaving;            // working copy of havingColor
    std::vector<int> listHeadhaving;            // working copy of havingHead

    void Awake() override;
    void Start() override;

    void SetButtonState(bool i);
    void TurnOffTopUI();
    void SetTextLevel();
    void SetCam(bool i);
    void UpdateCoinAndTicket();
    void StartGame();  // saves and reloads the play scene; for a control of the scene

    // The shop button's x once it has slid in.
    static constexpr float kShopButtonX = -125;

private:
    void GetUserData();
    engine::Coroutine ShowUI();
    void Setting_OnClick();
    void Shop_OnClick();
    void BtnCheat_OnClick();
    void ActiveSettingPopup();
    void ActiveShopPopup();
};

}  // namespace gulliver
