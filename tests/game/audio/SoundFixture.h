#pragma once
// An engine with the game's sound on a silent mixer (no device, so nothing depends on this
// machine), a fresh preference store, and a record of every effect started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundDirector.h"
#include "game/data/Config.h"

namespace gulliver::testing {

struct Heard {
    std::string name;
    float gain = 0;
    float pitch = 0;
    double t = 0;  // game time
};

class SoundFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    engine::AudioSystem audio{{.openDevice = false}};  // before the engine: it outlives the director
    engine::Engine e;
    std::vector<Heard> heard;
    SoundDirector* director = nullptr;
    const SoundBank& bank = SoundBank::Get();

    void SetUp() override {
        engine::Prefs::Bind(store.get());
        Config::isSound = Config::isMusic = true;
        SoundDirector::SetAdShowing(false);
        e.SetSystem(engine::SystemSlot::Audio, &audio);
        audio.SetPlayObserver([this](const engine::Clip& c, float gain, float pitch) {
            heard.push_back({c.name, gain, pitch, e.time()});
        });
        director = SoundDirector::Create(audio);
    }

    void TearDown() override {
        e.SetSystem(engine::SystemSlot::Audio, nullptr);
        engine::Prefs::Bind(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const Heard& h : heard) n.push_back(h.name);
        return n;
    }
};

}  // namespace gulliver::testing
