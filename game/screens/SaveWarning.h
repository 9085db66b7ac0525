#pragma once
// Tells the player, once a run of the app, that progress cannot be saved while another program
// holds the preference store's file (another copy of the game, a backup tool): a strip at the top
// of the screen for a few seconds. The store keeps trying meanwhile; the log says it too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Session.h"

namespace engine {
class GameObject;
}

namespace gulliver {

class SaveWarning final : public engine::Component {
public:
    static constexpr double kShowSeconds = 6;  // real time: the game may stand still meanwhile

    engine::Ref<engine::GameObject> panel;  // hidden until the store finds its file held

    // Once a run of the app, whichever play scene is up when it happens.
    static inline bool& told = Session::Current().saveWarningTold;

    void Update() override;

private:
    double shownAt_ = -1;
};

}  // namespace gulliver
