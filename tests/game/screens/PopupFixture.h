#pragma once
// The play scene with its popups, launched as a fresh start of the app on a clock the test sets,
// stepped frame by frame and pressed through the scripted sessions' taps.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/play/TapPath.h"
#include "game/services/Services.h"
#include "game/services/StorePage.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver::testing {

class PopupScene : public ::testing::Test {
protected:
    static constexpr const char* kPage = "https://page.test/gulliver";  // the game's page, for rate-us

    void SetUp() override {
        engine::Clock::Set(&clock);
        ServiceSet set;
        set.webPage = kPage;
        Services::Install(set);
    }
    void TearDown() override {
        play.Unload();
        Services::Clear();
        Config::ACTIVE_CHEAT = false;
        engine::Clock::Set(nullptr);
        store_page::SetOpener({});
        Config::ForgetNewDay();
        DataUseInGame::isRate = false;
    }

    // A fresh start of the app at `level`, the last one on day `lastDay` of the year (none: the
    // very first start): the services run the new-day check first, as the loading scene does.
    engine::Engine& Launch(int level, std::optional<int> lastDay = std::nullopt, GameData record = {}) {
        Config::ForgetNewDay();
        DataUseInGame::isRate = false;
        engine::Prefs::Bind(&play.store());
        if (lastDay) engine::Prefs::SetInt(Config::DAY_CHECK_ACTIVE, *lastDay);
        else engine::Prefs::DeleteKey(Config::DAY_CHECK_ACTIVE);
        Config::CheckNewDay();
        record.userLevel = level;
        return play.Load(ModelLevel({}, 60, 300), record);
    }
    int Today() const { return clock.DayOfYear(); }

    void For(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) play.engine().Step(1.0 / 60);
    }
    // A press and release on the button of that path, as a scripted session's tap.
    TapOutcome Tap(const std::string& path) {
        std::string error;
        const auto steps = ParseTapPath(path, &error);
        EXPECT_TRUE(steps) << error;
        return steps ? gulliver::Tap(path, *steps).outcome : TapOutcome::Ignored;
    }
    void Pressed(const std::string& path) { EXPECT_EQ(Tap(path), TapOutcome::Pressed) << path; }
    // The active object of that name, or none.
    engine::GameObject* Shown(const std::string& name) { return play.engine().Find(name); }
    template <class T>
    T* Part(const std::string& name) {
        engine::GameObject* go = Find(play.engine(), name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Any object of that name in the scene, shown or not.
    static engine::GameObject* Find(engine::Engine& e, const std::string& name) {
        for (engine::GameObject* root : e.activeScene().GetRootGameObjects())
            if (engine::GameObject* go = testing::Find(*root, name)) return go;
        return nullptr;
    }

    PlaySceneHarness play;
    engine::FakeClock clock{{2024, 3, 10, 9, 0, 0}};
};

}  // namespace gulliver::testing
