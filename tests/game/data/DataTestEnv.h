#pragma once
// What a test of the player's data runs against: a fresh preference store in its own folder, a
// clock that stands still, a recording analytics sink, a log capture and the run-time state of
// a freshly started app.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/services/RecordingAnalytics.h"

namespace gvtest {

class DataTestEnv {
public:
    DataTestEnv() {
        Reopen();
        engine::Clock::Set(&clock);
        gulliver::Config::currLevelComplete = 0;
        gulliver::Config::currLevel = 0;
        gulliver::Config::ForgetNewDay();
        gulliver::DataUseInGame::gameData = {};
        gulliver::DataUseInGame::isRate = false;
    }
    ~DataTestEnv() {
        engine::Prefs::Bind(nullptr);
        engine::Clock::Set(nullptr);
        store.reset();
    }

    // As after a restart of the app: the store is read back from its file.
    void Reopen() {
        engine::Prefs::Bind(nullptr);
        store.reset();
        store = engine::PrefsStore::Open(dir / "prefs.sqlite");
        EXPECT_TRUE(store->persistent());
        engine::Prefs::Bind(store.get());
    }

    // Every change made so far was committed (none left pending) and the writer has put it on disk.
    bool OnDisk() { return store->Settle() && !store->dirty(); }

    engine::TempDir temp{"gv-data"};
    const std::filesystem::path dir = temp.path();
    std::unique_ptr<engine::PrefsStore> store;
    engine::FakeClock clock{{2024, 3, 10, 9, 0, 0}};
    gulliver::RecordingAnalytics analytics;
    engine::Log::Capture log;
};

}  // namespace gvtest
