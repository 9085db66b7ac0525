// The win and lose panels with the ads facade on a scripted network whose rewarded ads fail to
// display: each way out that asks for one still leads out, as an ad closed without its reward.
#include "tests/game/shop/ShopSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/play/GameManager.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/SystemPanel.h"

namespace gulliver::testing {
namespace {

class ResultPanelAds : public ShopScene {
protected:
    // The play scene on `level` with its result panel shown as the run's result shows it.
    void ShowResult(bool win, int level) {
        GameData record;
        record.userLevel = level;
        record.userDiamond = 40;
        SystemPanel::openOnStart = false;  // no doors left closed by the case before
        Load(record);
        GameManager& gm = *GameManager::Instance;
        if (win) {
            DataUseInGame::gameData.userLevel += 1;
            gm.winPanel->gameObject().SetActive(true);
            gm.winPanel->SetInfo();
            DataUseInGame::SaveData();
        } else {
            gm.losePanel->gameObject().SetActive(true);
        }
        Step();
        engine().AddSceneLoadedListener([this](engine::Scene&) { ++loads; });
    }
    // A finger's press and release on the button; revive reloads the scene within them, so
    // nothing of the button is touched afterwards.
    void Press(JustButton* b) {
        const glm::vec2 at = b->rectTransform()->screenRect().center();
        engine().PushInput({engine::PointerEvent::Type::Down, 1, at});
        Step();
        engine().PushInput({engine::PointerEvent::Type::Up, 1, at});
        Step();
    }
    // Frames until the play scene has been loaded again, at most `seconds`.
    bool Reloaded(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && loads == 0; ++i) Step();
        return loads > 0;
    }
    int loads = 0;
};

TEST_F(ResultPanelAds, ARewardedAdThatFailsToDisplayLeavesEveryWayOutOpen) {
    struct Case {
        const char* button;
        bool win;
        int levelAfter;   // the record's level once the scene is loaded again
        bool doors;       // through the loading doors
    };
    for (const Case c : {Case{"btnWatchAds", true, 5, true}, Case{"btnRevive", false, 4, false},
                         Case{"btnSkip", false, 5, true}}) {
        ShowResult(c.win, 4);
        LoadRewarded();
        mediation.rewardedShowFails = AdError{-1, "No screen to show the ad on"};
        Step();
        GameManager& gm = *GameManager::Instance;
        ProgressPanel& winPanel = *gm.winPanel;
        LosePanel& losePanel = *gm.losePanel;
        JustButton* b = c.win ? winPanel.btnWatchAds.get()
                        : std::string(c.button) == "btnRevive" ? losePanel.btnRevive.get()
                                                                : losePanel.btnSkip.get();
        const int shows = mediation.Count("show rewarded");
        ASSERT_TRUE(b) << c.button;
        Press(b);
        EXPECT_EQ(mediation.Count("show rewarded"), shows + 1) << c.button << ": the press asked for the ad";
        if (c.doors) {
            EXPECT_TRUE(SystemPanel::instance->loadingScreen->activeSelf()) << c.button << ": the doors close";
        }
        EXPECT_TRUE(Reloaded(2.5)) << c.button << ": a way out";
        EXPECT_EQ(DataUseInGame::gameData.userLevel, c.levelAfter) << c.button;
        // The win panel's multiplied reward is paid as for an ad closed before its end.
        if (c.win) {
            EXPECT_GE(DataUseInGame::gameData.userDiamond, 40 + 200) << c.button;
        }
    }
}

}  // namespace
}  // namespace gulliver::testing
