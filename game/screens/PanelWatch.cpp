#include "game/screens/PanelWatch.h"

#include "engine/core/GameObject.h"
#include "game/play/RunLog.h"

namespace gulliver {

const std::string& PanelWatch::Name() const { return panelName.empty() ? gameObject().name() : panelName; }

void PanelWatch::OnEnable() { RunLog::Emit("panel shown " + Name()); }

void PanelWatch::OnDisable() {
    // The scene going away takes its panels with it; nobody hid them.
    if (!gameObject().destroyPending()) RunLog::Emit("panel hidden " + Name());
}

}  // namespace gulliver
