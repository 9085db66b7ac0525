// The loading scene's wait for the first ads, the preview's skin, and the scene itself.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sched/Scheduler.h"
#include "engine/ui/UiSystem.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/play/LoadGamePlay.h"
#include "game/play/MenuGameManager.h"
#include "game/services/AppOpenAdManager.h"

namespace gvtest {
namespace {

using namespace gulliver;

// One step of the simulated clock. The time checks below allow two of these, since a scene change
// can only be seen after a whole step.
constexpr double kFrame = 1.0 / 60;

// Game seconds until "GamePlay" replaces the loading scene, when the first ads are reported
// ready at `readyAt` (never when negative); the time scale is `scale` during the wait.
double LoadTime(double readyAt, float scale = 1) {
    // The flag is static and outlives the engine, so it is cleared before the run and again at the
    // end; otherwise one case's ready ads would shorten the next case's wait.
    Config::FIRST_LOAD_ADS_DONE = false;
    engine::Engine e;
    e.RegisterScene(kLoadingScene, [](engine::Scene&) { engine::NewObject("LoadGamePlay")->AddComponent<LoadGamePlay>(); });
    e.RegisterScene("GamePlay", [](engine::Scene&) {});
    e.LoadSceneNow(kLoadingScene);
    e.timeScale(scale);
    double loadedAt = -1;
    // Gives up after 3600 frames, a minute of unscaled time, and then returns -1, which fails the
    // callers' checks.
    for (int f = 0; f < 60 * 60 && loadedAt < 0; ++f) {
        // readyAt counts unscaled seconds while the result is in game seconds; the two agree only
        // at scale 1. The flag is set before the step so that the loader can see it in that same
        // frame, and 1e-9 absorbs the rounding of summed frames.
        if (readyAt >= 0 && e.unscaledTime() >= readyAt - 1e-9) Config::FIRST_LOAD_ADS_DONE = true;
        e.Step(kFrame);
        if (e.activeScene().name() == "GamePlay") loadedAt = e.time();
    }
    Config::FIRST_LOAD_ADS_DONE = false;
    return loadedAt;
}

TEST(LoadGamePlay, OpensThePlaySceneAfterTwoSecondsOnceTheAdsAreInAndAfterTenAtTheLatest) {
    struct Case {
        double readyAt, earliest, latest;
    };
    const Case cases[] = {
        {0.5, 2.0, 2.0 + 2 * kFrame},  // ready early: the least wait
        {5.0, 5.0, 5.0 + 2 * kFrame},  // ready later: on the next frame
        {-1, 10.0, 10.0 + 2 * kFrame}, // never ready: the deadline
    };
    for (const Case& c : cases) {
        const double at = LoadTime(c.readyAt);
        EXPECT_GE(at, c.earliest - 1e-6) << "ready at " << c.readyAt;
        EXPECT_LE(at, c.latest) << "ready at " << c.readyAt;
    }
}

TEST(LoadGamePlay, TheWaitIsInGameTime) {
    // At half speed ten game seconds take 1200 frames, well inside the 3600 that LoadTime allows.
    const double at = LoadTime(-1, 0.5);
    EXPECT_NEAR(at, 10, 2 * kFrame) << "ten seconds of game time, twenty of the clock";
}

TEST(LoadGamePlay, ASecondLoaderRemovesItself) {
    engine::Engine e;
    auto* first = engine::NewObject("A")->AddComponent<LoadGamePlay>();
    engine::GameObject* other = engine::NewObject("B");
    other->AddComponent<LoadGamePlay>();
    // The second loader's whole object goes, not just its component, as the search for "B" shows
    // after this frame.
    e.Step(kFrame);
    EXPECT_EQ(LoadGamePlay::instance.get(), first);
    EXPECT_EQ(e.Find("B"), nullptr);
}

TEST(MenuGameManager, DressesThePreviewInTheWornColourAndHead) {
    engine::Engine e;
    auto* menu = engine::NewObject("MenuGameManager")->AddComponent<MenuGameManager>();
    auto* body = engine::NewObject("Body")->AddComponent<engine::MeshRenderer>();
    menu->bigMesh = body;
    for (int i = 0; i < 4; ++i) menu->listSkinBody.push_back(engine::MakeMaterial("Body_" + std::to_string(i), glm::vec4(1)));
    for (int i = 0; i < 4; ++i) menu->listHead.emplace_back(engine::NewObject("Head_" + std::to_string(i)));
    struct Case {
        int color, head;
        std::vector<bool> shown;
    };
    // The cases run on one menu, so order counts: after head 2 is shown, the last case must hide
    // it again as well as show head 0. A head of -1 shows none.
    const Case cases[] = {{0, -1, {false, false, false, false}}, {3, 2, {false, false, true, false}}, {1, 0, {true, false, false, false}}};
    for (const Case& c : cases) {
        DataUseInGame::gameData.selectedColorID = c.color;
        DataUseInGame::gameData.selectedHeadID = c.head;
        menu->SetBigMesh();
        EXPECT_EQ(body->material, menu->listSkinBody[static_cast<size_t>(c.color)]);
        std::vector<bool> shown;
        for (auto& h : menu->listHead) shown.push_back(h->activeSelf());
        EXPECT_EQ(shown, c.shown) << "head " << c.head;
    }
    // The game data is static, so the worn colour and head are put back for later tests.
    DataUseInGame::gameData = {};
}

TEST(MenuGameManager, ANewOneReplacesTheRegisteredOne) {
    engine::Engine e;
    engine::NewObject("Old")->AddComponent<MenuGameManager>();
    auto* fresh = engine::NewObject("New")->AddComponent<MenuGameManager>();
    e.Step(kFrame);
    // The opposite of the loader's rule: here the newest component takes the registration and the
    // older object is removed.
    EXPECT_EQ(MenuGameManager::instance.get(), fresh);
    EXPECT_EQ(e.Find("Old"), nullptr);
}

}  // namespace
}  // namespace gvtest
