/*
 * Runs the win panel from the bar's count to the payout and the way to the next level. SetInfo
 * fills the panel and starts GrowItem, which stores the new progress, counts the bar up and at 100
 * swaps the main content for the colour offer. Claiming or declining resets the item, sets up the
 * next colour and brings the main content back. Update turns the arrow's angle into finalReward
 * and keeps the buttons in step with the ads. The two paying buttons share leaving_, set by the
 * first press; Pay then stores the coins and GoToCityScene asks for the loading doors.
 */
#include "game/screens/ProgressPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Sfx.h"
#include "game/data/Config.h"
#include "game/data/Language.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/screens/Ads.h"
#include "game/screens/LevelLabel.h"
#include "game/screens/SystemPanel.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"
#include "game/widgets/TweenRotation.h"

namespace gulliver {

namespace {

constexpr glm::vec4 Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

// In index order, because ZoneByIndex reads the table by position. The zones mirror each other
// round zone 3, so 2 and 4, 1 and 5, and 0 and 6 share a multiplier and a colour.
constexpr MultiplierZone kZones[] = {
    {0, 2, "GET 2X!", Rgb(191, 0, 23)},   {1, 3, "GET 3X!", Rgb(229, 148, 31)}, {2, 4, "GET 4X!", Rgb(224, 218, 0)},
    {3, 5, "GET 5X!", Rgb(0, 216, 133)},  {4, 4, "GET 4X!", Rgb(224, 218, 0)},  {5, 3, "GET 3X!", Rgb(229, 148, 31)},
    {6, 2, "GET 2X!", Rgb(191, 0, 23)},
};

constexpr int kFull = 100;  // percent: the bar never shows or keeps more

}  // namespace

// Zone 3 straddles zero, hence its test with "or": from 348 up, and from 0 to 12. The bounds leave
// no gap between 0 and 360, and what no test takes, 270 to 300, is zone 6. For example, 35 is zone
// 2, 36 is zone 1, 325 is zone 5 and 326 is zone 4.
MultiplierZone ZoneOfAngle(float a) {
    if (a > 60 && a < 270) return kZones[0];
    if (a > 35 && a <= 60) return kZones[1];
    if (a > 12 && a <= 35) return kZones[2];
    if (a <= 12 || a >= 348) return kZones[3];
    if (a > 325 && a < 348) return kZones[4];
    if (a > 300 && a <= 325) return kZones[5];
    return kZones[6];
}

const MultiplierZone& ZoneByIndex(int index) { return kZones[index >= 0 && index <= 6 ? index : 3]; }

float ProgressPanel::ArrowAngle() const {
    if (!imgArrow) return 0;
    const glm::quat q = imgArrow->transform().localRotation();
    // Holds for a turn about z alone. Twice atan2 lies between -360 and 360, so a negative angle
    // is moved up a full turn below: -30 becomes 330.
    float a = 2 * std::atan2(q.z, q.w) * 180.f / std::numbers::pi_v<float>;
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // A tiny negative angle can round to exactly 360 in the sum above; it counts as 0, which keeps
    // the range half open.
    return a >= 360.f ? 0 : a;
}

void ProgressPanel::SetInfo() {
    if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    GameData& d = DataUseInGame::gameData;
    // A record kept by an older build may hold more than a full bar.
    d.newItemProgress = std::clamp(d.newItemProgress, 0, kFull);
    if (imgNewItem) imgNewItem->fillAmount(static_cast<float>(d.newItemProgress) / kFull);
    SetPercent(d.newItemProgress);
    if (txtDiamond) txtDiamond->text = "+" + std::to_string(baseReward);
    SetNewItem();
    // An earlier count must stop first, or two would drive the bar at once. SetNewItem runs before
    // the new count because ShowComplete copies the sprite it sets.
    StopCoroutine(percentProcess);
    percentProcess = StartCoroutine(GrowItem(25));
}

void ProgressPanel::Start() {
    auto bind = [this](const engine::Ref<JustButton>& b, void (ProgressPanel::*handler)()) {
        if (b) b->onClick.AddListener([self = engine::Ref<ProgressPanel>(this), handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(btnMorePercent, &ProgressPanel::MorePercent_OnClick);
    bind(btnWatchAds, &ProgressPanel::WatchAds_OnClick);
    bind(btnNoThank, &ProgressPanel::NoThank_OnClick);
    bind(btnClaim, &ProgressPanel::Claim_OnClick);
    bind(btnNoClaim, &ProgressPanel::NoClaim_OnClick);
    if (txtCoin) txtCoin->text = std::to_string(DataUseInGame::gameData.userDiamond);
    if (txtLevel) txtLevel->text = LevelLabel(static_cast<long long>(DataUseInGame::gameData.userLevel) - 1);
}

void ProgressPanel::Update() {
    UpdateMultiplier();
    UpdateButtons();
}

void ProgressPanel::UpdateMultiplier() {
    const MultiplierZone zone = ZoneOfAngle(ArrowAngle());
    for (size_t i = 0; i < listScaleText.size(); ++i)
        if (engine::Text* t = listScaleText[i].get())
            t->color = static_cast<int>(i) == zone.index ? glm::vec4(1.f) : ZoneByIndex(static_cast<int>(i)).color;
    finalReward = baseReward * zone.multiplier;
    if (txtValueReward) txtValueReward->text = Fill(Tr("GET {m}X!\n{coins}"), {{"m", std::to_string(zone.multiplier)}, {"coins", std::to_string(finalReward)}});
}

// A button whose ad cannot come, or whose reward is taken, shows its disabled look and takes no
// press: none of the panel's buttons ever does nothing. Without an ad network the two buttons that
// only offer an ad are not shown, and the colour is claimed free.
void ProgressPanel::UpdateButtons() {
    const bool network = ads::NetworkPresent();
    for (const engine::Ref<JustButton>* b : {&btnWatchAds, &btnMorePercent})
        if (*b && (*b)->gameObject().activeSelf() != network) (*b)->gameObject().SetActive(network);
    if (!network) {
        if (btnClaim && !btnClaim->isEnable()) btnClaim->SetEnable(true);
        return;
    }
    const bool rewarded = ads::RewardedAvailable();
    auto set = [](const engine::Ref<JustButton>& b, bool on) {
        if (b && b->isEnable() != on) b->SetEnable(on);
    };
    set(btnWatchAds, !leaving_ && rewarded);
    set(btnMorePercent, !leaving_ && rewarded && DataUseInGame::gameData.newItemProgress < kFull);
    set(btnClaim, rewarded);
}

void ProgressPanel::SetNewItem() {
    GameData& d = DataUseInGame::gameData;
    // -1 means no colour has been picked yet. The draw is among the IDs missing from havingColor,
    // or gives 0 when none is missing, and is saved at once so that a restart keeps the same
    // colour.
    if (d.currentNewItemID == -1) {
        std::vector<int> missing;
        for (int id = 0; id < static_cast<int>(listSpriteItem.size()); ++id)
            if (std::find(d.havingColor.begin(), d.havingColor.end(), id) == d.havingColor.end()) missing.push_back(id);
        d.currentNewItemID =
            missing.empty() ? 0 : missing[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(missing.size())))];
        DataUseInGame::SaveData();
    }
    // A negative ID becomes a huge size_t, so the one bound check below catches it too and the
    // sprite is null.
    const auto id = static_cast<size_t>(d.currentNewItemID);
    const engine::SpritePtr sprite = id < listSpriteItem.size() ? listSpriteItem[id] : nullptr;
    if (imgNewItem) imgNewItem->sprite = sprite;
    if (imgBlackCover) imgBlackCover->sprite = sprite;
    if (imgNewItem) imgNewItem->fillAmount(static_cast<float>(d.newItemProgress) / kFull);
}

engine::Coroutine ProgressPanel::GrowItem(int progress) {
    GameData& d = DataUseInGame::gameData;
    // Counts from the stored progress, not from the number on screen: a count stopped at 60 on its
    // way to 75 is followed by one from 75 to 100. From 90 the target is capped at 100, ten steps
    // of 0.1 s; from 100 the loop is skipped and the offer opens directly.
    int current = std::min(d.newItemProgress, kFull);
    const int target = std::min(current + progress, kFull);
    d.newItemProgress = target;
    DataUseInGame::SaveData();  // what the bar will show is kept before it counts up to it
    while (current < target) {
        ++current;
        if (imgNewItem) imgNewItem->fillAmount(static_cast<float>(current) / kFull);
        SetPercent(current);
        PlaySfx(Sfx::CoinCount);
        co_await engine::Wait(0.1f);
    }
    if (target >= kFull) {
        d.newItemProgress = 0;
        // Kept at once: a restart before the next save would otherwise find a full bar and count past it.
        DataUseInGame::SaveData();
        ShowComplete();
    }
    co_await engine::Wait(0.5f);
    if (btnNoThank) btnNoThank->gameObject().SetActive(true);
}

void ProgressPanel::ShowComplete() {
    if (btnClaim) btnClaim->gameObject().SetActive(true);
    if (btnNoClaim) btnNoClaim->gameObject().SetActive(true);
    if (offerContent) offerContent->SetActive(true);
    if (imgOfferItem && imgNewItem) imgOfferItem->sprite = imgNewItem->sprite;
    if (mainContent) mainContent->SetActive(false);
    if (btnClaim) {
        engine::GameObject& b = btnClaim->gameObject();
        b.transform().localScale(glm::vec3(0.f));
        engine::Tweens::Scale(b, glm::vec3(1.f), 1.f).setEase(engine::Ease::OutBack);
    }
}

// Leaves mainContent as it is; both callers turn it back on themselves.
void ProgressPanel::HideOffer() {
    if (btnClaim) btnClaim->gameObject().SetActive(false);
    if (btnNoClaim) btnNoClaim->gameObject().SetActive(false);
    if (offerContent) offerContent->SetActive(false);
}

void ProgressPanel::SetPercent(int percent) {
    if (txtPercent) txtPercent->text = std::to_string(percent) + "%";
}

void ProgressPanel::MorePercent_OnClick() {
    if (DataUseInGame::gameData.newItemProgress >= kFull) return;
    ads::ShowRewarded(
        [self = engine::Ref<ProgressPanel>(this)](bool success) {
            if (!self || !success) return;
            self->StopCoroutine(self->percentProcess);
            self->percentProcess = self->StartCoroutine(self->GrowItem(25));
        },
        "MoreSkinPercent");
}

void ProgressPanel::WatchAds_OnClick() {
    if (leaving_ || !ads::RewardedAvailable()) return;
    // Set before the ad is asked for, so a second press of either paying button does nothing.
    // Stopping the bar loses no progress: a count cut short on its way to 100 leaves 100 stored,
    // and the next SetInfo leads straight to the offer.
    leaving_ = true;
    // The arrow and the reward under it freeze at the click.
    StopAllCoroutines();
    // Update may go on calling UpdateMultiplier until the ad answers, so the arrow must stand
    // still for finalReward to keep its value until Pay.
    if (tweenArrow) tweenArrow->enabled(false);
    UpdateMultiplier();
    ads::ShowRewarded(
        [self = engine::Ref<ProgressPanel>(this)](bool) {
            if (!self) return;
            self->Pay(self->finalReward);
            self->GoToCityScene();
        },
        std::nullopt, [] {});
}

void ProgressPanel::NoThank_OnClick() {
    if (leaving_) return;
    leaving_ = true;
    // Paid and saved before the ad, so the coins do not depend on how it ends.
    Pay(baseReward);
    if (ads::InterAvailable()) {
        ads::ShowInter(
            [self = engine::Ref<ProgressPanel>(this)](bool) {
                if (self) self->GoToCityScene();
            },
            std::nullopt);
    } else {
        GoToCityScene();
    }
}

void ProgressPanel::Claim_OnClick() {
    auto claim = [self = engine::Ref<ProgressPanel>(this)](bool success) {
        // Without success nothing changes, and the offer stays up.
        if (!self || !success) return;
        GameData& d = DataUseInGame::gameData;
        // The order matters: the colour is stored while currentNewItemID still names it, before
        // ResetNewItem, and SetNewItem then leaves it out of its draw. The check keeps an ID from
        // being listed twice, as could happen with 0 once no colour is missing.
        if (std::find(d.havingColor.begin(), d.havingColor.end(), d.currentNewItemID) == d.havingColor.end())
            d.havingColor.push_back(d.currentNewItemID);
        if (self->btnClaim) self->btnClaim->gameObject().transform().localScale(glm::vec3(0.f));
        self->HideOffer();
        DataUseInGame::ResetNewItem();
        self->SetNewItem();
        self->SetPercent(0);
        DataUseInGame::SaveData();
        if (self->mainContent) self->mainContent->SetActive(true);
    };
    if (!ads::NetworkPresent()) {
        RunLog::Emit("claimed free: no ad network");
        claim(true);
        return;
    }
    ads::ShowRewarded(std::move(claim), "ClaimSkinPopupWin");
}

void ProgressPanel::NoClaim_OnClick() {
    // The declined colour is not added to havingColor, so a later draw may offer it again.
    DataUseInGame::ResetNewItem();
    SetNewItem();
    SetPercent(0);
    HideOffer();
    if (mainContent) mainContent->SetActive(true);
    if (ads::InterAvailable()) ads::ShowInter({}, "interNoClaimSkin");
}

void ProgressPanel::Pay(int coins) {
    GameData& d = DataUseInGame::gameData;
    // Read before the sum, as the start of the count; its end is the balance actually stored,
    // which can be less than the plain sum at the limit. Saving comes before the animation, so
    // leaving the scene during it costs no coins.
    const int before = d.userDiamond;
    AddSaturated(d.userDiamond, coins);
    Config::AddGoldEarn(coins);
    DataUseInGame::SaveData();
    RunLog::Emit("coins +" + std::to_string(coins));
    if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    StartCoroutine(CountCoins(before, d.userDiamond));
}

engine::Coroutine ProgressPanel::CountCoins(int from, int to) {
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the balance: from 250 to
        // 350 the first step shows 258 and the twelfth 350. The wider type keeps the product from
        // overflowing.
        if (txtCoin) txtCoin->text = std::to_string(from + static_cast<long long>(to - from) * i / kSteps);
        PlaySfx(Sfx::CoinCount);
        co_await engine::Wait(0.05f);
    }
}

void ProgressPanel::GoToCityScene() {
    if (UIController* ui = UIController::instance.get()) ui->UpdateCoinAndTicket();
    const GameManager* gm = GameManager::Instance.get();
    if (SystemPanel* doors = SystemPanel::instance.get()) doors->ShowLoading(gm ? gm->sceneName : "GamePlay");
}

}  // namespace gulliver
