/*
 * Copies the current level and coin count from the game data into whichever of the two texts is
 * set.
 */
#include "game/screens/InfoBar.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/data/DataUseInGame.h"
#include "game/screens/LevelLabel.h"

namespace gulliver {

void InfoBar::UpdateInfo() {
    if (txtLevel) txtLevel->text = LevelLabel(DataUseInGame::gameData.userLevel);
    if (txtDiamond) txtDiamond->text = std::to_string(DataUseInGame::gameData.userDiamond);
}

}  // namespace gulliver
