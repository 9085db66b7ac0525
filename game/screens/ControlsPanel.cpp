/*
 * Closes the card from its button or a back press, and reports the press as used only when the
 * card was showing.
 */
#include "game/screens/ControlsPanel.h"

#include "engine/core/GameObject.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void ControlsPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void ControlsPanel::Close() { gameObject().SetActive(false); }

bool ControlsPanel::Back() {
    if (!gameObject().activeInHierarchy()) return false;
    Close();
    return true;
}

}  // namespace gulliver
