#pragma once
// The back button (Escape on a desktop, the system back button on a phone). It closes the
// topmost open popup; with none open it opens the settings popup where the screen has one, and
// otherwise pauses the game until the next back or the resume button.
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

    void Start() override;
    void Update() override;

    bool paused() const { return paused_; }
    void Pause();
    void Resume();

private:
    float timeScaleBefore_ = 1;
    bool paused_ = false;
};

}  // namespace gulliver
