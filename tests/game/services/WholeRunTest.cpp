// Whole headless runs of the simulator on the local services: from the loading scene into
// play, with ads on screen and the JSON-lines files written as a player plays.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/sim/Sim.h"
#include "engine/core/Engine.h"
#include "game/screens/UIController.h"
#include "game/services/AdsController.h"
#include "game/services/local/LocalAnalytics.h"
#include "game/widgets/JustButton.h"
#include "tests/game/services/TempFolder.h"

namespace gvtest {
namespace {

using namespace gulliver;
using namespace gulliver::sim;
using nlohmann::json;

// Blank or malformed lines are not skipped: json::parse throws on them and the test fails. A file
// that is missing gives an empty vector, since the first getline already fails.
std::vector<json> ReadJsonLines(const std::filesystem::path& p) {
    std::vector<json> out;
    std::ifstream in(p);
    for (std::string l; std::getline(in, l);) out.push_back(json::parse(l));
    return out;
}

// Keeps the report's order and writes each event as "what @placement", or the bare "what" when
// there is no placement. Matching the result with ElementsAre therefore checks order, count and
// placement in one go.
std::vector<std::string> AdLines(const SimReport& r, const std::string& kind) {
    std::vector<std::string> out;
    for (const AdEvent& a : r.ads)
        if (a.kind == kind) out.push_back(a.what + (a.placement.empty() ? "" : " @" + a.placement));
    return out;
}

// The first match in report order, whatever its placement. The pointer goes into r.ads, so the
// report must be held in a variable that outlives it; null when there is no such event, which
// callers check before reading through it.
const AdEvent* Find(const SimReport& r, const std::string& kind, const std::string& what) {
    for (const AdEvent& a : r.ads)
        if (a.kind == kind && a.what == what) return &a;
    return nullptr;
}

// Everything else stays at the defaults of SimOptions, so a test sets only the options it is
// about.
SimOptions Level1() {
    SimOptions o;
    o.level = 1;
    o.levelGiven = true;
    return o;
}

// Returns a value, so it can't use ASSERT. A failed run is noted and yields an empty report, which
// is why callers check the number of scenes with ASSERT before they index into it.
SimReport Play(const SimOptions& o, const FrameHook& hook = {}) {
    SimOutcome out = RunSim(o, hook);
    EXPECT_EQ(out.exitCode, 0) << out.error;
    return out.report.value_or(SimReport{});
}

TEST(WholeRun, FromTheLoadingSceneIntoPlayWithAnAppOpenAdARewardedAdAndTheFilesFilled) {
    TempFolder data;
    SimOptions o = Level1();
    o.fromStart = true;
    o.ads = "fill=1,delay=0.5,length=2";
    // The files are read back below while `data` is still in scope; its folder goes away with it
    // at the end of the test.
    o.dataDir = data.path.string();
    bool asked = false;
    // A list rather than a flag, so that a callback called twice, or not at all, shows up as a
    // wrong length.
    std::vector<bool> completions;
    const SimReport r = Play(o, [&](engine::Engine&, double t) {
        // The hook is called again and again with a growing t. `asked` lets just the first call at
        // 3 or later through, so the run asks for one rewarded ad.
        if (asked || t < 3) return;
        asked = true;
        AdsController::instance->ShowRewardedVideo([&](bool ok) { completions.push_back(ok); }, {},
                                                   std::string("ShopWatchAd"));
    });

    // The loading scene first; the play scene once the first ad is in and 2 s of game time have
    // passed, the app-open ad's 2 s on screen standing still in between.
    ASSERT_EQ(r.scenes.size(), 2u);
    EXPECT_EQ(r.scenes[0].name, "Loading");
    EXPECT_EQ(r.scenes[0].at, 0);
    EXPECT_EQ(r.scenes[1].name, "GamePlay");
    // 2 s of game time and 2 s under the ad make about 4. The 0.5 s load delay runs within the
    // game time and is not added to it: a sum of 4.5 would miss the upper bound.
    EXPECT_GT(r.scenes[1].at, 3.9);
    EXPECT_LT(r.scenes[1].at, 4.3);
    const AdEvent* aoaShown = Find(r, "app-open", "shown");
    const AdEvent* aoaClosed = Find(r, "app-open", "closed");
    ASSERT_TRUE(aoaShown && aoaClosed);
    EXPECT_LT(aoaShown->t, r.scenes[1].at) << "over the loading scene";
    EXPECT_NEAR(aoaClosed->t - aoaShown->t, 2, 0.1);
    // Asked for by the loading scene before any had loaded: shown at its first load, not before.
    EXPECT_THAT(AdLines(r, "banner"), testing::ElementsAre("requested @Banner", "loaded @Banner", "shown @Banner"));
    // The full list, with no "shown" in it: an interstitial is loaded and kept, but this run never
    // puts it on screen.
    EXPECT_THAT(AdLines(r, "interstitial"), testing::ElementsAre("requested", "loaded"));

    // The rewarded ad: shown, its reward at the end of its countdown, closed; the run the same
    // in game seconds as one without it, the game having stood still under the ad.
    EXPECT_THAT(AdLines(r, "rewarded"), testing::ElementsAre("requested", "loaded", "shown @ShopWatchAd",
                                                             "reward @ShopWatchAd", "closed @ShopWatchAd", "requested",
                                                             "loaded"));
    EXPECT_EQ(completions, std::vector<bool>{true});
    SimOptions plain = Level1();
    const SimReport without = Play(plain);
    EXPECT_EQ(r.result, "win");
    // Compared exactly, not within a tolerance, so that even a small shift caused by the ad or the
    // loading scene fails.
    EXPECT_EQ(r.endTime, without.endTime);
    EXPECT_EQ(r.startTime, without.startTime);
    EXPECT_EQ(r.userDiamond, without.userDiamond);

    // What reached the files.
    const auto analytics = ReadJsonLines(data.path / kAnalyticsFile);
    const auto attribution = ReadJsonLines(data.path / kAttributionFile);
    std::vector<std::string> names, tokens;
    for (const auto& l : analytics) names.push_back(l["kind"].get<std::string>() + " " + l["name"].get<std::string>());
    for (const auto& l : attribution) tokens.push_back(l["kind"].get<std::string>() + " " + l["name"].get<std::string>());
    // A superset match: other lines may stand in the file, and in any order. It also makes sure
    // that the loop below finds an rv_show line to check.
    EXPECT_THAT(names, testing::IsSupersetOf({"user_property days_playing", "event rv_show", "event rewarded_video_show"}));
    for (const auto& l : analytics)
        if (l["name"] == "rv_show") {
            EXPECT_EQ(l["parameters"]["level"], 1);
            EXPECT_EQ(l["parameters"]["placement"], "ShopWatchAd");
        }
    EXPECT_THAT(tokens, testing::IsSupersetOf({"event rv_show_ad", "event rv_rewarded", "ad_revenue test_mediation"}));
    // Revenue lines of other placements are passed over, so the count is that of the one ad asked
    // for in the hook.
    int rewardedRevenue = 0;
    for (const auto& l : attribution)
        if (l["kind"] == "ad_revenue" && l["parameters"]["placement"] == "ShopWatchAd") {
            ++rewardedRevenue;
            EXPECT_EQ(l["parameters"]["network"], "Test Network");
            EXPECT_GT(l["parameters"]["revenue"].get<double>(), 0);
        }
    EXPECT_EQ(rewardedRevenue, 1);
}

TEST(WholeRun, AdsOffNeverFillAndTheLoadingSceneWaitsItsTenSeconds) {
    SimOptions o = Level1();
    o.fromStart = true;
    const SimReport r = Play(o);
    ASSERT_EQ(r.scenes.size(), 2u);
    EXPECT_NEAR(r.scenes[1].at, 10, 0.05);
    EXPECT_EQ(Find(r, "app-open", "shown"), nullptr);
    int aoaFailures = 0;
    // The comparison adds 1 or 0 for each event, over the whole report and not just the part
    // before the play scene.
    for (const AdEvent& a : r.ads) aoaFailures += a.kind == "app-open" && a.what == "load failed";
    EXPECT_EQ(aoaFailures, 3);
    EXPECT_EQ(r.result, "win");
    const SimReport plain = Play(Level1());
    EXPECT_EQ(r.endTime, plain.endTime) << "event times count from the play scene's start";
    // Without fromStart the run has no loading scene, and play is the first and only entry.
    ASSERT_EQ(plain.scenes.size(), 1u);
    EXPECT_EQ(plain.scenes[0].name, "GamePlay");
}

// A desktop start with no ad network: the loading scene hands over as soon as its own loading is
// done, no ad of any kind is asked for or shown, and the home screen has no cheat button unless
// the developer asks for it.
TEST(WholeRun, WithNoAdNetworkTheLoadingSceneLeavesAtOnceAndNoAdComes) {
    for (const bool cheats : {false, true}) {
        SimOptions o = Level1();
        o.fromStart = true;
        o.ads = "none";
        o.cheats = cheats;
        // Empty until the button has been looked at. The comparison at the end then fails if it
        // never was, so the case without cheats can't pass just because no button was found.
        std::optional<bool> cheatShown;
        const SimReport r = Play(o, [&](engine::Engine&, double t) {
            UIController* ui = UIController::instance.get();
            // Looked at once, after 0.1 s, by which time the play scene must have come according
            // to the bound below. activeInHierarchy also counts a parent that is switched off.
            if (!cheatShown && t > 0.1 && ui && ui->btnCheat) cheatShown = ui->btnCheat->gameObject().activeInHierarchy();
        });
        ASSERT_EQ(r.scenes.size(), 2u);
        EXPECT_EQ(r.scenes[1].name, "GamePlay");
        EXPECT_LT(r.scenes[1].at, 0.1) << "no first ad to wait for";
        EXPECT_TRUE(r.ads.empty()) << (r.ads.empty() ? "" : r.ads[0].kind + " " + r.ads[0].what);
        EXPECT_EQ(r.result, "win");
        EXPECT_EQ(cheatShown, std::optional<bool>(cheats));
    }
}

TEST(WholeRun, WithoutFromStartTheServicesStillStartAndTheBannerIsAsked) {
    const SimReport r = Play(Level1());
    // Ads off: the banner is requested and, never loaded, never reported shown.
    EXPECT_THAT(AdLines(r, "banner"), testing::ElementsAre("requested @Banner"));
    const AdEvent* fallback = Find(r, "interstitial", "requested");
    ASSERT_TRUE(fallback);
    EXPECT_NEAR(fallback->t, 10, 0.05) << "the ten-second fallback";
    EXPECT_EQ(r.pacing.interDelay, 10);
}

TEST(WholeRun, ARemoteConfigurationChangesThePacingInTheReport) {
    TempFolder f;
    SimOptions o = Level1();
    // The file has to exist for the whole run, so `f` is declared before it and lives to the end
    // of the test.
    o.remoteConfig = f.Write("rc.json", R"({"cf_inter_time_delay_inter": 30, "cf_inter_level_show": 3})").string();
    const SimReport r = Play(o);
    EXPECT_EQ(r.pacing.interLevelShow, 3);
    EXPECT_EQ(r.pacing.interDelay, 30);
    // Not named in the file, so it keeps its built-in value while the two named ones change.
    EXPECT_EQ(r.pacing.appOpenDelay, 1);
    const json j = json::parse(ReportJson(r));
    EXPECT_EQ(j["pacing"]["cf_inter_time_delay_inter"], 30.0);
    // A static member, shared by all runs in this process: a value of 30 left behind would change
    // the pacing of later tests.
    EXPECT_EQ(AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL, 10.0) << "the next run starts from the built-in value";
}

TEST(WholeRun, TheSameArgumentsGiveTheSameAdsEveryTime) {
    SimOptions o = Level1();
    o.fromStart = true;
    // With a fill of 0.5 a load may succeed or fail, so equal reports show that these outcomes
    // repeat as well. Both runs share one process, so state left over from the first would show in
    // the second.
    o.ads = "fill=0.5,delay=0.7,length=1";
    const std::string a = ReportJson(Play(o)), b = ReportJson(Play(o));
    EXPECT_EQ(a, b);
}

TEST(WholeRun, TheReportEndsWithAdsPacingAndScenes) {
    // ordered_json keeps the keys as they stand in the text; plain json would sort them by name
    // and hide the real order.
    const auto j = nlohmann::ordered_json::parse(ReportJson(Play(Level1())));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // Guards the `end() - 3` below, which would reach before the start of a shorter list.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(keys.end() - 3, keys.end()), testing::ElementsAre("ads", "pacing", "scenes"));
    // Points into `j`, which therefore has to be a named variable. The first banner entry is
    // taken, the request, and it carries no result field.
    const nlohmann::ordered_json* banner = nullptr;
    for (const auto& a : j["ads"])
        if (!banner && a["kind"] == "banner") banner = &a;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ((*banner)["placement"], "Banner");
    EXPECT_FALSE(banner->contains("result"));
    for (const auto& a : j["ads"]) {
        if (a["what"] == "load failed") {
            EXPECT_EQ(a["result"], "No fill");
        }
    }
}

TEST(WholeRun, BadServiceFlagsExitTwoWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        const char* why;
    };
    TempFolder f;
    // The brace, 9000 spaces and the brace make the 9002 bytes named in the message below. These
    // strings are named variables because the cases keep only their c_str() pointers.
    const std::string fifo = (f.path / "fifo").string(), big = f.Write("big.json", "{" + std::string(9000, ' ') + "}").string(),
                      folder = f.path.string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Case cases[] = {
        {{"gulliver-sim", "--ads", "fill=2"}, "--ads: fill 2 is not between 0 and 1"},
        {{"gulliver-sim", "--ads", "on"}, "--ads:"},
        {{"gulliver-sim", "--remote-config", "https://example.test/rc"}, "--remote-config:"},
        {{"gulliver-sim", "--remote-config", "http://example.test:http/rc"}, "has no port from 1 to 65535"},
        // Refused before the run starts: the fetch would wait on a FIFO for ever and read a device without end.
        {{"gulliver-sim", "--remote-config", fifo.c_str()}, "fifo is not a regular file; give a JSON file of at most 8192 bytes"},
        {{"gulliver-sim", "--remote-config", "/dev/zero"}, "/dev/zero is not a regular file"},
        {{"gulliver-sim", "--remote-config", folder.c_str()}, "is a folder"},
        {{"gulliver-sim", "--remote-config", big.c_str()}, "is 9002 bytes; at most 8192 are allowed"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from an earlier one can't satisfy the check.
        std::string out, err;
        EXPECT_EQ(SimMain(static_cast<int>(c.args.size()), c.args.data(), &out, &err), 2);
        EXPECT_THAT(err, testing::HasSubstr(c.why));
    }
    std::string out, err;
    // The counterpart: well-formed flags exit with 0, so the 2 above comes from the bad values.
    // The 6 passed below is the length of this array and must change with it.
    const char* ok[] = {"gulliver-sim", "--ads", "fill=1,delay=0", "--from-start", "--max-seconds", "1"};
    EXPECT_EQ(SimMain(6, ok, &out, &err), 0) << err;
}

}  // namespace
}  // namespace gvtest
