#pragma once
// The win panel. It advances the item-progress bar towards a body colour the player lacks (25
// percent a win; at 100 the colour is offered for a rewarded ad, or declined), and pays the
// level's coins: 100, or, for a rewarded ad, 100 times the multiplier of the zone the swinging
// arrow points into when the ad is asked for. Then the doors reload the play scene with the
// next level.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;
class TweenRotation;

// The multiplier arrow's seven zones, by the arrow's angle in degrees (counter-clockwise from its
// rest orientation, 0 <= a < 360).
struct MultiplierZone {
    int index;         // 0 to 6, the order of the labels
    int multiplier;    // 2, 3, 4 or 5
    const char* text;  // "GET 3X!"
    glm::vec4 color;   // the label's own colour
};
MultiplierZone ZoneOfAngle(float degrees);
const MultiplierZone& ZoneByIndex(int index);  // an index above 6 takes the colour of zone 3

class ProgressPanel final : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> imgNewItem;     // the colour being unlocked, filled to the percentage
    engine::Ref<engine::Image> imgBlackCover;  // the same sprite, under it
    engine::Ref<engine::RectTransform> imgArrow;  // the multiplier arrow; its rotation picks the zone
    engine::Ref<TweenRotation> tweenArrow;     // swings the arrow; the panel only switches it off
    engine::Ref<JustButton> btnMorePercent;    // a rewarded ad for 25 percent more
    engine::Ref<JustButton> btnWatchAds;       // a rewarded ad for the multiplied reward
    engine::Ref<JustButton> btnNoThank;        // the base reward; shown 0.5 s after the bar's animation
    engine::Ref<JustButton> btnClaim;          // the completed colour, for a rewarded ad
    engine::Ref<JustButton> btnNoClaim;        // declines it
    engine::Ref<engine::Text> txtPercent;      // "75%"
    engine::Ref<engine::Text> txtDiamond;      // the base reward, "+100"
    engine::Ref<engine::Text> txtValueReward;  // "GET 3X!", a line break, "300"
    engine::Ref<engine::Text> txtCoin;         // the coin balance
    engine::Ref<engine::Text> txtLevel;        // "LEVEL " and the level just won
    std::vector<engine::Ref<engine::Text>> listScaleText;  // the zone labels, zone order 0 to 6
    std::vector<engine::SpritePtr> listSpriteItem;  // one picture per body colour, by colour ID
    engine::Ref<engine::GameObject> mainContent;    // hidden while the completed colour is offered
    // The offer's own card (its title and picture), shown with the claim and no-claim buttons.
    engine::Ref<engine::GameObject> offerContent;
    engine::Ref<engine::Image> imgOfferItem;
    int baseReward = 100;
    int finalReward = 0;                       // the multiplied reward under the arrow, every frame
    engine::CoroutineHandle percentProcess;    // the running bar animation

    void SetInfo();

    void Start() override;
    void Update() override;

    // The arrow's angle, 0 <= a < 360.
    float ArrowAngle() const;

private:
    void SetNewItem();
    engine::Coroutine GrowItem(int progress);
    void ShowComplete();
    void HideOffer();
    void SetPercent(int percent);
    void UpdateMultiplier();
    void UpdateButtons();

    void MorePercent_OnClick();
    void WatchAds_OnClick();
    void NoThank_OnClick();
    void Claim_OnClick();
    void NoClaim_OnClick();
    void Pay(int coins);
    void GoToCityScene();
    engine::Coroutine CountCoins(int from, int to);

    bool leaving_ = false;  // paid: further presses pay nothing
};

}  // namespace gulliver
