#pragma once
// The play scene with the ads facade on a scripted ad network, for the shop and the treasure
// hunt: the test decides when an ad is loaded and how it ends, taps buttons through the UI as a
// finger would, and steps the engine on a clock that moves only with the frames.
#include <gtest/gtest.h>

// First: its fixture names ::testing from a namespace that also sees gulliver::testing.
#include "tests/game/services/FakeServices.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/host/Host.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/play/LevelOverride.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UIController.h"
#include "game/services/AdsController.h"
#include "game/services/MaxAdsController.h"
#include "game/services/Services.h"
#include "game/shop/ItemShop.h"
#include "game/shop/ShopPanel.h"
#include "game/treasure/TreasureHunt.h"
#include "game/widgets/JustButton.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver::testing {

// The object a test goes on with; a missing one ends the test, naming it.
template <class T>
T& Must(T* p, const char* what = "an object the test needs") {
    if (!p) throw std::runtime_error(std::string(what) + " is missing");
    return *p;
}

class ShopScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ShopScene() {
        engine::Prefs::Bind(store.get());
        engine::Clock::Set(&clock);
        set = gvtest::FakeServiceSet(mediation, appOpen, analytics);
        Services::Install(set);
    }
    ~ShopScene() override {
        host.reset();
        LevelOverride::Clear();
        Services::Clear();
        engine::Clock::Set(nullptr);
        engine::Prefs::Bind(nullptr);
        engine::MainThreadDispatcher::Drain();
    }

    // The play scene on a plain level with this record stored, the ads facade beside it.
    void Load(const GameData& record) {
        host.reset();
        DataUseInGame::gameData = record;
        DataUseInGame::SaveData();
        LevelOverride::Set(ModelLevel({}));
        host = std::make_unique<engine::Host>(engine::HostOptions{.engine = {.seed = 5}});
        RegisterScenes(host->engine());
        engine::GameObject* adsGo = engine::NewObject("AdsController");
        ads = adsGo->AddComponent<AdsController>();
        engine::DontDestroyOnLoad(adsGo);
        Reload();
        mediation.OnSdkInitializedEvent.Raise();  // the network is up: its ads' events are heard
        Step();
    }
    // The play scene again, as the next level or a restart loads it (the facade stays).
    void Reload() {
        host->engine().LoadSceneNow(kGamePlayScene);
        Step();
        shop = engine::FindObjectOfType<ShopPanel>(true);
        hunt = engine::FindObjectOfType<TreasureHunt>(true);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(hunt, nullptr);
    }
    engine::Engine& engine() { return host->engine(); }
    // A desktop build with no ad network configured: the services answer nothing, the screens
    // offer no ad. Before Load.
    void NoAdNetwork() {
        set = ServiceSet{};
        set.adNetwork = false;
        Services::Install(set);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host->engine().Step(kFrame);
            clock.Advance(std::chrono::microseconds(static_cast<long>(kFrame * 1e6)));
        }
    }
    void StepSeconds(double s) { Step(static_cast<int>(std::ceil(s / kFrame - 1e-9))); }

    // The shop as the home display opens it: shown, its first tab, scaled up.
    void OpenShop() {
        UIController::instance->SetCam(true);
        shop->gameObject().SetActive(true);
        shop->SetInfo(0);
        engine::Tweens::Scale(shop->gameObject(), glm::vec3(1.f), 0.5f);
        StepSeconds(0.6);
    }
    // The hunt as the home display opens it with three keys or more.
    void OpenHunt() {
        hunt->gameObject().SetActive(true);
        hunt->SetInfo(1);
        StepSeconds(0.6);
    }

    // A press and release at the middle of the button, as a finger gives them; false when the
    // button was not the one under the finger or it ignored the press.
    bool Tap(JustButton* b) {
        if (!b) return false;
        int clicks = 0;
        const auto key = b->onClick.AddListener([&clicks] { ++clicks; });
        const glm::vec2 at = b->rectTransform()->screenRect().center();
        host->engine().PushInput({engine::PointerEvent::Type::Down, 1, at});
        Step();
        host->engine().PushInput({engine::PointerEvent::Type::Up, 1, at});
        Step();
        b->onClick.RemoveListener(key);
        return clicks > 0;
    }
    // The k-th cell of the grid, in sibling order, as "ItemShop#k" names it.
    ItemShop* Cell(int k) {
        int n = 0;
        for (engine::Transform* c : shop->itemParent->transform().children())
            if (auto* cell = c->gameObject().GetComponent<ItemShop>(); cell && n++ == k) return cell;
        return nullptr;
    }

    // A rewarded ad loaded at the network (the screens see it on the next frame); the next show
    // of one ends as told.
    void LoadRewarded() {
        mediation.rewardedReady = true;
        Step();
    }
    void FinishRewarded(bool rewarded) {
        if (rewarded) mediation.OnRewardedAdReceivedRewardEvent.Raise("rewarded-unit", gulliver::AdInfo{});
        mediation.OnRewardedAdHiddenEvent.Raise("rewarded-unit", gulliver::AdInfo{});
        Step();
    }
    // An ad button while no rewarded ad can come: greyed (its disabled look) and deaf to a press,
    // which asks the network for nothing. Then, with an ad loaded, it shows as enabled again.
    void ExpectGreyedUntilAnAdLoads(JustButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->gameObject().activeInHierarchy());
        const int shows = mediation.Count("show rewarded");
        EXPECT_FALSE(b->isEnable());
        EXPECT_FALSE(b->IsInteractable());
        if (auto* img = dynamic_cast<engine::Image*>(b->graphic())) {
            EXPECT_EQ(img->color, b->colorInactive) << "its disabled look";
        }
        EXPECT_NE(b->colorInactive, b->colorActive) << "the two looks differ";
        EXPECT_FALSE(Tap(b)) << "no ad to be had: the press is not taken";
        EXPECT_EQ(mediation.Count("show rewarded"), shows);
        LoadRewarded();
        EXPECT_TRUE(b->isEnable());
        if (auto* img = dynamic_cast<engine::Image*>(b->graphic())) {
            EXPECT_EQ(img->color, b->colorActive);
        }
    }
    // The record as the store holds it now.
    GameData Stored() const {
        return ParseGameData(store->GetString(DataUseInGame::GAMEDATA), nullptr);
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    engine::FakeClock clock{{2024, 5, 1, 12, 0, 0}};
    gvtest::FakeMediation mediation;
    gvtest::FakeAppOpen appOpen;
    gvtest::FakeAnalytics analytics;
    ServiceSet set;
    std::unique_ptr<engine::Host> host;
    AdsController* ads = nullptr;
    ShopPanel* shop = nullptr;
    TreasureHunt* hunt = nullptr;
};

}  // namespace gulliver::testing
