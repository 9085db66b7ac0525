// The remote configuration through the local service: sources that give the pacing values and
// every way a fetch fails (the built-in values stay, with one log line saying why).
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sys/stat.h>

#include <future>
#include <thread>

#include "game/services/FirebaseRemoteConfig.h"
#include "game/services/local/LocalRemoteConfig.h"
#include "tests/game/services/FakeServices.h"
#include "tests/game/services/ScriptedServer.h"
#include "tests/game/services/TempFolder.h"

namespace gvtest {
namespace {

// Feeds the ads facade from a LocalRemoteConfig whose source is a file, a loopback server or a bad
// address, then checks the three pacing values and the number of warnings. Fetch in the fixture
// drives the whole chain from parsing the source to activation, and TearDown takes it apart again.
// The built-in pacing of 2, 10 and 1 is the yardstick: a failed fetch or a refused value must
// leave it standing. The last two tests call the source parser and the value conversions directly,
// without the engine.
constexpr double kTimeout = 0.3;  // seconds a fetch may take here

// A server that takes the connection and never says a word: the kernel accepts into the
// listening socket's backlog and nobody reads.
class SilentServer {
public:
    // The port is left 0 in the zeroed address, so the kernel picks a free one and getsockname
    // reads it back. Test runs side by side therefore do not fight over a fixed port.
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        // From here on clients can connect although accept is never called, so a fetch gets past
        // connecting and hangs in waiting for the answer.
        EXPECT_EQ(listen(fd_, 4), 0);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Owns the remote configuration, while the service set only borrows a raw pointer to it; Fetch and
// TearDown keep the two in step. The log capture is a member, so it is in place before a test
// starts its fetch.
class RemoteConfigTest : public AdsFixture {
protected:
    // Starts the facade and analytics on a remote configuration from `source`, passes the
    // dependency check and runs the fetch to its end.
    void Fetch(const std::string& source) {
        std::string why;
        auto parsed = ParseRemoteSource(source, &why);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
        // own checks.
        ASSERT_TRUE(parsed) << why;
        remote = std::make_unique<LocalRemoteConfig>(*parsed, kTimeout);
        // The pointer goes into the set and the set is installed before StartAds, so that the
        // facade starts on this configuration.
        set.remoteConfig = remote.get();
        Services::Install(set);
        StartAds();
        analytics.dependencyAnswer(DependencyStatus::Available);
        Step();  // the defaults are in: the fetch starts
        // Waits for the fetch to end outside the frame loop; its result reaches the facade only
        // with the steps that follow.
        remote->Settle();
        Step(3);  // the fetch's answer, the activation
    }
    // The order matters: the engine goes first because the facade on it uses the configuration,
    // then the pointer leaves the installed set, and only then is the object destroyed. Any other
    // order would leave somebody holding a dangling pointer.
    void TearDown() override {
        engine_.reset();
        set.remoteConfig = nullptr;
        Services::Install(set);
        remote.reset();
    }
    // The arguments are the level count, the seconds between interstitials and the seconds for the
    // app-open ad, so the built-in state reads 2, 10, 1.
    void ExpectPacing(int level, double delay, double aoa) {
        EXPECT_EQ(AdsController::VALUE_CONFIG_INTER_LEVEL_SHOW, level);
        EXPECT_DOUBLE_EQ(AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL, delay);
        EXPECT_DOUBLE_EQ(AdsController::TIME_AOA_SHOWINTERTITIAL, aoa);
    }
    int Warnings() const {
        int n = 0;
        // Filters on level and text, so warnings from other parts of the game do not disturb the
        // count.
        for (const auto& e : log.entries())
            if (e.level >= engine::Log::Level::Warn && e.text.find("Remote configuration") != std::string::npos) ++n;
        return n;
    }

    TempFolder folder;
    std::unique_ptr<LocalRemoteConfig> remote;
    engine::Log::Capture log;
};

TEST_F(RemoteConfigTest, ADelayOfThirtyClosesTheGateForThirtySecondsAfterEachInterstitial) {
    Fetch(folder.Write("rc.json", R"({"cf_inter_time_delay_inter": 30})").string());
    // Only the delay was in the file; the other two keep their defaults.
    ExpectPacing(2, 30, 1);
    InitMediation();
    mediation.interReady = true;
    ads->ShowInterAd(nullptr, std::string("ShopBack"));
    // An ad is ready again, so nothing but the delay can hold the gate shut. The checks at 29 s
    // and 30.1 s lie on either side of the 30.
    mediation.interReady = true;
    StepSeconds(29);
    EXPECT_FALSE(ads->IsInterAdAvailable("ShopBack"));
    StepSeconds(1.1);
    EXPECT_TRUE(ads->IsInterAdAvailable("ShopBack"));
}

TEST_F(RemoteConfigTest, AServerWithoutTheKeysGivesTheInAppDefaults) {
    ScriptedServer server(Answer(200, R"({"some_other_key": 4})"));
    AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 99;  // shows that the values are written
    Fetch(server.url());
    // The 99 has become 10: an answer without the keys counts as a good fetch that writes the
    // defaults, hence no warning.
    ExpectPacing(2, 10, 1);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(RemoteConfigTest, AServerGivesAllThree) {
    ScriptedServer server(Answer(200, R"({"cf_inter_level_show": 5, "cf_inter_time_delay_inter": 2.5, "cf_aoa_time_delay_inter": 4})"));
    Fetch(server.url());
    ExpectPacing(5, 2.5, 4);
    EXPECT_EQ(Warnings(), 0);
    // The Host header carries the port as well, which is needed when the port is not 80.
    EXPECT_THAT(server.requests().at(0), testing::StartsWith("GET /config HTTP/1.1\r\nHost: 127.0.0.1:"));
}

struct FailedFetch {
    const char* name;
    // A function rather than a string, because the fixture's folder exists only while a test runs
    // and the files must be made in it then.
    std::string (*source)(const TempFolder&);
    const char* why;  // in the one warning; empty: no warning (no source is the normal case)
};

class FailedFetchTest : public RemoteConfigTest, public testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedFetchTest, KeepsTheBuiltInValuesAndSaysWhyOnce) {
    const FailedFetch& c = GetParam();
    Fetch(c.source(folder));
    ExpectPacing(2, 10, 1);
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Failure);
    // An empty source still ends with the status Failure, but without a warning; the other cases
    // give one.
    EXPECT_EQ(Warnings(), std::string(c.why).empty() ? 0 : 1);
    if (*c.why) {
        EXPECT_TRUE(log.Contains(c.why)) << testing::PrintToString(log.lines());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, FailedFetchTest,
    testing::Values(
        FailedFetch{"NoSource", [](const TempFolder&) { return std::string(); }, ""},
        FailedFetch{"MissingFile", [](const TempFolder& f) { return (f.path / "absent.json").string(); }, "cannot read"},
        FailedFetch{"MalformedJson",
                    [](const TempFolder& f) { return f.Write("bad.json", "{\"cf_inter_time_delay_inter\": 3").string(); },
                    "is not a JSON object"},
        FailedFetch{"NotAnObject", [](const TempFolder& f) { return f.Write("list.json", "[30]").string(); },
                    "is not a JSON object"},
        // A number beyond a double's range is no JSON the parser takes: the whole text is refused.
        FailedFetch{"AnInfiniteNumber",
                    [](const TempFolder& f) { return f.Write("inf.json", R"({"cf_inter_time_delay_inter": 1e999})").string(); },
                    "is not a JSON object"},
        FailedFetch{"TooBigAFile",
                    [](const TempFolder& f) {
                        // The spaces before the closing brace keep the text valid JSON, so at a
                        // little over 10000 bytes only its size can get it refused. Were it read,
                        // the delay would be 30.
                        return f.Write("big.json", R"({"cf_inter_time_delay_inter": 30)" + std::string(10000, ' ') + "}").string();
                    },
                    "bytes; at most 8192 are allowed"},
        FailedFetch{"AFifo",
                    [](const TempFolder& f) {
                        // Opening a fifo for reading normally blocks until a writer comes, and
                        // none does here. A reader that did not look at the kind of file would
                        // hang the test.
                        const auto p = f.path / "fifo";
                        ::mkfifo(p.c_str(), 0600);
                        return p.string();
                    },
                    "is not a regular file"},
        FailedFetch{"ADevice", [](const TempFolder&) { return std::string("/dev/zero"); }, "is not a regular file"},
        FailedFetch{"UnreachableServer", [](const TempFolder&) { return std::string("http://127.0.0.1:1/config"); },
                    "http://127.0.0.1:1/config"}),
    [](const testing::TestParamInfo<FailedFetch>& i) { return i.param.name; });

TEST_F(RemoteConfigTest, AServerThatNeverAnswersTimesOut) {
    SilentServer server;
    // The steady clock, so that a change of the system time cannot spoil the measurement.
    const auto before = std::chrono::steady_clock::now();
    Fetch(server.url());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    ExpectPacing(2, 10, 1);
    EXPECT_EQ(Warnings(), 1);
    // Ten times 0.3 s leaves 3 s for a slow machine and still catches a wait that the timeout does
    // not end.
    EXPECT_LT(took, 10 * kTimeout) << "the timeout ends the wait";
}

TEST_F(RemoteConfigTest, AServerAnsweringAnErrorStatusIsAFailedFetch) {
    ScriptedServer server(Answer(503, "busy"));
    Fetch(server.url());
    ExpectPacing(2, 10, 1);
    // The status decides before the body is looked at: the complaint is about 503, not about
    // "busy" being no JSON.
    EXPECT_TRUE(log.Contains("answered HTTP 503"));
}

// Hostile servers. Each script gives up by itself after a bound far beyond the fetch's deadline
// (a hang guard); a client that ends the exchange itself hangs up before the script is done.
using Conn = ScriptedServer::Conn;
// Has no blank line at the end, so each script can add headers and close the head itself.
const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
// A good value that differs from the built-in 10: if a client took it from a bad answer,
// ExpectPacing would see 30.
const std::string kThirty = R"({"cf_inter_time_delay_inter": 30})";

// Sends one byte every 20 ms, starting over at the end of the text, for at most 500 bytes or about
// 10 s. Each byte comes well within 0.3 s, so a timeout per read would never fire; only a deadline
// over the whole exchange ends it. The text must not be empty, as its size is the divisor.
void Drip(Conn& c, std::string_view bytes) {
    for (int i = 0; i < 500 && c.Send(bytes.substr(i % bytes.size(), 1)); ++i)
        if (!c.Pause(0.02)) return;
}
// Sends the head once and then the unit over and over until the total is reached, 32 MiB by
// default, or a send fails because the client has gone. The unit must not be empty, or the count
// would never grow.
void Flood(Conn& c, const std::string& head, const std::string& unit, std::size_t totalBytes = 32u << 20) {
    if (!c.Send(head)) return;
    for (std::size_t sent = 0; sent < totalBytes && c.Send(unit); sent += unit.size()) {
    }
}

struct Hostile {
    const char* name;
    // Gets the connection and the text of the request; it runs on the server's side while the
    // fetch is under way.
    ScriptedServer::Script script;
    const char* why;     // in the one warning
    bool clientHangsUp;  // the client ends the exchange while the server would go on
};

class HostileServerTest : public RemoteConfigTest, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileServerTest, KeepsTheBuiltInValuesAndHangsUp) {
    const Hostile& c = GetParam();
    // The server must be up before the fetch, as its address holds the port it was given.
    ScriptedServer server(c.script);
    Fetch(server.url());
    ExpectPacing(2, 10, 1);
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains(c.why)) << testing::PrintToString(log.lines());
    if (c.clientHangsUp) {
        // Checked only where the script would go on sending. In the other cases the server
        // finishes by itself, so who left first says nothing about the client.
        EXPECT_THAT(server.ClientsLeftFirst(1), testing::ElementsAre(true)) << "the server ran out before the client gave up";
    }
    // Also shows that a failed fetch is not tried again within these steps.
    EXPECT_EQ(server.requests().size(), 1u) << "one request, no redirect followed";
}

std::string Gzipped30() {  // gzip of kThirty
    const unsigned char z[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xab, 0x56, 0x4a, 0x4e, 0x8b, 0xcf, 0xcc,
                               0x2b, 0x49, 0x2d, 0x8a, 0x2f, 0xc9, 0xcc, 0x4d, 0x8d, 0x4f, 0x49, 0xcd, 0x49, 0xac, 0x84, 0x08, 0x28,
                               0x59, 0x29, 0x18, 0x1b, 0xd4, 0x02, 0x00, 0x6f, 0x45, 0x90, 0xd7, 0x21, 0x00, 0x00, 0x00};
    // The length is passed because the data holds zero bytes, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(z), sizeof z);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, HostileServerTest,
    testing::Values(
        Hostile{"DripsTheHead", [](Conn& c, const std::string&) { Drip(c, kOk + "X-Slow: " + std::string(1000, 'a')); },
                "no whole answer within 0.3 s", true},
        Hostile{"DripsTheBody",
                [](Conn& c, const std::string&) {
                    // 5000 is under the limit of 8192, so size does not end this one. The whole
                    // JSON object may come before the deadline, but the promised length does not,
                    // and a part must not be taken.
                    if (c.Send(kOk + "Content-Length: 5000\r\n\r\n")) Drip(c, kThirty + std::string(5000, ' '));
                },
                "no whole answer within 0.3 s", true},
        Hostile{"SendsAnEndlessChunkedBody",
                [](Conn& c, const std::string&) {
                    // Each chunk is hex 400, that is 1024 bytes, and the closing empty chunk never
                    // comes. No length is announced, so the client has to count: eight chunks make
                    // exactly 8192 and the ninth goes over.
                    Flood(c, kOk + "Transfer-Encoding: chunked\r\n\r\n", "400\r\n" + std::string(1024, ' ') + "\r\n");
                },
                "at most 8192 are taken", true},
        Hostile{"SendsAGzippedBody",
                [](Conn& c, const std::string&) {
                    const std::string z = Gzipped30();
                    // The length is right and far below the limit, so the encoding header alone is
                    // the reason for refusing.
                    c.Send(kOk + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(z.size()) + "\r\n\r\n" + z);
                },
                "the body is compressed (gzip)", false},
        Hostile{"SendsContinueForEver",
                [](Conn& c, const std::string&) { Flood(c, "", "HTTP/1.1 100 Continue\r\n\r\n"); },
                "more than 4 interim (1xx) answers", true},
        Hostile{"SendsEndlessHeaders",
                [](Conn& c, const std::string&) { Flood(c, kOk, "X-Pad: " + std::string(100, 'a') + "\r\n"); },
                "headers are over 8192 bytes", true},
        Hostile{"SendsAHeaderLineWithoutEnd", [](Conn& c, const std::string&) { Flood(c, kOk + "X-Pad: ", std::string(1024, 'a')); },
                "headers are over 8192 bytes", true},
        Hostile{"SaysABodyIsBiggerThanTheCap",
                [](Conn& c, const std::string&) { Flood(c, kOk + "Content-Length: 10000000\r\n\r\n" + kThirty, std::string(1024, ' '), 10000000); },
                "the body is 10000000 bytes; at most 8192 are taken", true},
        Hostile{"SendsABodyUntilItClosesBeyondTheCap",
                [](Conn& c, const std::string&) { Flood(c, kOk + "Connection: close\r\n\r\n" + kThirty, std::string(1024, ' ')); },
                "at most 8192 are taken", true},
        Hostile{"RedirectsElsewhere",
                [](Conn& c, const std::string& request) {
                    // The target lies on the same server and would answer properly. A client that
                    // followed would show it twice, by a delay of 30 and by a second request.
                    if (request.starts_with("GET /config ")) c.Send("HTTP/1.1 302 Found\r\nLocation: /good\r\nContent-Length: 0\r\n\r\n");
                    else c.Send(kOk + "Content-Length: " + std::to_string(kThirty.size()) + "\r\n\r\n" + kThirty);
                },
                "answered HTTP 302 (a redirect: redirects are not followed)", false},
        Hostile{"ClosesHalfWayThroughTheBody",
                [](Conn& c, const std::string&) { c.Send(kOk + "Content-Length: 100\r\n\r\n" + kThirty); },
                "the connection closed before the whole answer came", false},
        Hostile{"AnswersSomethingElse", [](Conn& c, const std::string&) { c.Send("SSH-2.0-OpenSSH_9.2\r\n"); },
                "not an HTTP/1 answer", false}),
    [](const testing::TestParamInfo<Hostile>& i) { return i.param.name; });

TEST_F(RemoteConfigTest, AHostNameIsLookedUpAndEachAddressTried) {
    // localhost may come first as ::1, where nobody listens: the next address is tried.
    ScriptedServer server(Answer(200, kThirty));
    Fetch("http://localhost:" + std::to_string(server.port()) + "/config");
    ExpectPacing(2, 30, 1);
    // The header keeps the name from the address, not the numeric address that was finally
    // reached.
    EXPECT_THAT(server.requests().at(0), testing::HasSubstr("\r\nHost: localhost:"));
}

TEST_F(RemoteConfigTest, QuittingDoesNotWaitForAFetchInFlight) {
    // The drip goes on for about 10 s, long enough to tell a client that hangs up from one that
    // waits for the end.
    ScriptedServer server([](Conn& c, const std::string&) { Drip(c, kOk + "X-Slow: " + std::string(1000, 'a')); });
    std::string why;
    // With a deadline of 600 s the timeout cannot be what ends this fetch. It is started directly,
    // without the facade.
    remote = std::make_unique<LocalRemoteConfig>(*ParseRemoteSource(server.url(), &why), 600);
    remote->FetchAsync(std::chrono::seconds(0), [](TaskState) {});
    // The fetch must have reached the server, or the reset could come before there was anything to
    // break off.
    ASSERT_TRUE(server.WaitForRequests(1));
    remote.reset();  // as the programs quit: the fetch is under way, its deadline far off
    EXPECT_THAT(server.ClientsLeftFirst(1), testing::ElementsAre(true)) << "quitting waited for the server to give up";
}

// Values a server may send for a key, and what the facade takes from each.
struct Values {
    const char* name;
    const char* json;
    int level;
    double delay, aoa;
    int refused;  // warnings: one per key refused
};

class RemoteValuesTest : public RemoteConfigTest, public testing::WithParamInterface<Values> {};

TEST_P(RemoteValuesTest, OnlyNumbersOfTheKeysKindAndRangeAreTaken) {
    const Values& c = GetParam();
    AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 99;  // shows that a refused value writes the default
    Fetch(folder.Write("rc.json", c.json).string());
    // A refused value does not spoil the fetch: it stays a success even when all three keys are
    // bad.
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Success);
    // Keys are judged one by one. With 3, "abc" and 4 the good ones are taken and the bad one
    // falls back, giving 3, 10, 4 and one warning.
    ExpectPacing(c.level, c.delay, c.aoa);
    EXPECT_EQ(Warnings(), c.refused) << testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RemoteValuesTest,
    testing::Values(Values{"WholeAndFractionalNumbers", R"({"cf_inter_level_show": 0, "cf_inter_time_delay_inter": 2.5, "cf_aoa_time_delay_inter": 3600})", 0, 2.5, 3600, 0},
                    Values{"AText", R"({"cf_inter_time_delay_inter": "abc"})", 2, 10, 1, 1},
                    Values{"ANumberAsText", R"({"cf_inter_time_delay_inter": "30"})", 2, 10, 1, 1},
                    Values{"AHexText", R"({"cf_inter_time_delay_inter": "0x10"})", 2, 10, 1, 1},
                    Values{"NanAsText", R"({"cf_inter_time_delay_inter": "nan"})", 2, 10, 1, 1},
                    Values{"InfinityAsText", R"({"cf_inter_time_delay_inter": "inf"})", 2, 10, 1, 1},
                    Values{"OverflowAsText", R"({"cf_inter_time_delay_inter": "1e999"})", 2, 10, 1, 1},
                    Values{"ABoolean", R"({"cf_inter_time_delay_inter": true})", 2, 10, 1, 1},
                    Values{"ANull", R"({"cf_inter_time_delay_inter": null})", 2, 10, 1, 1},
                    Values{"AnObject", R"({"cf_inter_time_delay_inter": {"v": 3}})", 2, 10, 1, 1},
                    Values{"AHugeDelay", R"({"cf_inter_time_delay_inter": 1e11})", 2, 10, 1, 1},
                    Values{"ANegativeDelay", R"({"cf_aoa_time_delay_inter": -5})", 2, 10, 1, 1},
                    Values{"AFractionalLevelCount", R"({"cf_inter_level_show": 2.5})", 2, 10, 1, 1},
                    Values{"ALevelCountWithAnExponent", R"({"cf_inter_level_show": 1e2})", 2, 10, 1, 1},
                    Values{"ALevelCountBeyond64Bits", R"({"cf_inter_level_show": 18446744073709551615})", 2, 10, 1, 1},
                    Values{"ANegativeLevelCount", R"({"cf_inter_level_show": -1})", 2, 10, 1, 1},
                    Values{"OneBadValueAmongGoodOnes",
                           R"({"cf_inter_level_show": 3, "cf_inter_time_delay_inter": "abc", "cf_aoa_time_delay_inter": 4})", 3, 10, 4, 1},
                    Values{"AllThreeBad", R"({"cf_inter_level_show": "x", "cf_inter_time_delay_inter": -1, "cf_aoa_time_delay_inter": false})", 2, 10, 1, 3}),
    [](const testing::TestParamInfo<Values>& i) { return i.param.name; });

TEST_F(RemoteConfigTest, AHugeDelayFromTheServerLeavesTheGateAsTheDefault) {
    // 1e11 is a valid JSON number, so the text passes the parser and the value is refused for its
    // range.
    Fetch(folder.Write("rc.json", R"({"cf_inter_time_delay_inter": 1e11})").string());
    InitMediation();
    mediation.interReady = true;
    ads->ShowInterAd(nullptr, std::string("ShopBack"));
    mediation.interReady = true;
    StepSeconds(5);
    // Shut after 5 s shows that the refused delay did not become 0; open after 10.1 s shows that
    // it was not taken as sent.
    EXPECT_FALSE(ads->IsInterAdAvailable("ShopBack")) << "the gate is shut for the built-in ten seconds";
    StepSeconds(5.1);
    EXPECT_TRUE(ads->IsInterAdAvailable("ShopBack"));
}

TEST(RemoteSource, AddressesAndFiles) {
    struct Case {
        const char* text;
        bool ok;
        // For refused texts this and the two fields after it are fillers that the loop does not
        // read.
        RemoteSource::Kind kind;
        // Keeps the scheme in front of host and port, and the brackets of an IPv6 address.
        const char* hostPort;
        const char* path;
    };
    const Case cases[] = {
        {"", true, RemoteSource::Kind::None, "", ""},
        {"rc.json", true, RemoteSource::Kind::File, "", "rc.json"},
        {"/etc/gulliver/rc.json", true, RemoteSource::Kind::File, "", "/etc/gulliver/rc.json"},
        {"http://example.test", true, RemoteSource::Kind::Http, "http://example.test", "/"},
        {"http://127.0.0.1:8080/rc?v=2", true, RemoteSource::Kind::Http, "http://127.0.0.1:8080", "/rc?v=2"},
        {"https://example.test/rc", false, {}, "", ""},
        {"ftp://example.test/rc", false, {}, "", ""},
        {"http:///rc", false, {}, "", ""},
        {"http://[::1]:8080/rc", true, RemoteSource::Kind::Http, "http://[::1]:8080", "/rc"},
        {"http://example.test?v=2#top", true, RemoteSource::Kind::Http, "http://example.test", "/?v=2"},
        {"http://example.test:0/rc", false, {}, "", ""},
        {"http://example.test:99999/rc", false, {}, "", ""},
        {"http://example.test:80x/rc", false, {}, "", ""},
    };
    for (const Case& c : cases) {
        std::string why;
        auto s = ParseRemoteSource(c.text, &why);
        // ASSERT, because the result is dereferenced below when the source is accepted.
        ASSERT_EQ(s.has_value(), c.ok) << c.text;
        if (!c.ok) {
            // The reason must quote the refused text, so that a log line shows which setting was
            // meant.
            EXPECT_THAT(why, testing::HasSubstr(c.text));
            continue;
        }
        EXPECT_EQ(s->kind, c.kind) << c.text;
        EXPECT_EQ(s->hostPort, c.hostPort) << c.text;
        EXPECT_EQ(s->path, c.path) << c.text;
    }
}

TEST(ConfigValue, ReadAsTheServiceReadsThem) {
    EXPECT_EQ((ConfigValue{"30", true}).LongValue(), 30);
    EXPECT_DOUBLE_EQ((ConfigValue{"30", true}).DoubleValue(), 30);
    // A fraction is cut off for a whole number, not refused: 2.5 reads as 2.
    EXPECT_EQ((ConfigValue{"2.5", true}).LongValue(), 2);
    EXPECT_DOUBLE_EQ((ConfigValue{"2.5", true}).DoubleValue(), 2.5);
    // 4294967298 is 2 to the power 32 plus 2, so a conversion through 32 bits would give 2.
    EXPECT_EQ((ConfigValue{"4294967298", true}).LongValue(), 4294967298);
    // Text that is no number reads as 0 without an error, so the result alone does not tell it
    // from a real 0.
    EXPECT_EQ((ConfigValue{"soon", true}).LongValue(), 0);
    EXPECT_DOUBLE_EQ((ConfigValue{"", false}).DoubleValue(), 0);
}

}  // namespace
}  // namespace gvtest
