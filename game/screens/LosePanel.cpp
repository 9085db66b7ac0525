/*
 * Gives the lose panel its three ways out, with answered_ letting only the first press count.
 * Revive and skip act in the rewarded ad's callback and ignore its result, while no thanks asks
 * for the doors first and the interstitial afterwards. Listeners and ad callbacks hold a Ref and
 * test it, since the panel may be gone when they run.
 */
#include "game/screens/LosePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/data/SceneNames.h"
#include "game/screens/Ads.h"
#include "game/screens/SystemPanel.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void LosePanel::Start() {
    engine::Ref<LosePanel> self(this);
    if (btnRevive) btnRevive->onClick.AddListener([self] { if (self) self->Revive_OnClick(); });
    if (btnSkip) btnSkip->onClick.AddListener([self] { if (self) self->Skip_OnClick(); });
    if (btnNoThanks) btnNoThanks->onClick.AddListener([self] { if (self) self->NoThanks_OnClick(); });
}

void LosePanel::Revive_OnClick() {
    if (answered_) return;
    // Set before the request, because without an ads controller the callback runs inside
    // ShowRewarded itself.
    answered_ = true;
    ads::ShowRewarded(
        [self = engine::Ref<LosePanel>(this)](bool) {
            if (!self) return;
            engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
            self->gameObject().SetActive(false);
        },
        "ReviveRewardVideo");
}

void LosePanel::Skip_OnClick() {
    if (answered_) return;
    answered_ = true;
    ads::ShowRewarded(
        [self = engine::Ref<LosePanel>(this)](bool) {
            if (!self) return;
            // Raised and saved before the doors are asked to load the scene, so level 7 is already
            // stored as 8.
            AddSaturated(DataUseInGame::gameData.userLevel, 1);
            DataUseInGame::SaveData();
            // The panel stays under the closing doors; the reload takes it away.
            if (SystemPanel* doors = SystemPanel::instance.get()) doors->ShowLoading(kGamePlayScene);
            else self->gameObject().SetActive(false);
        },
        "SkipLevelRewardVideo");
}

void LosePanel::NoThanks_OnClick() {
    if (answered_) return;
    answered_ = true;
    // The panel stays under the closing doors, as the win panel does; the reload takes it away.
    if (SystemPanel* doors = SystemPanel::instance.get()) doors->ShowLoading(kGamePlayScene);
    else gameObject().SetActive(false);
    // The empty callback is enough, since nothing here waits for the ad to end.
    if (ads::InterAvailable()) ads::ShowInter({}, "interNoThanksLose");
}

}  // namespace gulliver
