#pragma once
// A bare stretch of road with the player (and, on request, the bot racer) on it: the scene
// objects the characters call into, real physics, and helpers to lay pieces and run time.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/host/Host.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/screens/UIController.h"

namespace gulliver::testing {

class CharacterFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;  // one physics step per frame

    engine::Log::Capture log;  // GameManager complains of the missing level loader
    engine::Host host;
    engine::Engine& e = host.engine();
    CharacterTuning tuning = LoadCharacterTuning();  // the shipped file
    GameManager* gm = nullptr;
    UIController* ui = nullptr;
    engine::Slider* slider = nullptr;
    engine::VirtualCamera* cam = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* levelStrip = nullptr;
    PlayerController* player = nullptr;
    BotController* bot = nullptr;
    std::vector<std::pair<double, std::string>> events;

    void SetUp() override {
        engine::Prefs::Bind(nullptr);
        DataUseInGame::gameData = GameData{};
        RunLog::SetSink([this](double t, std::string_view what) { events.emplace_back(t, std::string(what)); });
        engine::BuildScope scope;
        gm = engine::NewObject("GameManager")->AddComponent<GameManager>();
        hand = engine::NewObject("Hand");
        gm->handIcon = hand;
        ui = engine::NewObject("UI")->AddComponent<UIController>();
        levelStrip = engine::NewObject("LevelStrip");
        ui->levelProcess = levelStrip;
        slider = engine::NewObject("Slider")->AddComponent<engine::Slider>();
        slider->maxValue(100);
        slider->minValue(0);
        slider->SetValueWithoutNotify(SliderValueForSize(tuning, tuning.playerStartSize));
        cam = engine::NewObject("Cam")->AddComponent<engine::VirtualCamera>();
        player = BuildPlayer(tuning, {0, 0, 0}, {slider, cam});
    }

    void TearDown() override { RunLog::SetSink({}); }

    void AddBot(const glm::vec3& at = {-13, 0, 0}) {
        engine::BuildScope scope;
        bot = BuildBot(tuning, at);
    }

    // A static slab whose top is at y = top, running from z0 to z1, tagged.
    engine::BoxCollider* Slab(float z0, float z1, const std::string& tag = "Ground", float x = 0,
                              float top = 0, float width = 8) {
        engine::BuildScope scope;
        auto* go = engine::NewObject(tag + "Slab");
        go->tag(tag);
        go->transform().position({x, top - 0.6f, (z0 + z1) / 2});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {width, 1.2f, z1 - z0};
        return box;
    }
    // A static trigger volume at z, tagged.
    engine::GameObject* Trigger(float z, const std::string& tag, float x = 0, glm::vec3 size = {8, 6, 1}) {
        engine::BuildScope scope;
        auto* go = engine::NewObject(tag);
        go->tag(tag);
        go->transform().position({x, size.y / 2, z});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger(true);
        return go;
    }
    engine::GameObject* Place(const engine::TemplateRef& t, const glm::vec3& at) {
        engine::BuildScope scope;
        return engine::Instantiate(t, at, t->rotation);
    }

    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) e.Step(kFrame);
    }
    // Steps until pred holds or the time runs out; returns the game time it held at, or -1.
    template <class P>
    double RunUntil(P pred, double maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            e.Step(kFrame);
            if (pred()) return e.time();
        }
        return -1;
    }

    // The player's first drag: the run starts and the drive comes on half a second later.
    void StartRun() {
        Run(kFrame);
        slider->value(SliderValueForSize(tuning, tuning.playerStartSize) + 0.01f);
        Run(0.6);
    }
    void SetSize(engine::Component* c, float s) { c->transform().localScale(glm::vec3(s)); }

    bool HasEvent(const std::string& what) const {
        for (const auto& [t, w] : events)
            if (w == what) return true;
        return false;
    }
    int CountEvents(const std::string& what) const {
        int n = 0;
        for (const auto& [t, w] : events) n += w == what;
        return n;
    }
    std::string State(engine::Animator* a, int layer) const { return a->GetCurrentAnimatorStateInfo(layer).name; }
    // The state a layer plays or fades into.
    std::string Target(engine::Animator* a, int layer) const {
        return a->IsInTransition(layer) ? a->GetNextAnimatorStateInfo(layer).name : State(a, layer);
    }
};

}  // namespace gulliver::testing
