#pragma once
// The back button (Escape on a desktop, the system back button on a phone). It closes the
// topmost open popup; with none open it opens the settings popup where the screen has one, and
// otherwise pauses the game until the next back or the resume button. A window that gets its
// focus back in the middle of a run shows the pause too, so the run waits for the player. The pad's
// Start (the "pause" action) pauses and resumes. Under a full-screen ad neither is heard here.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gulliver {

class JustButton;

class BackButton final : public engine::Component {
public:
    engine::GameObject* pausePanel = nullptr;  // shown while the back button holds the game
    JustButton* btnResume = nullptr;           // on the pause panel
    std::function<bool()> closeTopmostPopup;   // true when it closed one
    std::function<void()> openSettings;        // where the screen has a settings popup
    std::function<bool()> midRun;              // a run is going: begun and not yet ended

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    bool paused() const { return paused_; }
    void Pause();
    void Resume();

private:
    float timeScaleBefore_ = 1;
    bool paused_ = false;
};

}  // namespace gulliver
