/*
 * Fills the home display from the saved player data and opens the popups behind its buttons. Start
 * wires the buttons and calls GetUserData, which sets the level labels and the strip and launches
 * the ShowUI coroutine for the timed entrance. Settings and shop open a moment after their click,
 * so a run may begin in between; the shop and the hunt test for that just before they open. SetCam
 * also reaches the GameManager and PlayerController singletons, which, like the scene references,
 * may be absent.
 */
#include "game/screens/UIController.h"

#include <algorithm>

#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/SceneNames.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/screens/Ads.h"
#include "game/screens/LevelLabel.h"
#include "game/screens/SettingPanel.h"
#include "game/shop/ShopPanel.h"
#include "game/treasure/TreasureHunt.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};

// A stored level below 1 plays as level 1 (the record kept as it is); the display says so too.
int PlayedLevel() { return std::max(DataUseInGame::gameData.userLevel, 1); }

void ShowSlider(bool on) {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->slider) gm->slider->gameObject().SetActive(on);
}

// The shop and the hunt belong to the home display: a run that began while they were on their
// way (a drag within the shop button's delay, or the scene's first moment) keeps them shut.
bool RunBegun() {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->isStart;
}

}  // namespace

// The newest controller wins: an earlier one still registered is destroyed with its game object,
// and the shared reference then moves to this one.
void UIController::Awake() {
    if (instance && instance.get() != this) engine::Destroy(&instance->gameObject());
    instance = this;
}

void UIController::Start() {
    if (btnCheat) {
        btnCheat->gameObject().SetActive(Config::ACTIVE_CHEAT);
        btnCheat->onClick.AddListener([this] { BtnCheat_OnClick(); });
    }
    // Must be set before GetUserData, because SetTextLevel reads the kinds of the strip's levels
    // through it.
    readData = ReadData::Instance;
    if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    if (btnSetting) btnSetting->onClick.AddListener([this] { Setting_OnClick(); });
    if (btnShop) btnShop->onClick.AddListener([this] { Shop_OnClick(); });
    GetUserData();
    if (txtCoin) txtCoin->text = std::to_string(DataUseInGame::gameData.userDiamond);
    // The exchange clears the flag as it reads it, so one request reopens the panel once and later
    // scene loads leave it closed.
    if (std::exchange(SettingPanel::reopenAfterLoad, false)) ActiveSettingPopup();  // a change of language
}

void UIController::GetUserData() {
    const GameData& d = DataUseInGame::gameData;
    // Appends without clearing, so a second call on the same component would list the owned items
    // twice.
    listBodyHaving.insert(listBodyHaving.end(), d.havingColor.begin(), d.havingColor.end());
    listHeadhaving.insert(listHeadhaving.end(), d.havingHead.begin(), d.havingHead.end());
    if (txtLevel) txtLevel->text = LevelLabel(PlayedLevel());
    if (txtLevel_2) txtLevel_2->text = std::to_string(PlayedLevel());
    SetTextLevel();
    StartCoroutine(ShowUI());
}

void UIController::SetTextLevel() {
    // Wide arithmetic: the stored level may sit at either end of its range.
    const long long L = std::max<long long>(DataUseInGame::gameData.userLevel, 1);
    for (int i = 0; i < 5; ++i) {
        engine::Text* label = txtLevelProcess[static_cast<size_t>(i)].get();
        engine::Image* icon = imgLevelProcess[static_cast<size_t>(i)].get();
        // Numbers the block of five that holds L. For L = 7, (7 - 1) / 5 * 5 gives 5, so the slots
        // read 6 to 10. L = 10 also gives 5; without the subtraction it would jump to the next
        // block.
        if (label) label->text = std::to_string((L - 1) / 5 * 5 + i + 1);
        // Zero stands for an unknown kind: it matches no sprite below, so the icon stays and the
        // number is hidden unless the slot is current.
        int kind = 0;
        if (readData) {
            const std::vector<Road>& file = readData->ListOfSlot(i);
            // A file the loader could not read has no entries; its slot keeps its icon.
            if (file.size() > static_cast<size_t>(LevelEntry::Kind) && !EntryOf(file, LevelEntry::Kind).obstruct.empty())
                kind = EntryOf(file, LevelEntry::Kind).obstruct[0];
        }
        if (kind == kOrdinaryLevel) {
            if (icon) icon->sprite = imgLevel;
            if (label) label->gameObject().SetActive(true);
        } else {
            if (label) label->gameObject().SetActive(false);
            if (icon && kind == kRaceLevel) icon->sprite = imgVsMap;
            if (icon && kind == kCoinLevel) icon->sprite = imgGoldMap;
        }
        // Remainders 1 to 4 pick slots 0 to 3, and 0 means the fifth slot. Level 7 leaves 2, hence
        // slot 1; level 10 leaves 0, hence slot 4.
        const bool current = i + 1 == L % 5 || (i == 4 && L % 5 == 0);
        // Comes after the choice by kind so that the current level's icon replaces a race or coin
        // icon and its number reappears where the kind had hidden it.
        if (current) {
            if (icon) icon->sprite = imgCurrentLevel;
            if (label) {
                label->gameObject().SetActive(true);
                label->color = kWhite;
            }
        } else if (label) {
            label->color = kBlack;
        }
        if (icon && icon->sprite) icon->SetNativeSize();
    }
}

engine::Coroutine UIController::ShowUI() {
    if (txtLevel) txtLevel->text = LevelLabel(PlayedLevel());
    UpdateCoinAndTicket();
    co_await engine::Wait(0.2f);
    if (btnShop)
        if (engine::RectTransform* r = btnShop->rectTransform()) engine::UiTweens::MoveAnchoredX(*r, kShopButtonX, 1);
    if (DataUseInGame::gameData.currentKey > 2 && treasureHunt && !RunBegun()) {
        treasureHunt->gameObject().SetActive(true);
        treasureHunt->SetInfo(1);
    }
}

void UIController::Setting_OnClick() {
    ads::ShowInter(
        [self = engine::Ref<UIController>(this)](bool) {
            // The reference is tested because the callback may run after this component is
            // destroyed, when a captured raw pointer would dangle.
            if (self) self->Invoke(&UIController::ActiveSettingPopup, 0.2f);
        },
        "ClickSettingInter");
}

void UIController::ActiveSettingPopup() {
    if (settingPanel) settingPanel->SetActive(true);
    // Scaled time stops only here, after the delayed call has fired; nothing in this class sets
    // the scale back.
    engine::Time::timeScale(0);
    ShowSlider(false);
}

void UIController::Shop_OnClick() {
    // Passes no callback: the popup is timed from the click and does not depend on the ad's
    // outcome, whereas settings waits for its callback.
    ads::ShowInter({}, "OpenShopInter");
    Invoke(&UIController::ActiveShopPopup, 0.5f);
}

void UIController::ActiveShopPopup() {
    if (RunBegun()) return;
    SetCam(true);
    if (shopPanel) {
        shopPanel->gameObject().SetActive(true);
        shopPanel->SetInfo(0);
        engine::Tweens::Scale(shopPanel->gameObject(), glm::vec3(1.f), 0.5f);
    }
    ShowSlider(false);
}

void UIController::BtnCheat_OnClick() {
    if (cheatPanel && Config::ACTIVE_CHEAT) cheatPanel->SetActive(true);
}

void UIController::StartGame() {
    DataUseInGame::SaveData();
    engine::SceneManager::LoadScene(kGamePlayScene);
}

void UIController::SetButtonState(bool i) {
    if (btnShop) btnShop->gameObject().SetActive(i);
    if (btnCheat) btnCheat->gameObject().SetActive(i && Config::ACTIVE_CHEAT);
}

void UIController::TurnOffTopUI() {
    if (topUI) topUI->SetActive(false);
}

// True draws the canvas through uiCam and hides the player and the hand hint. False returns to
// overlay drawing and shows the player again, with the hint only on level 1 before the run starts.
void UIController::SetCam(bool i) {
    GameManager* gm = GameManager::Instance.get();
    if (uiCam) uiCam->gameObject().SetActive(i);
    // The run's end took the slider away for good: the result panel comes without it.
    ShowSlider(!i && !(gm && gm->isEnd));
    PlayerController* player = PlayerController::Instance.get();
    if (i) {
        if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        if (player) player->gameObject().SetActive(false);
        if (gm && gm->handIcon) gm->handIcon->SetActive(false);
    } else {
        if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        if (player) player->gameObject().SetActive(true);
        // The hint is for the first drag: once the run has begun it stays gone.
        if (gm && gm->handIcon && DataUseInGame::gameData.userLevel == 1 && !gm->isStart) gm->handIcon->SetActive(true);
    }
}

void UIController::UpdateCoinAndTicket() {
    if (txtCoin) txtCoin->text = std::to_string(DataUseInGame::gameData.userDiamond);
    if (txtTicket) txtTicket->text = std::to_string(DataUseInGame::gameData.userTicket);
}

}  // namespace gulliver
