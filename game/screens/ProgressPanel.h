#pragma once
// The win panel: after a win it advances the item-progress bar towards a body colour the
// player lacks. Here is its preparation, which the run calls; the reward buttons come with ads.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;

class ProgressPanel final : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> imgNewItem;     // the colour being unlocked, filled to the percentage
    engine::Ref<engine::Image> imgBlackCover;  // the same sprite, under it
    engine::Ref<JustButton> btnNoThank;        // shown 0.5 s after the bar's animation ends
    engine::Ref<JustButton> btnClaim;          // offered with the completed colour
    engine::Ref<JustButton> btnNoClaim;
    engine::Ref<engine::Text> txtPercent;
    engine::Ref<engine::Text> txtDiamond;      // the base reward, "+100"
    std::vector<engine::SpritePtr> listSpriteItem;  // one picture per body colour
    engine::Ref<engine::GameObject> mainContent;     // hidden while the completed colour is offered
    int baseReward = 100;
    engine::CoroutineHandle percentProcess;    // the running bar animation

    void SetInfo();

private:
    void SetNewItem();
    engine::Coroutine GrowItem(int progress);
    void ShowComplete();
    void SetPercent(int percent);
};

}  // namespace gulliver
