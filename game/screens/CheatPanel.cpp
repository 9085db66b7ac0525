/*
 * Wires the cheat panel's buttons and answers the back press. The bonus goes straight into the
 * saved game data, and the level list is a nested panel that closes before this one.
 */
#include "game/screens/CheatPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/play/RunLog.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void CheatPanel::Start() {
    if (btnBonusGold) btnBonusGold->onClick.AddListener([this] { BonusGold(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (btnLevel) btnLevel->onClick.AddListener([this] { SelectLevel(); });
}

void CheatPanel::BonusGold() {
    // The addition saturates, so a huge total stops at the limit instead of overflowing.
    AddSaturated(DataUseInGame::gameData.userDiamond, kBonus);
    DataUseInGame::SaveData();
    RunLog::Emit("coins +" + std::to_string(kBonus));
    if (UIController* ui = UIController::instance.get()) ui->UpdateCoinAndTicket();
}

void CheatPanel::SelectLevel() {
    if (level) level->gameObject().SetActive(true);
}

void CheatPanel::Close() { gameObject().SetActive(false); }

bool CheatPanel::Back() {
    if (!gameObject().activeInHierarchy()) return false;
    // The panel closes only when the level list did not take the press.
    if (!(level && level->Back())) Close();
    return true;
}

}  // namespace gulliver
