/*
 * Makes a click on the claim button hide the popup and lets its opener set the description; a
 * reference left unset is skipped.
 */
#include "game/screens/PopupClaim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void PopupClaim::Start() {
    if (btnClaim) btnClaim->onClick.AddListener([self = engine::Ref<PopupClaim>(this)] {
        if (self) self->gameObject().SetActive(false);
    });
}

void PopupClaim::SetInfo(const std::string& desc) {
    if (txtDescription) txtDescription->text = desc;
}

}  // namespace gulliver
