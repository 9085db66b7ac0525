/*
 * Close runs onClose and then hides the popup; on a popup that is already hidden it does neither.
 */
#include "game/screens/ComingSoonPanel.h"

#include "engine/core/GameObject.h"
#include "game/screens/widgets/JustButton.h"

namespace gulliver {

void ComingSoonPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void ComingSoonPanel::Close() {
    if (!gameObject().activeSelf()) return;
    if (onClose) onClose();
    gameObject().SetActive(false);
}

}  // namespace gulliver
