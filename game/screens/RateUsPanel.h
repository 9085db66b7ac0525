#pragma once
// The rate-us popup, offered by the play scene's start on every tenth level: five stars to rate
// the game, which then opens its page in the store, and a close button that comes 2 s after the
// popup. Closed, it is not offered again in this run of the app; rated, never again.
#include <future>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;

class RateUsPanel final : public engine::Component {
public:
    engine::Ref<JustButton> btnClose;    // shown 2 s after the popup starts
    engine::Ref<JustButton> btnConfirm;  // not bound by code; none in this scene
    std::vector<engine::Ref<JustButton>> btnStars;  // the rating controls: star k calls RateScore(k)
    engine::SpritePtr starOn, starOff;   // a star up to the one chosen, and one after it
    engine::Ref<engine::Text> txtBody;   // what the popup asks, then what became of the store page
    std::string textRated;               // after a star, while the store page waits
    std::string textOpened;              // the page was handed to the store
    std::string textNoStore;             // nothing here can open it

    void Start() override;
    void Update() override;  // the store's answer, once the opener has given it

    // A rating control's action; the index only lights the stars up to it.
    void RateScore(int index);

    // The back button: closes the popup once its close button is there, and until then holds
    // the back press (it must not reach the screen under the popup).
    bool Back();

    static constexpr float kCloseDelay = 2;  // seconds of game time
    static constexpr float kStoreDelay = 2;

private:
    void TurnOnBtnClose();
    void Close();
    void ShowRateUsInApp();

    bool closable_ = false;  // the close delay is over
    std::future<bool> storeAnswer_;  // the opener's answer while it is awaited
};

}  // namespace gulliver
