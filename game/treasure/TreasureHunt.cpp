/*
 * Runs a round of chest opening from laying out the cells to paying the rewards. SetInfo fills the
 * cells; each opened cell reports to UpdateProgress, which spends a key and adds to coinReward or
 * skinReward. When the keys or the chests run out, ShowResult plays the burst and scales in the
 * panel, and Claim_OnClick pays the totals into gameData and calls SetInfo for the next round. The
 * back button's visibility marks whether leaving is allowed, and leaving_ blocks a second exit
 * until SetInfo clears it.
 */
#include "game/treasure/TreasureHunt.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/screens/Ads.h"
#include "game/screens/UIController.h"
#include "game/services/AdsController.h"
#include "game/shop/Owned.h"
#include "game/treasure/RewardBurst.h"
#include "game/treasure/TreasureItem.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

void TreasureHunt::Awake() {
    // The newest hunt wins: an older one is destroyed before the shared reference moves to this
    // one.
    if (instance && instance.get() != this) engine::Destroy(&instance->gameObject());
    instance = this;
}

void TreasureHunt::Start() {
    if (btnBack) btnBack->onClick.AddListener([this] { Back_Clicked(); });
    if (btnClaim) btnClaim->onClick.AddListener([this] { Claim_OnClick(); });
    if (btnWatchAds) btnWatchAds->onClick.AddListener([this] { WatchAds(); });
    if (btnClosePopup) btnClosePopup->onClick.AddListener([this] { ClosePopup(); });
    UpdateDiamond();
}

// The key ad's button shows greyed and takes no press while no rewarded ad can come, as the win
// panel's; without an ad network it is not shown at all.
void TreasureHunt::Update() {
    if (!ads::NetworkPresent()) Show(btnWatchAds.get(), false);
    const bool on = ads::RewardedAvailable();
    // SetEnable is called only when availability changes, not on every frame.
    if (btnWatchAds && btnWatchAds->isEnable() != on) btnWatchAds->SetEnable(on);
}

// Starts a round but leaves countChest and isReceiveSkin alone; Claim_OnClick resets those first.
// It does not activate the hunt's own object either, which Back_Clicked switches off after
// shrinking it.
void TreasureHunt::SetInfo(int chestType) {
    leaving_ = false;
    coinReward = 0;
    skinReward = 0;
    SetDataChest();
    const GameData& d = DataUseInGame::gameData;
    // The level picks the chest look in steps of ten, so level 15 gives look 2; chestType counts
    // only from level 40 on.
    const int look = d.userLevel < 10 ? 1 : d.userLevel < 20 ? 2 : d.userLevel < 30 ? 3 : d.userLevel < 40 ? 4 : chestType;
    // A shrink begun by Back_Clicked may still be running and would work against the growth
    // started here.
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Scale(gameObject(), glm::vec3(1.f), 0.5f);
    if (txtKey) txtKey->text = std::to_string(d.currentKey);
    Show(btnWatchAds.get(), d.currentKey == 0 && ads::NetworkPresent());
    UpdateDiamond();
    // Cells past the ninth, or without an entry in the table, stay hidden after this.
    for (auto& cell : listItem) Show(cell.get(), false);
    // The body colour a skin would give, for the chests' icon.
    const int next = NextSkinColor();
    engine::SpritePtr skin = colorPicture && next > 0 ? colorPicture(next) : nullptr;
    for (size_t i = 0; i < listItem.size() && i < 9 && i < listReward.size(); ++i) {
        TreasureItem* cell = listItem[i].get();
        if (!cell) continue;
        if (skin) cell->spriteSkin = skin;
        // The pairs hold type first and value second, while the cell takes the value first.
        cell->SetInfo(listReward[i].second, look, listReward[i].first);
        Show(cell, true);
    }
    Show(btnBack.get(), true);
}

void TreasureHunt::SetDataChest() {
    listReward.clear();
    static constexpr int kPreset[] = {100, 100, 100, 200, 100, 500, 200, 500};
    // Types 11 to 18 mark coin entries. The cell divides them by ten to find its icon, so they
    // must stay between 11 and 19 to share the first one.
    for (int k = 0; k < 8; ++k) listReward.push_back({11 + k, kPreset[k]});
    std::vector<std::pair<int, int>> missing;
    const auto& having = DataUseInGame::gameData.havingColor;
    for (int c = 0; c < totalSkin; ++c)
        if (!Holds(having, c)) missing.push_back({static_cast<int>(missing.size()), c});
    missing = Shuffle(missing);
    listReward.push_back({2, missing.empty() ? 0 : engine::Random::Range(0, static_cast<int>(missing.size()))});
    // The chests draw their rewards afresh when they open: the shuffled table is not kept.
    (void)Shuffle(listReward);
}

// Called by a cell for each chest opened. The key is spent and saved at once, while the reward is
// only added up here and reaches the player's data in Claim_OnClick.
void TreasureHunt::UpdateProgress(int reward, int type) {
    GameData& d = DataUseInGame::gameData;
    --d.currentKey;
    DataUseInGame::SaveData();
    // The colour reward is a flag of 1, not a colour ID; NextSkinColor finds the colour later.
    if (type == SKIN_TYPE) skinReward = reward;
    else if (type == COIN_TYPE) coinReward += reward;
    if (txtKey) txtKey->text = std::to_string(d.currentKey);
    // Choose_OnClick has already counted this chest, so the ninth arrives with countChest at 9 and
    // ends the round even if keys are left. With one key left after the fourth chest, the round
    // goes on.
    if (d.currentKey > 0 && countChest <= 8) return;
    Show(btnWatchAds.get(), ads::NetworkPresent());
    StartCoroutine(ShowResult());
}

// Runs for two seconds before the panel appears: half a second for the last chest to open, then a
// second and a half for the burst.
engine::Coroutine TreasureHunt::ShowResult() {
    Show(UICam.get(), true);
    co_await engine::Wait(0.5f);
    if (RewardBurst* burst = rewardParticle.get()) {
        burst->gameObject().SetActive(true);
        burst->Play();
    }
    co_await engine::Wait(1.5f);
    Show(UICam.get(), false);
    Show(rewardParticle.get(), false);
    if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    if (popupShown_) ClosePopup();  // the result answers a tap that found no key
    Show(imgGray.get(), true);
    if (listItemReward.size() > 0) {
        Show(listItemReward[0].get(), coinReward > 0);
        // Without a colour row beside it, the coins row moves to its own position.
        if (auto* r = listItemReward[0] ? listItemReward[0]->GetComponent<engine::RectTransform>() : nullptr)
            r->anchoredPosition = skinReward != 0 ? coinRowPos : coinRowAlone;
    }
    if (listTextReward.size() > 0 && listTextReward[0]) listTextReward[0]->text = std::to_string(coinReward);
    if (listItemReward.size() > 1) Show(listItemReward[1].get(), skinReward != 0);
    if (listTextReward.size() > 1) {
        Show(listTextReward[1].get(), skinReward != 0);
        if (listTextReward[1]) listTextReward[1]->text = std::to_string(skinReward);  // one colour: skinReward is 1
    }
    if (imgSkinReward && colorPicture && skinReward != 0) {
        // Claim_OnClick makes the same lookup, so the picture matches the colour paid as long as
        // ownership does not change in between.
        const int next = NextSkinColor();
        if (next > 0) imgSkinReward->sprite = colorPicture(next);
    }
    if (engine::GameObject* result = imgResult.get()) {
        result->SetActive(true);
        engine::Ref<TreasureHunt> self(this);
        engine::Tweens::Scale(*result, glm::vec3(1.f), 0.5f).setOnComplete([self] {
            // The claim button appears only once the panel has its full size.
            if (self) Show(self->btnClaim.get(), true);
        });
    }
}

// Both objects are tested because Claim_OnClick scales the panel away without deactivating it; the
// hidden claim button is what ends the result.
bool TreasureHunt::resultShowing() const { return imgResult && imgResult->activeSelf() && btnClaim && btnClaim->gameObject().activeSelf(); }

int TreasureHunt::ColorCount() const {
    const PlayerController* player = PlayerController::Instance.get();
    return player ? static_cast<int>(player->colorMat.size()) : totalSkin;
}

// The lowest colour ID not yet owned, or -1 when none is left. Colour 0 is never offered: owning
// 0, 1 and 3 gives 2.
int TreasureHunt::NextSkinColor() const {
    const auto& having = DataUseInGame::gameData.havingColor;
    for (int c = 1; c < ColorCount(); ++c)
        if (!Holds(having, c)) return c;
    return -1;
}

// Pays the totals and begins the next round. SetInfo comes last because it clears coinReward and
// skinReward, which also keeps the same rewards from being paid twice.
void TreasureHunt::Claim_OnClick() {
    Show(imgGray.get(), false);
    if (engine::GameObject* result = imgResult.get()) engine::Tweens::Scale(*result, glm::vec3(0.f), 0.5f);
    GameData& d = DataUseInGame::gameData;
    if (coinReward > 0) {
        AddSaturated(d.userDiamond, coinReward);
        Config::AddGoldEarn(coinReward);
    }
    if (skinReward != 0)
        if (const int c = NextSkinColor(); c > 0) AddOwned(0, c);
    // The keys these rewards cost are stored already: the rewards are stored with them.
    DataUseInGame::SaveData();
    UpdateDiamond();
    Show(btnClaim.get(), false);
    Show(btnBack.get(), true);
    isReceiveSkin = false;
    countChest = 0;
    SetInfo(1);
}

void TreasureHunt::WatchAds() {
    AdsController* ads = AdsController::instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    engine::Ref<TreasureHunt> self(this);
    ads->ShowRewardedVideo([self](bool complete) {
        // The ad ends some time later, so the hunt is tested again before its members are used.
        if (!complete || !self) return;
        GameData& d = DataUseInGame::gameData;
        // Up to three keys; an ad never takes keys away from a player who holds more.
        d.currentKey = std::max(d.currentKey, std::min(d.currentKey + kAdKeys, kMaxKeys));
        DataUseInGame::SaveData();
        if (self->txtKey) self->txtKey->text = std::to_string(d.currentKey);
        Show(self->btnWatchAds.get(), d.currentKey == 0 && ads::NetworkPresent());
    }, {}, std::string("TreasureHuntAds"));
}

void TreasureHunt::ShowNotEnough() {
    if (!notEnoughPopup) return;
    popupShown_ = true;
    notEnoughPopup->SetActive(true);
    // Stops a shrink from ClosePopup, whose completion would switch the popup off again.
    engine::Tweens::Kill(*notEnoughPopup);
    engine::Tweens::Scale(*notEnoughPopup, glm::vec3(1.f), 0.5f);
}

// popupShown_ drops at once, while the popup itself stays active for the half second it takes to
// shrink. A back press in that time therefore no longer counts as closing it.
void TreasureHunt::ClosePopup() {
    if (!notEnoughPopup) return;
    popupShown_ = false;
    engine::Tweens::Kill(*notEnoughPopup);
    engine::Ref<engine::GameObject> popup = notEnoughPopup;
    engine::Tweens::Scale(*notEnoughPopup, glm::vec3(0.f), 0.5f).setOnComplete([popup] {
        if (popup) popup->SetActive(false);
    });
}

void TreasureHunt::ShowUI(bool show) { Show(btnBack.get(), show); }

void TreasureHunt::UpdateDiamond() {
    if (txtDiamond) txtDiamond->text = std::to_string(DataUseInGame::gameData.userDiamond);
}

// leaving_ stays set until the next SetInfo, so repeated presses cannot bring a second ad or
// restart the shrink.
void TreasureHunt::Back_Clicked() {
    if (leaving_) return;
    leaving_ = true;
    AdsController* ads = AdsController::instance.get();
    if (ads && ads->IsInterAdAvailable()) ads->ShowInterAd({}, std::string("TreasureHuntBack"));
    if (UIController* ui = UIController::instance.get()) ui->UpdateCoinAndTicket();
    engine::Ref<TreasureHunt> self(this);
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Scale(gameObject(), glm::vec3(0.f), 0.5f).setOnComplete([self] {
        // The save stands outside the test of self, as the game data does not belong to the hunt.
        DataUseInGame::SaveData();
        if (self) self->gameObject().SetActive(false);
    });
}

// Returns false when the hunt is inactive or already leaving. The popup goes first: one press
// closes it, and another is needed to leave.
bool TreasureHunt::Back() {
    if (!gameObject().activeSelf() || leaving_) return false;
    if (popupShown_) {
        ClosePopup();
    } else if (btnBack && btnBack->gameObject().activeSelf()) {
        Back_Clicked();
    }
    // Otherwise a hunt is under way: it ends at its result, not by going back.
    return true;
}

}  // namespace gulliver
