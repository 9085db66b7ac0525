#include "game/screens/UIController.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/screens/widgets/JustButton.h"

namespace gulliver {

void UIController::Awake() {
    if (instance && instance.get() != this) engine::Destroy(&instance->gameObject());
    instance = this;
}

void UIController::Start() {
    if (btnCheat) btnCheat->gameObject().SetActive(true);
    readData = ReadData::Instance;
    if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    const GameData& d = DataUseInGame::gameData;
    listBodyHaving.insert(listBodyHaving.end(), d.havingColor.begin(), d.havingColor.end());
    listHeadhaving.insert(listHeadhaving.end(), d.havingHead.begin(), d.havingHead.end());
    UpdateCoinAndTicket();
}

void UIController::SetButtonState(bool i) {
    if (btnShop) btnShop->gameObject().SetActive(i);
    if (btnCheat) btnCheat->gameObject().SetActive(i);
}

void UIController::TurnOffTopUI() {
    if (topUI) topUI->SetActive(false);
}

void UIController::SetCam(bool i) {
    GameManager* gm = GameManager::Instance.get();
    if (uiCam) uiCam->gameObject().SetActive(i);
    if (gm && gm->slider) gm->slider->gameObject().SetActive(!i);
    PlayerController* player = PlayerController::Instance.get();
    if (i) {
        if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        if (player) player->gameObject().SetActive(false);
        if (gm && gm->handIcon) gm->handIcon->SetActive(false);
    } else {
        if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        if (player) player->gameObject().SetActive(true);
        if (gm && gm->handIcon && DataUseInGame::gameData.userLevel == 1) gm->handIcon->SetActive(true);
    }
}

void UIController::UpdateCoinAndTicket() {
    if (txtCoin) txtCoin->text = std::to_string(DataUseInGame::gameData.userDiamond);
    if (txtTicket) txtTicket->text = std::to_string(DataUseInGame::gameData.userTicket);
}

}  // namespace gulliver
