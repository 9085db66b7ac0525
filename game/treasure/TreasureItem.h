#pragma once
// One chest of the treasure hunt: shut until tapped, then it spends a key, draws its reward
// (coins or a body colour) and opens to show it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace gulliver {

class ChestAnimation;
class JustButton;

class TreasureItem final : public engine::Component {
public:
    engine::Ref<ChestAnimation> skeleton;        // the chest's animation
    engine::Ref<engine::Text> txtValue;          // the reward's amount
    engine::Ref<engine::Image> imgIconReward;    // the reward's icon
    engine::Ref<JustButton> btnChoose;
    std::vector<engine::SpritePtr> listSpriteReward;  // preset icons: 0 coins, 1 a body colour
    engine::SpritePtr spriteGem;                 // the coin icon
    engine::SpritePtr spriteSkin;                // the body colour icon
    int rewardTyp = 0;                           // the preset's kind, from the screen
    // Where the icon and the text stand shut inside the chest, and where they rise to.
    glm::vec2 iconShut{-48, 0}, textShut{43.5f, 0}, iconOpen{0, 258}, textOpen{0, 185};

    void Start() override;
    void SetInfo(int value, int chestType, int rewardType);
    int OpenChestReward();
    // The 1-based position of the first weight whose running sum is above r; the last for r at
    // the sum.
    static int PickWithRatio(const std::vector<float>& weights, float r);
    int GetRandomWithRatio(const std::vector<float>& weights);

private:
    void Choose_OnClick();
    engine::Coroutine OpenChest(int value);
};

}  // namespace gulliver
