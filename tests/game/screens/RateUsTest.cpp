// The rate-us popup: which starts of the app offer it, its close delay, the rating and the store
// page; and that no start, whatever the day, the level and the flags, leaves a screen that
// cannot be left.
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/screens/RateUsPanel.h"
#include "game/services/StorePage.h"
#include "game/widgets/JustButton.h"
#include "tests/game/screens/PopupFixture.h"

namespace gulliver {
namespace {

class RateUs : public testing::PopupScene {
protected:
    RateUsPanel* Popup() { return Part<RateUsPanel>("RateUsPanel"); }
    bool CloseShown() { return Popup()->btnClose->gameObject().activeInHierarchy(); }
    // The day before today, as the last start of the app.
    int Yesterday() const { return Today() == 1 ? 365 : Today() - 1; }
};

// Offered on every tenth level, on the first start of a new day of play, while the game is not
// rated. The services ask whether the day is new before the play scene does, as in the game.
TEST_F(RateUs, OfferedOnEveryTenthLevelOfTheFirstStartOfANewDayUntilRated) {
    enum class Day { FirstEver, Same, New };
    struct Case {
        int level;
        Day day;
        int rate;
        bool shown;
    };
    const Case cases[] = {
        {10, Day::New, 0, true},   {20, Day::New, 0, true},   {30, Day::New, 0, true},
        {100, Day::New, 0, true},  {9, Day::New, 0, false},   {11, Day::New, 0, false},
        {1, Day::New, 0, false},   {10, Day::Same, 0, false}, {10, Day::FirstEver, 0, false},
        {10, Day::New, 1, false},  {20, Day::Same, 1, false},
    };
    for (const Case& c : cases) {
        engine::Prefs::Bind(&play.store());
        engine::Prefs::SetInt(Config::RATE, c.rate);
        Launch(c.level, c.day == Day::FirstEver ? std::nullopt
                        : c.day == Day::Same    ? std::optional<int>(Today())
                                                : std::optional<int>(Yesterday()));
        const std::string what = "level " + std::to_string(c.level) + " day " + std::to_string(int(c.day)) +
                                 " rate " + std::to_string(c.rate);
        EXPECT_EQ(Shown("RateUsPanel") != nullptr, c.shown) << what;
        if (!c.shown) continue;
        // The next load of the play scene in the same run does not offer it again.
        For(2.1);
        Pressed("RateUsPanel/btnClose");
        EXPECT_TRUE(DataUseInGame::isRate) << what;
        play.engine().LoadSceneNow(kGamePlayScene);
        play.engine().Step(1.0 / 60);
        EXPECT_EQ(Shown("RateUsPanel"), nullptr) << what << ", loaded again";
    }
}

// A new day's start that the holder reaches first, with the services' check after it, offers
// the popup too; the second check says the day is no longer new.
TEST_F(RateUs, OfferedWhenThePlaySceneAsksFirst) {
    engine::Prefs::Bind(&play.store());
    engine::Prefs::SetInt(Config::DAY_CHECK_ACTIVE, Yesterday());
    Config::ForgetNewDay();
    GameData record;
    record.userLevel = 40;
    play.Load(testing::ModelLevel({}), record);
    EXPECT_NE(Shown("RateUsPanel"), nullptr);
    EXPECT_FALSE(Config::CheckNewDay());
}

TEST_F(RateUs, TheCloseButtonComesAfterTwoSecondsOfGameTimeAndBackWaitsForIt) {
    engine::Engine& e = Launch(10, Yesterday());
    ASSERT_NE(Shown("RateUsPanel"), nullptr);
    For(1.9);
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(Tap("RateUsPanel/btnClose"), TapOutcome::Ignored);
    // Back before the button: nothing, not even the settings underneath.
    e.PushBack();
    For(2.0 / 60);
    EXPECT_NE(Shown("RateUsPanel"), nullptr);
    For(0.3);
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(Tap("btnSetting"), TapOutcome::Ignored) << "under the popup";
    EXPECT_FALSE(DataUseInGame::isRate);
    e.PushBack();
    For(1.0 / 60);
    EXPECT_EQ(Shown("RateUsPanel"), nullptr);
    EXPECT_TRUE(DataUseInGame::isRate);
    EXPECT_FALSE(Config::GetRate()) << "closed, not rated";
}

// A star lights the stars up to it, marks the game rated at once, and 2 s later hands the store
// page's address to the opener, once however many stars were pressed; the popup says how it went.
// The opener's answer (xdg-open's exit) is waited for without holding a frame: until it comes the
// popup still says the store opens in a moment, then it says what happened.
TEST_F(RateUs, RatingOpensTheStorePageOnce) {
    for (bool opens : {true, false}) {
        std::vector<std::string> opened;
        std::promise<bool> answer;
        store_page::SetOpener([&](const std::string& address) {
            opened.push_back(address);
            return answer.get_future();
        });
        std::vector<std::string> said;
        const int id = RunLog::AddListener([&](double, std::string_view w) {
            if (w.starts_with("store")) said.emplace_back(w);
        });
        Launch(20, Yesterday());
        RateUsPanel& popup = *Popup();
        For(0.5);
        Pressed("btnStar_2");
        For(1);
        Pressed("btnStar_4");
        EXPECT_TRUE(Config::GetRate());
        for (size_t i = 0; i < 5; ++i) {
            auto* img = dynamic_cast<engine::Image*>(popup.btnStars[i]->graphic());
            EXPECT_EQ(img->sprite, i < 4 ? popup.starOn : popup.starOff) << i;
        }
        EXPECT_EQ(popup.txtBody->text, popup.textRated);
        For(1.9);
        EXPECT_TRUE(opened.empty());
        For(0.2);
        EXPECT_EQ(opened, std::vector<std::string>{kPage}) << "the game's page, as the services name it";
        For(1);  // the opener is still at it: the frames go on, the popup waits
        EXPECT_TRUE(said.empty());
        EXPECT_EQ(popup.txtBody->text, popup.textRated);
        answer.set_value(opens);
        For(1.0 / 60);
        EXPECT_EQ(said, std::vector<std::string>{opens ? "store page opened" : "store page not opened"});
        EXPECT_EQ(popup.txtBody->text, opens ? popup.textOpened : popup.textNoStore);
        // Left open after rating; its close button leaves it.
        EXPECT_NE(Shown("RateUsPanel"), nullptr);
        Pressed("RateUsPanel/btnClose");
        EXPECT_EQ(Shown("RateUsPanel"), nullptr);
        For(3);
        EXPECT_EQ(opened.size(), 1u);
        RunLog::RemoveListener(id);
        // Rated: no later day offers it again.
        Launch(30, Yesterday());
        EXPECT_EQ(Shown("RateUsPanel"), nullptr);
        engine::Prefs::DeleteKey(Config::RATE);
    }
}

// Every start of the app, whatever its day, level, keys and flags, can be left for the run: a
// player who presses what is shown to leave each popup reaches a screen where a drag starts the
// run.
TEST_F(RateUs, NoStartLeavesAScreenThatCannotBeLeft) {
    const std::optional<int> days[] = {std::nullopt, 0, 1};  // none, today, yesterday
    int offered = 0;
    for (const std::optional<int> day : days)
        for (int level : {1, 9, 10, 20, 40})
            for (int rate : {0, 1})
                for (int keys : {0, 3}) {
                    const std::string what = "day " + std::to_string(day.value_or(-1)) + " level " +
                                             std::to_string(level) + " rate " + std::to_string(rate) +
                                             " keys " + std::to_string(keys);
                    engine::Prefs::Bind(&play.store());
                    engine::Prefs::SetInt(Config::RATE, rate);
                    GameData record;
                    record.currentKey = keys;
                    engine::Engine& e =
                        Launch(level, day ? std::optional<int>(*day == 0 ? Today() : Yesterday()) : std::nullopt,
                               record);
                    if (Shown("RateUsPanel")) ++offered;
                    // Whatever is open, its way out, for a few seconds.
                    for (int second = 0; second < 4; ++second) {
                        For(1);
                        for (const char* way : {"TreasureHunt/btnBack", "RateUsPanel/btnClose"}) Tap(way);
                    }
                    GameManager& gm = *GameManager::Instance;
                    e.PushInput({engine::PointerEvent::Type::Down, 1, {540, 1000}});
                    For(1.0 / 60);
                    e.PushInput({engine::PointerEvent::Type::Move, 1, {700, 1000}});
                    For(0.1);
                    EXPECT_TRUE(gm.isStart) << what;
                    e.PushInput({engine::PointerEvent::Type::Up, 1, {700, 1000}});
                    engine::Prefs::DeleteKey(Config::RATE);
                }
    EXPECT_EQ(offered, 3 * 2) << "levels 10, 20, 40 of a new day, not rated, with and without keys";
}

}  // namespace
}  // namespace gulliver
