#include "game/screens/BackButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/play/Controls.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void BackButton::Start() {
    if (btnResume) btnResume->onClick.AddListener([this] { Resume(); });
}

void BackButton::Update() {
    // A full-screen ad over the app takes the back press itself (TestAdView), and the pause.
    if (engine::Engine::Current().paused()) return;
    if (engine::Input::actionPressed(actions::kPause)) {
        if (paused_) Resume();
        else Pause();
        return;
    }
    if (!engine::Input::backPressed()) return;
    if (paused_) {
        Resume();
        return;
    }
    if (closeTopmostPopup && closeTopmostPopup()) return;
    if (openSettings) {
        openSettings();
        return;
    }
    Pause();
}

void BackButton::OnApplicationFocus(bool focused) {
    // Time already held (the settings, another pause) stays as it is.
    if (focused && !paused_ && midRun && midRun() && engine::Time::timeScale() > 0) Pause();
}

void BackButton::Pause() {
    // A second pause would store the zero scale as the one to restore, and time would stay
    // stopped.
    if (paused_) return;
    paused_ = true;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::timeScale(0);
    if (pausePanel) pausePanel->SetActive(true);
}

void BackButton::Resume() {
    if (!paused_) return;
    paused_ = false;
    engine::Time::timeScale(timeScaleBefore_);
    if (pausePanel) pausePanel->SetActive(false);
}

}  // namespace gulliver
