/*
 * Handles one chest cell: its shut look, the tap, the reward draw and the reveal. SetInfo shuts
 * the chest and hides icon and text; a tap then draws an outcome from 1 to 4 and passes it to
 * OpenChest. That coroutine reports the reward to the shared TreasureHunt, which counts keys and
 * totals, and reveals icon and text after the lid has opened. What SetInfo writes as the reward is
 * only a preset, replaced by the drawn one before it is seen.
 */
#include "game/treasure/TreasureItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/data/DataUseInGame.h"
#include "game/treasure/ChestAnimation.h"
#include "game/treasure/TreasureHunt.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void TreasureItem::Start() {
    if (btnChoose) btnChoose->onClick.AddListener([this] { Choose_OnClick(); });
}

void TreasureItem::SetInfo(int value, int chestType, int rewardType) {
    rewardTyp = rewardType;
    if (ChestAnimation* s = skeleton.get()) {
        static constexpr const char* kSkins[] = {"chests", "chests2", "chests3", "chests4"};
        // A chest type outside 1 to 4 keeps the skin the chest already has.
        if (chestType >= 1 && chestType <= 4) s->skin = kSkins[chestType - 1];
        s->startingAnimation = ChestAnimation::kReady;
        s->startingLoop = true;
        s->Initialize();
    }
    // OpenChest switched the button off, so a reused cell needs it back.
    if (btnChoose) btnChoose->enabled(true);
    for (auto [c, at] : {std::pair<engine::Component*, glm::vec2>{imgIconReward.get(), iconShut},
                         std::pair<engine::Component*, glm::vec2>{txtValue.get(), textShut}}) {
        if (!c) continue;
        // A reveal still moving would carry the icon or text away from the shut position set
        // below.
        engine::Tweens::Kill(c->gameObject());
        c->gameObject().SetActive(false);
        if (engine::RectTransform* r = RectOf(c)) r->anchoredPosition = at;
    }
    if (rewardType == TreasureHunt::SKIN_TYPE) {
        if (txtValue) txtValue->text = "1";
        if (imgIconReward && listSpriteReward.size() > 1) imgIconReward->sprite = listSpriteReward[1];
    } else {
        if (imgIconReward) imgIconReward->SetNativeSize();
        if (txtValue) txtValue->text = std::to_string(value);
        // Types 11 to 18 all give index 0; a type below 10 gives -1 and leaves the icon as it is.
        const int k = rewardType / 10 - 1;
        if (imgIconReward && k >= 0 && static_cast<size_t>(k) < listSpriteReward.size())
            imgIconReward->sprite = listSpriteReward[static_cast<size_t>(k)];
    }
}

void TreasureItem::Choose_OnClick() {
    TreasureHunt* hunt = TreasureHunt::instance.get();
    if (!hunt) return;
    if (DataUseInGame::gameData.currentKey <= 0) {
        hunt->ShowNotEnough();
        return;
    }
    hunt->ShowUI(false);
    // Counted before the chest opens, because UpdateProgress reads countChest to see whether this
    // was the ninth.
    ++hunt->countChest;
    StartCoroutine(OpenChest(OpenChestReward()));
}

// Outcomes 1 to 3 are 100, 200 and 500 coins, at 50, 20 and 20 in a hundred; outcome 4, at 10, is
// a body colour.
int TreasureItem::OpenChestReward() { return GetRandomWithRatio({50, 20, 20, 10}); }

// Returns a position counted from 1. With weights 50, 20, 20 and 10, a draw of 65 passes 50 but
// lies below 70, giving 2. A draw equal to the full sum matches no step and falls through to the
// last position.
int TreasureItem::PickWithRatio(const std::vector<float>& weights, float r) {
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r < running) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(weights.size());
}

int TreasureItem::GetRandomWithRatio(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    TreasureHunt* hunt = TreasureHunt::instance.get();
    const float r = hunt && hunt->draw ? hunt->draw(sum) : engine::Random::Range(0.f, sum);
    return PickWithRatio(weights, r);
}

// The reward is booked before the wait, so the key is gone as soon as the chest starts to open,
// and the result's own delay runs alongside the lid.
engine::Coroutine TreasureItem::OpenChest(int value) {
    if (ChestAnimation* s = skeleton.get()) {
        s->startingAnimation = ChestAnimation::kOpen;
        s->startingLoop = false;
        s->Initialize();
    }
    if (btnChoose) btnChoose->enabled(false);
    if (imgIconReward) imgIconReward->sprite = value == 4 ? spriteSkin : spriteGem;

    TreasureHunt* hunt = TreasureHunt::instance.get();
    std::string text;
    if (value >= 1 && value <= 3) {
        static constexpr int kCoins[] = {100, 200, 500};
        const int coins = kCoins[value - 1];
        if (hunt) hunt->UpdateProgress(coins, TreasureHunt::COIN_TYPE);
        text = std::to_string(coins);
    } else if (hunt && !hunt->isReceiveSkin) {
        // Holds until Claim_OnClick clears it, so later draws of 4 in this round take the coin
        // branch.
        hunt->isReceiveSkin = true;
        hunt->UpdateProgress(1, TreasureHunt::SKIN_TYPE);
        text = "1";
    } else {
        // One body colour a hunt: a second one pays coins instead.
        if (hunt) hunt->UpdateProgress(500, TreasureHunt::COIN_TYPE);
        if (imgIconReward) imgIconReward->sprite = spriteGem;
        text = "500";
    }
    if (txtValue) txtValue->text = text;

    // As long as ChestAnimation::kOpenSeconds, so the reward rises from an open chest.
    co_await engine::Wait(0.5f);

    for (auto [c, to] : {std::pair<engine::Component*, glm::vec2>{imgIconReward.get(), iconOpen},
                         std::pair<engine::Component*, glm::vec2>{txtValue.get(), textOpen}}) {
        if (!c) continue;
        c->gameObject().SetActive(true);
        if (engine::RectTransform* r = RectOf(c)) engine::UiTweens::MoveAnchored(*r, to, 0.2f);
    }
}

}  // namespace gulliver
