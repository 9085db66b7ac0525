// The settings popup: it holds the run still for as long as it is open and gives it back where it
// stood; its switches are stored at once and read back after a restart; replay restarts the level.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/characters/RunnerStates.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/screens/SettingPanel.h"
#include "game/widgets/JustButton.h"
#include "tests/game/data/DataTestEnv.h"
#include "tests/game/screens/PopupFixture.h"

namespace gulliver {
namespace {

using Event = std::pair<double, std::string>;

// The run's own events, on game time.
class RunEvents {
public:
    RunEvents() {
        id_ = RunLog::AddListener([this](double t, std::string_view what) {
            if (!what.starts_with("tap") && !what.starts_with("panel")) events.emplace_back(t, std::string(what));
        });
    }
    ~RunEvents() { RunLog::RemoveListener(id_); }
    std::vector<Event> events;

private:
    int id_ = 0;
};

class Settings : public testing::PopupScene {
protected:
    // The run started by a change of size: the grow animation holds the runner for half a second.
    void StartRun() {
        GameManager::Instance->slider->value(0.5f);
        For(0.1);
    }
    glm::vec3 RunnerAt() const { return PlayerController::Instance->transform().position(); }
};

// The same run twice: once straight through, once with the settings open for 10 s of real time
// while the grow's scheduled end is pending. Game time, the runner, its pending call and the
// run's events all wait; the popup's own pop-in, on real time, plays meanwhile.
TEST_F(Settings, ATenSecondPauseLeavesTheRunExactlyWhereItWas) {
    std::vector<Event> straight;
    glm::vec3 straightAt{};
    double end = 0;
    {
        RunEvents log;
        engine::Engine& e = Launch(3);
        StartRun();
        For(3);
        straight = log.events;
        ASSERT_GE(straight.size(), 2u) << "the run's start and its growth at least";
        straightAt = RunnerAt();
        end = e.time();
    }

    RunEvents log;
    engine::Engine& e = Launch(3);
    StartRun();
    PlayerController& runner = *PlayerController::Instance;
    ASSERT_TRUE(runner.IsInvoking()) << "the grow's end is scheduled";
    Pressed("btnSetting");
    For(0.25);
    ASSERT_NE(Shown("SettingPanel"), nullptr);
    ASSERT_EQ(e.timeScale(), 0);
    const double t = e.time();
    const glm::vec3 at = RunnerAt();
    engine::GameObject& card = *Part<SettingPanel>("SettingPanel")->card;
    EXPECT_LT(card.transform().localScale().x, 1) << "the card pops in";
    const double real = e.unscaledTime();
    For(10);
    EXPECT_NEAR(e.unscaledTime() - real, 10, 1e-6);
    EXPECT_EQ(e.time(), t);
    EXPECT_EQ(RunnerAt(), at);
    EXPECT_TRUE(runner.IsInvoking()) << "the pending call waits";
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 1) << "the pop-in runs on real time";

    Pressed("SettingPanel/btnClose");
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
    EXPECT_EQ(e.timeScale(), 1);
    EXPECT_TRUE(GameManager::Instance->slider->gameObject().activeSelf());
    while (e.time() < end - 1e-9) e.Step(1.0 / 60);
    EXPECT_NEAR(e.time(), end, 1e-9);
    ASSERT_EQ(log.events.size(), straight.size());
    for (size_t i = 0; i < straight.size(); ++i) {
        EXPECT_EQ(log.events[i].second, straight[i].second) << i;
        EXPECT_NEAR(log.events[i].first, straight[i].first, 1e-6) << log.events[i].second;
    }
    EXPECT_NEAR(glm::length(RunnerAt() - straightAt), 0, 1e-4);
    EXPECT_GT(glm::length(RunnerAt() - at), 1) << "it ran on";
}

// Closing gives the runner back its run states only where it was running; before the first drag
// it stands as it stood.
TEST_F(Settings, ClosingRunsOnWithTheRunAnimationsAndLeavesAStandingRunnerStanding) {
    for (bool running : {false, true}) {
        Launch(4);
        if (running) {
            StartRun();
            For(0.6);  // the grow is over
        }
        PlayerController& runner = *PlayerController::Instance;
        const std::string lowerBefore = runner.anim->GetCurrentAnimatorClipInfo(0).at(0).name;
        Pressed("btnSetting");
        For(0.3);
        Pressed("SettingPanel/btnClose");
        For(0.2);
        const std::string lower = runner.anim->GetCurrentAnimatorClipInfo(0).at(0).name;
        const std::string upper = runner.anim->GetCurrentAnimatorClipInfo(1).at(0).name;
        if (running) {
            EXPECT_EQ(lower, anim_states::RunLower);
            EXPECT_EQ(upper, anim_states::RunUpper);
        } else {
            EXPECT_EQ(lower, lowerBefore) << "no running on the spot";
            EXPECT_NE(lower, anim_states::RunLower);
        }
    }
}

TEST_F(Settings, ReplayRestartsTheLevelWithTimeGoing) {
    engine::Engine& e = Launch(6);
    StartRun();
    const GameManager* first = GameManager::Instance.get();
    Pressed("btnSetting");
    For(0.3);
    ASSERT_EQ(e.timeScale(), 0);
    Pressed("btnReplay");
    For(1.0 / 60);
    EXPECT_EQ(e.timeScale(), 1);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_NE(GameManager::Instance.get(), first) << "the scene was loaded again";
    EXPECT_FALSE(GameManager::Instance->isStart);
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 6);
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
}

// The desktop settings in the played scene: the two switches are reached by name (as a scripted
// session reaches them), the sliders through their component; each is stored at once, and the
// reduced-motion switch thins the particles from that moment.
TEST_F(Settings, TheVolumeSlidersVsyncAndReducedMotionAreStoredAndActAtOnce) {
    struct Density {
        ~Density() { engine::ParticleSystem::density = 1.f; }
    } restore;
    Launch(4);
    For(0.1);
    Pressed("btnSetting");
    For(0.3);
    SettingPanel* panel = Part<SettingPanel>("SettingPanel");
    ASSERT_TRUE(panel->sldMusic && panel->sldSound);
    EXPECT_EQ(panel->sldMusic->value(), 100) << "both volumes full on a first start";
    EXPECT_EQ(panel->vsyncLook.state->text, "ON");
    EXPECT_EQ(engine::ParticleSystem::density, 1.f);

    Pressed("SettingPanel/btnVsync");
    EXPECT_FALSE(Config::GetVsync());
    EXPECT_EQ(panel->vsyncLook.state->text, "OFF");
    Pressed("SettingPanel/btnMotion");
    EXPECT_TRUE(Config::GetReducedMotion());
    EXPECT_EQ(panel->motionLook.state->text, "ON");
    EXPECT_EQ(engine::ParticleSystem::density, 0.5f);
    panel->sldMusic->value(30.4f);
    panel->sldSound->normalizedValue(0.75f);
    EXPECT_EQ(Config::GetMusicVolume(), 30) << "whole steps";
    EXPECT_EQ(Config::GetSoundVolume(), 75);
    EXPECT_TRUE(play.store().Settle() && !play.store().dirty()) << "on disk as they move";

    Pressed("SettingPanel/btnClose");
    For(0.1);
    Pressed("btnSetting");
    For(0.3);
    EXPECT_EQ(panel->sldMusic->value(), 30) << "the popup opened again shows what is stored";
}

// Quit: the record as it stands now (coins earned since the last save too) is stored and on
// disk before the engine is asked to end the game.
TEST_F(Settings, QuitSavesTheRecordFlushesAndEndsTheGame) {
    engine::Engine& e = Launch(4);
    StartRun();
    For(0.5);
    DataUseInGame::gameData.userDiamond = 4321;  // earned, not yet saved
    Pressed("btnSetting");
    For(0.3);
    EXPECT_FALSE(e.quitRequested());
    Pressed("SettingPanel/btnQuit");
    EXPECT_TRUE(e.quitRequested());
    EXPECT_FALSE(play.store().dirty()) << "flushed";
    DataUseInGame::gameData = {};
    DataUseInGame::LoadData();
    EXPECT_EQ(DataUseInGame::gameData.userDiamond, 4321);
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 4);
}

// The back button: closes the open settings (the run goes on), and with nothing open presses the
// settings button, so the popup opens as a press on it would.
TEST_F(Settings, BackOpensAndClosesThem) {
    engine::Engine& e = Launch(5);
    For(0.1);
    e.PushBack();
    For(0.1);
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
    For(0.15);
    ASSERT_NE(Shown("SettingPanel"), nullptr);
    EXPECT_EQ(e.timeScale(), 0);
    e.PushBack();
    For(1.0 / 60);
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
    EXPECT_EQ(e.timeScale(), 1);
    EXPECT_EQ(Shown("pausePanel"), nullptr) << "the settings popup holds the game, not the pause panel";
}

// The switches as the popup shows them, from a store that outlives the app.
class SettingSwitches : public ::testing::Test {
protected:
    struct Popup {
        engine::Engine e;
        SettingPanel* panel = engine::NewObject("SettingPanel")->AddComponent<SettingPanel>();
        Popup() {
            for (auto [button, look] : {std::pair{&panel->btnMusic, &panel->musicLook},
                                        std::pair{&panel->btnSound, &panel->soundLook}}) {
                engine::GameObject* b = engine::NewObject("switch", &panel->transform());
                b->AddComponent<engine::Image>()->color = panel->colorBtn;  // built in the look of "on"
                *button = b->AddComponent<JustButton>();
                look->icon = engine::NewObject("icon", &b->transform())->AddComponent<engine::Image>();
                look->state = engine::NewObject("state", &b->transform())->AddComponent<engine::Text>();
            }
            e.Step(1.0 / 60);
        }
        glm::vec4 Colour(const engine::Ref<JustButton>& b) const {
            return dynamic_cast<engine::Image*>(b->graphic())->color;
        }
    };
    gvtest::DataTestEnv env;
};

TEST_F(SettingSwitches, AreStoredAtOnceAndReadBackAfterARestart) {
    {
        Popup p;
        // Absent keys: both on.
        EXPECT_TRUE(p.panel->music);
        EXPECT_TRUE(p.panel->sound);
        EXPECT_EQ(p.Colour(p.panel->btnMusic), p.panel->colorBtn);
        EXPECT_EQ(p.panel->musicLook.state->text, "ON");
        p.panel->btnMusic->Press();
        EXPECT_EQ(engine::Prefs::GetInt("music", 1), 0);
        EXPECT_EQ(engine::Prefs::GetInt("sound", 1), 1);
        EXPECT_EQ(p.Colour(p.panel->btnMusic), glm::vec4(1)) << "off is white";
        EXPECT_EQ(p.panel->musicLook.state->text, "OFF");
        EXPECT_EQ(p.panel->musicLook.icon->color, p.panel->colorIconOff);
        EXPECT_FALSE(Config::GetMusic()) << "what the sound reads every frame";
        p.panel->btnSound->Press();
        p.panel->btnSound->Press();
        EXPECT_EQ(engine::Prefs::GetInt("sound", 0), 1);
        p.panel->btnSound->Press();
        EXPECT_TRUE(env.OnDisk()) << "on disk at once";
    }
    env.Reopen();
    Popup p;
    EXPECT_FALSE(p.panel->music);
    EXPECT_FALSE(p.panel->sound);
    // Shown as stored from the start, not in the look the popup was built with.
    EXPECT_EQ(p.Colour(p.panel->btnMusic), glm::vec4(1));
    EXPECT_EQ(p.Colour(p.panel->btnSound), glm::vec4(1));
    EXPECT_EQ(p.panel->soundLook.state->text, "OFF");
    p.panel->btnMusic->Press();
    EXPECT_TRUE(Config::GetMusic());
    EXPECT_EQ(p.Colour(p.panel->btnMusic), p.panel->colorBtn);
}

}  // namespace
}  // namespace gulliver
