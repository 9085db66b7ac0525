/*
 * Polls the preference store until it first reports its file blocked, shows the strip then, and
 * hides it after 6 seconds of unscaled time; a negative shownAt_ means hidden.
 */
#include "game/screens/SaveWarning.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"

namespace gulliver {

void SaveWarning::Update() {
    if (!panel) return;
    const double now = engine::Engine::Current().unscaledTime();
    if (shownAt_ >= 0) {
        if (now - shownAt_ >= kShowSeconds) {
            panel->SetActive(false);
            shownAt_ = -1;
        }
        return;
    }
    if (told || !engine::Prefs::Current().blocked()) return;
    told = true;
    shownAt_ = now;
    panel->SetActive(true);
}

}  // namespace gulliver
