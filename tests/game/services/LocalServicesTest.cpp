// The local services themselves: the test ad network's loads, fill and threads, the JSON-lines
// files, the settings file and the --ads flag.
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sched/Scheduler.h"
#include "game/services/local/JsonLinesWriter.h"
#include "game/services/Services.h"
#include "game/services/local/LocalAnalytics.h"
#include "game/services/local/LocalServices.h"
#include "game/services/local/TestAdNetwork.h"
#include "game/services/local/TimedWorker.h"
#include "tests/game/services/TempFolder.h"

namespace gvtest {
namespace {

using namespace gulliver;

// Line ends are stripped, and a file that cannot be opened gives an empty list, so callers check
// the count before they index. Tests read a file after its writer has gone out of scope.
std::vector<std::string> ReadLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A display that takes every ad and lets the test close it.
class FakeDisplay final : public TestAdDisplay {
public:
    // Each ad keeps its callbacks, so a test plays the viewer by calling onCountdownEnd and
    // onClosed on an entry. A reference into this vector may dangle once another ad is shown.
    std::vector<FullScreenAd> shown;
    bool bannerVisible = false;
    bool ShowFullScreen(FullScreenAd ad) override {
        shown.push_back(std::move(ad));
        return true;
    }
    void SetBanner(bool visible, const std::string&) override { bannerVisible = visible; }
};

TEST(TimedWorker, RunsJobsInTimeOrderOnItsOwnThreadWhenTheManualClockPassesThem) {
    // True selects the manual clock: jobs run only when AdvanceTo reaches their time.
    TimedWorker w(true);
    std::vector<int> order;
    std::thread::id ran;
    w.At(2, [&] { order.push_back(2); });
    w.At(1, [&] { order.push_back(1); ran = std::this_thread::get_id(); });
    // Due at the same time as the job before it, so it must run second: equal times keep the order
    // in which they were scheduled.
    w.At(1, [&] { order.push_back(11); });
    w.AdvanceTo(0.5);
    EXPECT_TRUE(order.empty());
    // A job due exactly at the new time runs too. The call returns only after the due jobs are
    // done, which lets the test read order and ran without a lock.
    w.AdvanceTo(1);
    EXPECT_THAT(order, testing::ElementsAre(1, 11));
    EXPECT_NE(ran, std::this_thread::get_id());
    // The outer job runs at 1.5 and its child is due at 1.5 + 0.25 = 1.75, ahead of the job
    // waiting at 2. Counted from the target time 3, the child would be due at 3.25 and not run at
    // all.
    w.At(1.5, [&] { w.After(0.25, [&] { order.push_back(175); }); });  // a job that schedules another
    w.AdvanceTo(3);
    EXPECT_THAT(order, testing::ElementsAre(1, 11, 175, 2)) << "the new job counts from 1.5, its parent's time";
}

// Tests of the ad network on a manual clock with a fake display. The dispatcher queue is shared by
// the whole process, so it is emptied on both sides of a test: a callback left behind could touch
// locals of a test that has ended.
class TestAdNetworkTest : public testing::Test {
protected:
    TestAdNetworkTest() { engine::MainThreadDispatcher::Drain(); }
    ~TestAdNetworkTest() override { engine::MainThreadDispatcher::Drain(); }
    // Replaces any earlier network, which drops its subscriptions, loaded ads and clock, so
    // handlers are attached after this call. The display stays, and its list of shown ads keeps
    // growing across calls.
    void Make(double fill, double delay = 1) {
        TestNetworkSettings s;
        s.fill = fill;
        s.delay = delay;
        s.length = 3;
        net = std::make_unique<TestAdNetwork>(s, true);
        net->SetDisplay(&display);
    }
    // Declared before the network, which holds a pointer to it, so it is destroyed after the
    // network.
    FakeDisplay display;
    std::unique_ptr<TestAdNetwork> net;
};

TEST_F(TestAdNetworkTest, ALoadCompletesAfterItsDelayAndReachesTheGameOnlyThroughTheDispatcher) {
    Make(1, 1.5);
    std::vector<std::string> got;
    net->OnInterstitialLoadedEvent.Subscribe([&](const std::string& unit, const AdInfo& info) {
        got.push_back(unit + " " + info.networkName);
        EXPECT_GT(info.revenue, 0);
    });
    net->LoadInterstitial("inter-unit");
    // Just short of the 1.5 delay. The drain that follows shows that nothing was queued early.
    net->AdvanceTo(1.4);
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(got.empty());
    net->AdvanceTo(1.5);
    EXPECT_TRUE(got.empty()) << "done on the worker; not yet on the main thread";
    // Readiness changes on the worker before the loaded event is delivered, so a caller can see a
    // ready ad without having had the event.
    EXPECT_TRUE(net->IsInterstitialReady("inter-unit"));
    engine::MainThreadDispatcher::Drain();
    EXPECT_THAT(got, testing::ElementsAre("inter-unit Test Network"));
}

TEST_F(TestAdNetworkTest, FillRateZeroNeverFillsAndOneAlwaysDoes) {
    for (double fill : {0.0, 1.0}) {
        Make(fill);
        int loaded = 0, failed = 0;
        net->OnRewardedAdLoadedEvent.Subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
        net->OnRewardedAdLoadFailedEvent.Subscribe([&](const std::string&, const AdError& e) {
            ++failed;
            EXPECT_EQ(e.message, "No fill");
        });
        for (int i = 0; i < 20; ++i) {
            net->LoadRewardedAd("r");
            // Request i is made at time i and has a delay of 1, so it completes at i + 1, before
            // the next one is made.
            net->AdvanceTo(i + 1.0);
            engine::MainThreadDispatcher::Drain();
            if (fill == 1.0) {  // consume it so the next request loads anew
                net->ShowRewardedAd("r", std::nullopt);
                // Closing ends the show, so the loop never asks for a new ad while one is on
                // screen.
                display.shown.back().onClosed();
            }
        }
        EXPECT_EQ(loaded, fill == 1.0 ? 20 : 0) << fill;
        EXPECT_EQ(failed, fill == 1.0 ? 0 : 20) << fill;
    }
}

TEST_F(TestAdNetworkTest, AHalfFillFillsAboutHalfAndTheSameSeedTheSameLoads) {
    // Each run starts from a fresh network, so both draw the same random sequence. Reusing one
    // network would continue the sequence and the two patterns would differ.
    auto run = [&] {
        // With no delay, a load is already due at the current time, so advancing to i completes it
        // in the same pass of the loop.
        Make(0.5, 0);
        std::string pattern;
        net->OnInterstitialLoadedEvent.Subscribe([&](const std::string&, const AdInfo&) { pattern += '1'; });
        net->OnInterstitialLoadFailedEvent.Subscribe([&](const std::string&, const AdError&) { pattern += '0'; });
        // Each load adds one character, 1 for filled and 0 for not, so comparing the strings
        // compares every outcome in order.
        for (int i = 0; i < 200; ++i) {
            net->LoadInterstitial("i");
            net->AdvanceTo(i);
            engine::MainThreadDispatcher::Drain();
            if (net->IsInterstitialReady("i")) {
                net->ShowInterstitial("i", std::string("x"));
                display.shown.back().onClosed();
            }
        }
        return pattern;
    };
    const std::string a = run(), b = run();
    EXPECT_EQ(a, b);
    const auto ones = std::count(a.begin(), a.end(), '1');
    // 200 loads at one half give 100 on average with a standard deviation of about 7, so a margin
    // of 30 is more than four deviations.
    EXPECT_GT(ones, 70);
    EXPECT_LT(ones, 130);
}

TEST_F(TestAdNetworkTest, ARewardedAdRewardsAtItsCountdownsEndAndPaysFromTheWorkersThread) {
    Make(1);
    net->LoadRewardedAd("r");
    net->AdvanceTo(1);
    engine::MainThreadDispatcher::Drain();
    std::vector<std::string> got;
    // Written by the worker and read by the test only after AdvanceTo has returned.
    std::thread::id revenueThread;
    net->OnRewardedAdReceivedRewardEvent.Subscribe([&](const std::string&, const AdInfo&) { got.push_back("reward"); });
    net->OnRewardedAdHiddenEvent.Subscribe([&](const std::string&, const AdInfo& i) { got.push_back("hidden " + i.placement); });
    net->OnRewardedAdRevenuePaidEvent.Subscribe([&](const std::string&, const AdInfo& i) {
        revenueThread = std::this_thread::get_id();
        got.push_back("revenue " + i.placement);
    });
    net->ShowRewardedAd("r", std::string("ShopWatchAd"));
    ASSERT_EQ(display.shown.size(), 1u);
    // A reference is fine here because this test shows just one ad, so the vector does not grow
    // again.
    const auto& ad = display.shown[0];
    EXPECT_EQ(ad.format, TestAdDisplay::Format::Rewarded);
    EXPECT_EQ(ad.placement, "ShopWatchAd");
    EXPECT_DOUBLE_EQ(ad.length, 3);
    // Showing uses the ad up at once, not when it closes, so a second show needs a new load.
    EXPECT_FALSE(net->IsRewardedAdReady("r"));
    // The clock already stands at 1. Advancing to the same time still runs what is due now, which
    // is the revenue event the show scheduled. There is no drain, so the event comes straight from
    // the worker and its handlers must cope with that thread.
    net->AdvanceTo(1);
    EXPECT_THAT(got, testing::ElementsAre("revenue ShopWatchAd"));
    EXPECT_NE(revenueThread, std::this_thread::get_id());
    // The reward belongs to the end of the countdown and the hidden event to the close, so the
    // reward comes first. Both arrive without a drain, on the thread that calls the display's
    // callbacks.
    ad.onCountdownEnd();
    ad.onClosed();
    EXPECT_THAT(got, testing::ElementsAre("revenue ShopWatchAd", "reward", "hidden ShopWatchAd"));
}

TEST_F(TestAdNetworkTest, ShowingWhatIsNotLoadedFailsToDisplay) {
    Make(1);
    int failed = 0;
    net->OnInterstitialAdFailedToDisplayEvent.Subscribe([&](const std::string&, const AdError&, const AdInfo&) { ++failed; });
    // Nothing was loaded, so the display must not be asked at all. The caller learns of it through
    // the failure event, which is checked after a drain.
    net->ShowInterstitial("i", std::nullopt);
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(display.shown.empty());
}

TEST_F(TestAdNetworkTest, TheBannerShowsOnceLoadedAndWantedAndItsLoadsComeFromTheWorker) {
    Make(1, 2);
    std::vector<std::thread::id> loads;
    net->OnBannerAdLoadedEvent.Subscribe([&](const std::string&, const AdInfo&) { loads.push_back(std::this_thread::get_id()); });
    // Asked for before the banner exists: the wish is remembered and met when the first load
    // arrives.
    net->ShowBanner("b");
    net->CreateBanner("b", BannerPosition::BottomCenter);
    engine::MainThreadDispatcher::Drain();
    EXPECT_FALSE(display.bannerVisible);
    net->AdvanceTo(2);
    // The worker has loaded the banner by now, but the display is checked only after the
    // dispatcher has had its turn on the main thread.
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(display.bannerVisible);
    // The first load came at 2, so the second is expected 30 s later, at 32, with no new request
    // from the test.
    net->AdvanceTo(2 + 30);  // a refresh
    ASSERT_EQ(loads.size(), 2u);
    // Banner loads are raised on the worker, unlike the interstitial loads above, so a handler
    // that touches game objects has to pass the work to the main thread itself.
    EXPECT_NE(loads[0], std::this_thread::get_id());
    // Hiding takes effect within the call, with no drain or clock step.
    net->HideBanner("b");
    EXPECT_FALSE(display.bannerVisible);
}

TEST_F(TestAdNetworkTest, AppOpenAdsAnswerOnTheWorker) {
    Make(1);
    std::shared_ptr<AppOpenAd> ad;
    std::thread::id answered;
    // The answer comes on the worker without the dispatcher. The captured locals can be read below
    // because AdvanceTo waits for the job to finish.
    net->Load("aoa", ScreenOrientation::Portrait, AdRequest{}, [&](std::shared_ptr<AppOpenAd> a, const LoadAdError*) {
        ad = std::move(a);
        answered = std::this_thread::get_id();
    });
    net->AdvanceTo(1);
    // Stops the test here, since the lines below use the ad.
    ASSERT_TRUE(ad);
    EXPECT_NE(answered, std::this_thread::get_id());
    int presented = 0, dismissed = 0;
    double paid = 0;
    // Subscribed before Show, because the presented and paid events follow from it.
    ad->OnAdDidPresentFullScreenContent.Subscribe([&] { ++presented; });
    ad->OnAdDidDismissFullScreenContent.Subscribe([&] { ++dismissed; });
    ad->OnPaidEvent.Subscribe([&](const AdValue& v) { paid = v.value; });
    ad->Show();
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0].format, TestAdDisplay::Format::AppOpen);
    // No time passes. The call lets the worker run the jobs that Show made due, and the second one
    // below does the same for the dismissal.
    net->AdvanceTo(1);
    EXPECT_EQ(presented, 1);
    EXPECT_GT(paid, 0);
    display.shown[0].onClosed();
    net->AdvanceTo(1);
    EXPECT_EQ(dismissed, 1);
}

TEST(JsonLinesWriter, EveryLineHandedOverIsOnDiskAfterItGoes) {
    TempFolder f;
    {
        // The inner scope is the point of the test: the destructor has to write out everything
        // still queued before it returns, as no Flush is called.
        JsonLinesWriter w(f.path / "events.jsonl");
        for (int i = 0; i < 5000; ++i) w.Append("{\"n\":" + std::to_string(i) + "}");
    }  // a clean quit, straight after the last line
    const auto lines = ReadLines(f.path / "events.jsonl");
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines.front(), "{\"n\":0}");
    EXPECT_EQ(lines.back(), "{\"n\":4999}");
}

TEST(JsonLinesWriter, AppendsToWhatAnEarlierRunWrote) {
    TempFolder f;
    // Written with its newline, so the appended line starts on a line of its own.
    f.Write("events.jsonl", "{\"run\":1}\n");
    {
        JsonLinesWriter w(f.path / "events.jsonl");
        w.Append("{\"run\":2}");
    }
    EXPECT_THAT(ReadLines(f.path / "events.jsonl"), testing::ElementsAre("{\"run\":1}", "{\"run\":2}"));
}

// Checks rotation by size for several line counts and limits on older files, then reads the files
// back from oldest to newest. What remains must be an unbroken run that ends with the last line
// written.
TEST(JsonLinesWriter, AFileAtItsLimitIsMovedAsideAndOnlyTheNewestFilesAreKept) {
    // Lines of 10 bytes with their newline, files of at most 100: ten lines a file.
    const struct {
        int lines;
        int keep;
    } cases[] = {{45, 2}, {9, 2}, {30, 2}, {25, 0}, {11, 1}};
    // The cases cover several rotations with files dropped (45), no rotation (9), exactly full
    // files (30), no older files kept (25 with 0) and one line past the limit (11).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, keep " << c.keep);
        TempFolder f;
        const auto file = f.path / "events.jsonl";
        {
            JsonLinesWriter w(file, 100, c.keep);
            for (int i = 0; i < c.lines; ++i) {
                char line[32];
                // Three digits keep each line at 9 characters plus the newline, so ten of them
                // fill a file exactly.
                std::snprintf(line, sizeof line, "{\"n\":%03d}", i);
                w.Append(line);
                // Flushing after every seventh line makes the writes fall across file limits in
                // different places, so the limit has to hold whatever the size of a batch.
                if (i % 7 == 0) w.Flush();  // batches of every length
            }
        }
        std::vector<std::string> all;
        // The highest number is the oldest file and 0 is the current one, so counting down yields
        // the lines in the order they were written.
        for (int n = c.keep; n >= 0; --n) {
            const auto older = JsonLinesWriter::Older(file, n);
            // Short runs never create the older files, so a gap here is normal.
            if (!std::filesystem::exists(older)) continue;
            EXPECT_LE(std::filesystem::file_size(older), 100u) << older;
            for (const std::string& l : ReadLines(older)) all.push_back(l);
        }
        EXPECT_FALSE(std::filesystem::exists(JsonLinesWriter::Older(file, c.keep + 1)));
        EXPECT_EQ(JsonLinesWriter::Older(file, 2), f.path / "events.2.jsonl");
        // The newest lines, in order and none missing: whole files of the oldest ones went.
        const int kept = std::min(c.lines, (c.keep + 1) * 10 - (10 - (c.lines % 10 == 0 ? 10 : c.lines % 10)));
        // 45 lines fill four files and leave 5 in the current one. With two older files kept, 10 +
        // 10 + 5 = 25 lines remain, and the formula gives 30 - (10 - 5) = 25. With 30 lines the
        // last file is exactly full and nothing is lost, since a full file moves only when another
        // line comes.
        ASSERT_EQ(static_cast<int>(all.size()), kept);
        for (int i = 0; i < kept; ++i) {
            char line[32];
            // The first line kept is number lines - kept: for 45 and 25 that is 020, and the last
            // is 044.
            std::snprintf(line, sizeof line, "{\"n\":%03d}", c.lines - kept + i);
            EXPECT_EQ(all[static_cast<size_t>(i)], line);
        }
    }
}

TEST(JsonLinesWriter, AnEarlierRunsFullFileIsMovedAsideWhole) {
    TempFolder f;
    // Below the limit on its own, but the next line takes 10 bytes with its newline and 99 + 10 is
    // over 100. So the whole file moves first, and no line is split between files.
    const std::string earlier = "{\"run\":1,\"pad\":\"" + std::string(80, 'x') + "\"}\n";  // 99 bytes
    f.Write("events.jsonl", earlier);
    {
        JsonLinesWriter w(f.path / "events.jsonl", 100, 1);
        w.Append("{\"run\":2}");
    }
    // The trailing newline is cut off the expected text because ReadLines strips it.
    EXPECT_THAT(ReadLines(f.path / "events.1.jsonl"), testing::ElementsAre(earlier.substr(0, earlier.size() - 1)));
    EXPECT_THAT(ReadLines(f.path / "events.jsonl"), testing::ElementsAre("{\"run\":2}"));
}

TEST(JsonLinesWriter, AFileThatCannotBeWrittenIsReportedOnce) {
    TempFolder f;
    engine::Log::Capture log;
    {
        // The parent folder does not exist, so the file cannot be opened. The writer must carry on
        // without throwing.
        JsonLinesWriter w(f.path / "no-such-folder" / "events.jsonl");
        w.Append("{}");
        w.Flush();
        // A second append and flush force another attempt, so a report for each failure would be
        // counted twice.
        w.Append("{}");
        w.Flush();
    }
    int errors = 0;
    // Each entry that names the file adds one. Other log entries do not disturb the count.
    for (const auto& e : log.entries()) errors += e.text.find("events.jsonl") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST(LocalAnalytics, LinesCarryTimeKindNameAndParameters) {
    TempFolder f;
    // A standing clock makes the time stamps exact, so whole lines can be compared as text.
    engine::FakeClock clock({2024, 5, 1, 12, 0, 0});
    engine::Clock::Set(&clock);
    {
        // The scope ends before the files are read, so both of them are complete by then.
        LocalAnalytics a(f.path);
        // An empty optional is written as null and not left out, so each rv_show line has the same
        // keys.
        a.LogEvent("rv_show", {{"level", std::int64_t{3}}, {"placement", std::optional<std::string>()}});
        a.LogEvent("level_start", "level", 4);
        a.SetUserProperty("days_playing", "2");
        a.TrackEvent("inter_show");
        a.TrackAdRevenue({"test_mediation", 0.004, "USD", "Test Network", "unit", "ShopBack"});
    }
    // The clock is a local of this test and must be taken out before it goes out of scope.
    engine::Clock::Set(nullptr);
    const auto analytics = ReadLines(f.path / kAnalyticsFile);
    const auto attribution = ReadLines(f.path / kAttributionFile);
    // Events and user properties go to the analytics file, tracked tokens and ad revenue to the
    // attribution file.
    ASSERT_EQ(analytics.size(), 3u);
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(analytics[0],
              R"({"time":"2024-05-01T12:00:00.000Z","kind":"event","name":"rv_show","parameters":{"level":3,"placement":null}})");
    EXPECT_EQ(analytics[1], R"({"time":"2024-05-01T12:00:00.000Z","kind":"event","name":"level_start","parameters":{"level":4}})");
    EXPECT_EQ(analytics[2],
              R"({"time":"2024-05-01T12:00:00.000Z","kind":"user_property","name":"days_playing","parameters":{"value":"2"}})");
    EXPECT_EQ(attribution[0], R"({"time":"2024-05-01T12:00:00.000Z","kind":"event","name":"inter_show","parameters":{}})");
    // Parsed and not compared as text, so the test does not fix how the revenue amount is printed.
    const auto revenue = nlohmann::json::parse(attribution[1]);
    EXPECT_EQ(revenue["kind"], "ad_revenue");
    EXPECT_EQ(revenue["parameters"]["network"], "Test Network");
    EXPECT_EQ(revenue["parameters"]["placement"], "ShopBack");
}

TEST(AdsFlag, OffOrSettingsOverTheFile) {
    struct Case {
        const char* text;
        bool ok;
        double fill, delay, length;
        const char* why;
    };
    // A good flag changes only what it names: off sets the fill to 0 and keeps delay and length,
    // and test changes nothing. Where ok is false the numbers are not read, only the reason.
    const Case cases[] = {
        {"off", true, 0, 1.5, 5, ""},
        {"test", true, 0.9, 1.5, 5, ""},
        {"fill=0.25", true, 0.25, 1.5, 5, ""},
        {"delay=0,length=2,fill=1", true, 1, 0, 2, ""},
        {"fill=1.5", false, 0, 0, 0, "between 0 and 1"},
        {"delay=-1", false, 0, 0, 0, "negative"},
        {"length=0", false, 0, 0, 0, "not positive"},
        {"speed=2", false, 0, 0, 0, "unknown setting \"speed\""},
        {"fill", false, 0, 0, 0, "not name=number"},
        {"fill=0.5,", false, 0, 0, 0, "empty entry"},
        {"fill=abc", false, 0, 0, 0, "not name=number"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same three distinct values, so a setting that was wrongly
        // touched shows.
        TestNetworkSettings s;
        s.fill = 0.9;
        s.delay = 1.5;
        s.length = 5;
        std::string why;
        EXPECT_EQ(ApplyAdsFlag(c.text, s, &why), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(s.fill, c.fill) << c.text;
            EXPECT_DOUBLE_EQ(s.delay, c.delay) << c.text;
            EXPECT_DOUBLE_EQ(s.length, c.length) << c.text;
        } else {
            EXPECT_THAT(why, testing::HasSubstr(c.why)) << c.text;
            // The case "fill=0.5," is the telling one: its first entry is valid, yet the fill must
            // still be 0.9. The whole flag has to be checked before anything is applied.
            EXPECT_DOUBLE_EQ(s.fill, 0.9) << "a bad flag leaves the settings as they were";
        }
    }
}

TEST(ServiceSettings, TheShippedFileReadsAndItsAccountValuesHaveTheirFormats) {
    std::string why;
    auto s = LoadServiceSettings(&why);
    // An assertion and not an expectation, as the lines below read through the result.
    ASSERT_TRUE(s) << why;
    // Only lengths and character sets are checked, so a value can be replaced by another of the
    // same shape without a change here.
    EXPECT_EQ(s->adUnits.MaxSdkKey.size(), 86u);
    for (const std::string& id : {s->adUnits.InterstitialAdUnitId, s->adUnits.RewardedAdUnitId, s->adUnits.BannerAdUnitId})
        EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{16}"));
    EXPECT_EQ(s->adUnits.AppOpenAdUnitId.size(), 38u);
    for (const std::string& t : {s->tokens.levelStart, s->tokens.levelWin, s->tokens.levelLose})
        EXPECT_THAT(t, testing::MatchesRegex("[0-9a-z]{6}"));
    for (const std::string& t : {s->tokens.interstitial, s->tokens.rewardedShow, s->tokens.rewarded})
        EXPECT_THAT(t, testing::MatchesRegex("[a-z_]{9,12}"));
    // A desktop game ships with no ad network and, the project having no page, no page to rate it on.
    EXPECT_EQ(s->adNetwork, "none");
    EXPECT_EQ(s->webPage, "");
}

// The ad network the services install: none (the screens then offer no ad), or the test network,
// as the flag names it or, without one, as the settings file does.
TEST(LocalServices, TheAdNetworkIsTheFlagsOrElseTheSettingsFiles) {
    struct Case {
        const char* file;  // the settings file's adNetwork
        const char* flag;
        bool network;
    };
    // An empty flag leaves the choice to the file. The flags off and none differ: off still
    // installs the network, which then fills nothing, while none installs no network. A plain
    // setting such as fill=1 also selects the test network.
    const Case cases[] = {{"none", "", false},      {"test", "", true},     {"none", "test", true},
                          {"none", "off", true},    {"none", "fill=1", true}, {"test", "none", false}};
    for (const Case& c : cases) {
        std::string why;
        // Loaded again for each case, because the case overwrites fields of it.
        auto settings = LoadServiceSettings(&why);
        ASSERT_TRUE(settings) << why;
        settings->adNetwork = c.file;
        settings->webPage = "https://page.test/";
        LocalServicesOptions o;
        o.ads = c.flag;
        o.manualClock = true;
        {
            // Starting installs the service set that Services::Get returns, and leaving the inner
            // scope clears it. The check after the scope depends on that order.
            auto services = LocalServices::Start(*settings, o, &why);
            ASSERT_TRUE(services) << why;
            const ServiceSet& set = Services::Get();
            EXPECT_EQ(set.adNetwork, c.network) << c.file << " " << c.flag;
            // The same object serves as mediation and app-open service, so both pointers are
            // compared with it.
            EXPECT_EQ(set.mediation == &services->network(), c.network) << c.file << " " << c.flag;
            EXPECT_EQ(set.appOpen == &services->network(), c.network) << c.file << " " << c.flag;
            EXPECT_EQ(set.webPage, "https://page.test/");
        }
        EXPECT_TRUE(Services::Get().adNetwork) << "cleared: the services' own default";
    }
    // No value means the flag is accepted; otherwise the result carries something for the caller
    // to act on.
    EXPECT_EQ(CheckServiceFlags("none", ""), std::nullopt);
    EXPECT_EQ(CheckServiceFlags("test", ""), std::nullopt);
    EXPECT_NE(CheckServiceFlags("nothing", ""), std::nullopt);
}

TEST(ServiceSettings, AFaultyFileSaysWhatIsWrong) {
    // Has no outer braces, so each case can add a section before closing the object. These two
    // sections are enough on their own, as the first case shows.
    const std::string good = R"("mediation": {"sdkKey": "k", "interstitialAdUnitId": "i", "rewardedAdUnitId": "r",
        "bannerAdUnitId": "b", "appOpenAdUnitId": "a"},
        "attribution": {"levelStartToken": "1", "levelWinToken": "2", "levelLoseToken": "3", "interstitialToken": "4",
        "rewardedShowToken": "5", "rewardedToken": "6", "adRevenueSource": "s"})";
    struct Case {
        std::string text;
        const char* why;  // empty: reads
    };
    const Case cases[] = {
        {"{" + good + "}", ""},
        {"{" + good + R"(, "testNetwork": {"fill": 0.5, "revenue": {"banner": 0.001}, "seed": 7})" + "}", ""},
        {"not json", "not valid JSON"},
        {"[1]", "not a JSON object"},
        {R"({"attribution": {}})", "\"mediation\" is missing"},
        {R"({"mediation": {"sdkKey": 5}})", "\"mediation.sdkKey\" must be a non-empty string"},
        {"{" + good + R"(, "testNetwork": {"fill": 2})" + "}", "\"testNetwork.fill\" = 2 is out of range"},
        {"{" + good + R"(, "testNetwork": {"delay": "slow"})" + "}", "\"testNetwork.delay\" is not a number"},
        {"{" + good + R"(, "testNetwork": {"length": 0})" + "}", "\"testNetwork.length\" = 0 is out of range"},
        {"{" + good + R"(, "testNetwork": {"seed": -1})" + "}", "\"testNetwork.seed\""},
        {"{" + good + R"(, "testNetwork": {"revenue": 3})" + "}", "\"testNetwork.revenue\" is not an object"},
        {"{" + good + R"(, "remoteConfig": {"timeout": 0})" + "}", "\"remoteConfig.timeout\""},
        {"{" + good + R"(, "adNetwork": "test", "webPage": "https://page.test/gulliver")" + "}", ""},
        {"{" + good + R"(, "adNetwork": "none", "webPage": "")" + "}", ""},
        {"{" + good + R"(, "adNetwork": "max")" + "}", "\"adNetwork\" must be \"none\" or \"test\""},
        {"{" + good + R"(, "adNetwork": true)" + "}", "\"adNetwork\" must be"},
        {"{" + good + R"(, "webPage": "market://details?id=x")" + "}", "\"webPage\" must be an https:// address"},
        {"{" + good + R"(, "webPage": "http://page.test/")" + "}", "\"webPage\" must be an https:// address"},
        {"{" + good + R"(, "webPage": "https://")" + "}", "\"webPage\""},
        {"{" + good + R"(, "webPage": "https://page.test/a b")" + "}", "\"webPage\""},
        {"{" + good + R"(, "webPage": 5)" + "}", "\"webPage\""},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto s = ParseServiceSettings(c.text, &why);
        // An empty reason marks text that must read. For the rest a fragment of the message is
        // enough, so its wording may change around the quoted key.
        if (!*c.why) {
            EXPECT_TRUE(s) << c.text << ": " << why;
        } else {
            EXPECT_FALSE(s) << c.text;
            EXPECT_THAT(why, testing::HasSubstr(c.why)) << c.text;
        }
    }
}

}  // namespace
}  // namespace gvtest
