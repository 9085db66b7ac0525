/*
 * Puts the pressed entry's kind in the shared BtnStatus::sttBtn, which a road cell reads when
 * pressed.
 */
#include "game/authoring/ItemObstacle.h"

#include "game/authoring/BtnStatus.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void ItemObstacle::Start() {
    if (btn) btn->onClick.AddListener([this] { SetStatus(); });
}

void ItemObstacle::SetStatus() { BtnStatus::sttBtn = id; }

}  // namespace gulliver
