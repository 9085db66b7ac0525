// The remote configuration through the local service: sources that give the pacing values and
// every way a fetch fails (the built-in values stay, with one log line saying why).
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <thread>

#include "game/services/FirebaseRemoteConfig.h"
#include "game/services/local/LocalRemoteConfig.h"
#include "tests/game/services/FakeServices.h"
#include "tests/game/services/TempFolder.h"

namespace gvtest {
namespace {

// Every Fetch in these tests hands this limit to LocalRemoteConfig. It is short so that the silent
// server costs little real time: that test allows ten times as much, 3 s.
constexpr double kTimeout = 0.3;  // seconds a fetch may take here

// A loopback server of the test: answers GET /config with the given status and body.
class ConfigServer {
public:
    ConfigServer(int status, std::string body) {
        // The handler captures both values by copy, because it runs on the server's thread after
        // the constructor's parameters are gone.
        server_.Get("/config", [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        // The system picks a free port, so servers of tests running side by side do not collide.
        // The port must be stored before url() is read.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: a request made before the loop runs waits in the backlog.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ConfigServer() {
        // stop() ends the listening loop, which lets join() return. Without the join the
        // std::thread would be destroyed while joinable, and that terminates the process.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A server that takes the connection and never says a word: the kernel accepts into the
// listening socket's backlog and nobody reads.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The port stays zero from the initialisation above, which asks bind for any free port.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot
        // stand in a constructor.
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(listen(fd_, 4), 0);
        socklen_t len = sizeof a;
        // Reads the address back to learn which port was given. It arrives in network byte order,
        // hence ntohs.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The fixture owns the remote configuration, while the service set holds only a raw pointer to it.
// Each test calls Fetch once and then reads the pacing values that were left in the static fields
// of AdsController.
class RemoteConfigTest : public AdsFixture {
protected:
    // Starts the facade and analytics on a remote configuration from `source`, passes the
    // dependency check and runs the fetch to its end.
    void Fetch(const std::string& source) {
        std::string why;
        auto parsed = ParseRemoteSource(source, &why);
        // A failure returns from Fetch alone: the calling test carries on, with `remote` still
        // null.
        ASSERT_TRUE(parsed) << why;
        remote = std::make_unique<LocalRemoteConfig>(*parsed, kTimeout);
        set.remoteConfig = remote.get();
        // The set is installed with the new configuration before StartAds, so the facade never
        // starts on the set without it.
        Services::Install(set);
        StartAds();
        analytics.dependencyAnswer(DependencyStatus::Available);
        Step();  // the defaults are in: the fetch starts
        remote->Settle();
        Step(3);  // the fetch's answer, the activation
    }
    void TearDown() override {
        // The order matters: the engine goes first, then the set is installed again without the
        // configuration, and only then is the configuration destroyed. Destroying it earlier would
        // leave the set with a dangling pointer.
        engine_.reset();
        set.remoteConfig = nullptr;
        Services::Install(set);
        remote.reset();
    }
    void ExpectPacing(int level, double delay, double aoa) {
        EXPECT_EQ(AdsController::VALUE_CONFIG_INTER_LEVEL_SHOW, level);
        EXPECT_DOUBLE_EQ(AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL, delay);
        EXPECT_DOUBLE_EQ(AdsController::TIME_AOA_SHOWINTERTITIAL, aoa);
    }
    // Counts only entries of warning level or above that name the remote configuration, so a
    // warning from another service does not disturb a test.
    int Warnings() const {
        int n = 0;
        for (const auto& e : log.entries())
            if (e.level >= engine::Log::Level::Warn && e.text.find("Remote configuration") != std::string::npos) ++n;
        return n;
    }

    TempFolder folder;
    std::unique_ptr<LocalRemoteConfig> remote;
    engine::Log::Capture log;
};

TEST_F(RemoteConfigTest, ADelayOfThirtyClosesTheGateForThirtySecondsAfterEachInterstitial) {
    // Only one of the three keys is given: the delay becomes 30, while the level and the app-open
    // delay stay at 2 and 1.
    Fetch(folder.Write("rc.json", R"({"cf_inter_time_delay_inter": 30})").string());
    ExpectPacing(2, 30, 1);
    InitMediation();
    mediation.interReady = true;
    ads->ShowInterAd(nullptr, std::string("ShopBack"));
    // Set again after the show, so that a missing ad cannot be the reason for the closed gate
    // below; what remains is the delay.
    mediation.interReady = true;
    StepSeconds(29);
    EXPECT_FALSE(ads->IsInterAdAvailable("ShopBack"));
    // The two steps bracket the limit: 29 s is still inside the 30, and 29 + 1.1 = 30.1 s is just
    // past it.
    StepSeconds(1.1);
    EXPECT_TRUE(ads->IsInterAdAvailable("ShopBack"));
}

TEST_F(RemoteConfigTest, AServerWithoutTheKeysGivesTheInAppDefaults) {
    // A valid object with a foreign key is a successful fetch, so unlike the failures below it
    // must leave no warning.
    ConfigServer server(200, R"({"some_other_key": 4})");
    AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 99;  // shows that the values are written
    Fetch(server.url());
    ExpectPacing(2, 10, 1);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(RemoteConfigTest, AServerGivesAllThreeAsNumbersOrNumericTexts) {
    // The last value is quoted and must still read as 4, and the 2.5 must keep its fraction.
    ConfigServer server(200, R"({"cf_inter_level_show": 5, "cf_inter_time_delay_inter": 2.5, "cf_aoa_time_delay_inter": "4"})");
    Fetch(server.url());
    ExpectPacing(5, 2.5, 4);
}

// One way for a fetch to fail. The source is a function because the parameters are built before
// any fixture, and so before the folder a file is written to; lambdas without captures convert to
// this pointer.
struct FailedFetch {
    const char* name;
    std::string (*source)(const TempFolder&);
    const char* why;  // in the one warning; empty: no warning (no source is the normal case)
};

class FailedFetchTest : public RemoteConfigTest, public testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedFetchTest, KeepsTheBuiltInValuesAndSaysWhyOnce) {
    const FailedFetch& c = GetParam();
    Fetch(c.source(folder));
    ExpectPacing(2, 10, 1);
    // An absent source also counts as a failed fetch; it differs from the other cases only in
    // being silent.
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(Warnings(), std::string(c.why).empty() ? 0 : 1);
    if (*c.why) {
        EXPECT_TRUE(log.Contains(c.why)) << testing::PrintToString(log.lines());
    }
}

// The malformed text lacks its closing brace, while [30] is valid JSON of the wrong type; both
// give the same message. The unreachable server relies on nothing listening on port 1 of the
// loopback address.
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
        FailedFetch{"ANestedValue",
                    [](const TempFolder& f) { return f.Write("n.json", R"({"cf_inter_time_delay_inter": {"v": 3}})").string(); },
                    "is not a number, a string or a boolean"},
        FailedFetch{"UnreachableServer", [](const TempFolder&) { return std::string("http://127.0.0.1:1/config"); },
                    "http://127.0.0.1:1/config"}),
    [](const testing::TestParamInfo<FailedFetch>& i) { return i.param.name; });

TEST_F(RemoteConfigTest, AServerThatNeverAnswersTimesOut) {
    SilentServer server;
    const auto before = std::chrono::steady_clock::now();
    Fetch(server.url());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    ExpectPacing(2, 10, 1);
    EXPECT_EQ(Warnings(), 1);
    // The measured time spans the whole of Fetch, start of the services included, so the bound of
    // 3 s is wide against a 0.3 s timeout. The server never replies, so nothing but the timeout
    // can end the request.
    EXPECT_LT(took, 10 * kTimeout) << "the timeout ends the wait";
}

TEST_F(RemoteConfigTest, AServerAnsweringAnErrorStatusIsAFailedFetch) {
    ConfigServer server(503, "busy");
    Fetch(server.url());
    ExpectPacing(2, 10, 1);
    // The body is not JSON either, so naming the status shows that the log reports the server's
    // refusal and not a parse error.
    EXPECT_TRUE(log.Contains("answered HTTP 503"));
}

TEST(RemoteSource, AddressesAndFiles) {
    struct Case {
        const char* text;
        bool ok;
        RemoteSource::Kind kind;
        const char* hostPort;
        const char* path;
    };
    // An http address splits at the first slash after the host: the scheme stays with hostPort,
    // the query stays with the path, and a missing path becomes "/". Other schemes and an empty
    // host are refused. The kind in the refused rows is a filler that the loop never compares.
    const Case cases[] = {
        {"", true, RemoteSource::Kind::None, "", ""},
        {"rc.json", true, RemoteSource::Kind::File, "", "rc.json"},
        {"/etc/gulliver/rc.json", true, RemoteSource::Kind::File, "", "/etc/gulliver/rc.json"},
        {"http://example.test", true, RemoteSource::Kind::Http, "http://example.test", "/"},
        {"http://127.0.0.1:8080/rc?v=2", true, RemoteSource::Kind::Http, "http://127.0.0.1:8080", "/rc?v=2"},
        {"https://example.test/rc", false, {}, "", ""},
        {"ftp://example.test/rc", false, {}, "", ""},
        {"http:///rc", false, {}, "", ""},
    };
    for (const Case& c : cases) {
        std::string why;
        auto s = ParseRemoteSource(c.text, &why);
        // Fatal, because the lines below dereference the result.
        ASSERT_EQ(s.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_THAT(why, testing::HasSubstr(c.text));
            continue;
        }
        EXPECT_EQ(s->kind, c.kind) << c.text;
        EXPECT_EQ(s->hostPort, c.hostPort) << c.text;
        EXPECT_EQ(s->path, c.path) << c.text;
    }
}

TEST(ConfigValue, ReadAsTheServiceReadsThem) {
    // A fraction is cut off for the integer, 2.5 to 2, and text that is no number reads as 0.
    // 4294967298 is 2^32 + 2, so a value squeezed through 32 bits would come out as 2.
    EXPECT_EQ((ConfigValue{"30", true}).LongValue(), 30);
    EXPECT_DOUBLE_EQ((ConfigValue{"30", true}).DoubleValue(), 30);
    EXPECT_EQ((ConfigValue{"2.5", true}).LongValue(), 2);
    EXPECT_DOUBLE_EQ((ConfigValue{"2.5", true}).DoubleValue(), 2.5);
    EXPECT_EQ((ConfigValue{"4294967298", true}).LongValue(), 4294967298);
    EXPECT_EQ((ConfigValue{"soon", true}).LongValue(), 0);
    EXPECT_DOUBLE_EQ((ConfigValue{"", false}).DoubleValue(), 0);
}

}  // namespace
}  // namespace gvtest
