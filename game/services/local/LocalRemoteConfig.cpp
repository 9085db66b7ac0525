/*
 * Serves configuration values from three maps guarded by one mutex: defaults, fetched values
 * awaiting activation, and active values. A fetch reads and parses on its own thread, then posts
 * the result to the main thread, which stores it. ActivateAsync promotes that result, and GetValue
 * looks in the active map before the defaults. Posted callbacks hold a weak handle on alive_, so
 * one that runs after the object has gone does nothing.
 */
#include "game/services/local/LocalRemoteConfig.h"

#include "engine/platform/Threads.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/ReadFile.h"
#include "engine/sched/Scheduler.h"
#include "game/services/local/HttpGet.h"

namespace gulliver {
namespace {

void PostMain(const std::shared_ptr<const char>& alive, std::function<void()> f) {
    engine::MainThreadDispatcher::Post([w = std::weak_ptr<const char>(alive), f = std::move(f)] {
        if (auto held = w.lock()) f();
    });
}

}  // namespace

std::optional<RemoteSource> ParseRemoteSource(const std::string& text, std::string* error) {
    RemoteSource s;
    s.text = text;
    if (text.empty()) return s;
    const auto scheme = text.find("://");
    if (scheme == std::string::npos) {
        s.kind = RemoteSource::Kind::File;
        s.path = text;
        return s;
    }
    // The whole prefix is compared, case included, so "https" and "HTTP" are both refused.
    if (text.compare(0, scheme, "http") != 0) {
        *error = "\"" + text + "\" is neither a file nor an http:// address";
        return std::nullopt;
    }
    const std::string rest = text.substr(scheme + 3);
    const auto slash = rest.find_first_of("/?#");
    const std::string host = rest.substr(0, slash);
    if (host.empty() || host.find_first_of(" \t@") != std::string::npos) {
        *error = "\"" + text + "\" has no host";
        return std::nullopt;
    }
    // Name and port serve only to check the host part; hostPort keeps the text as it was written.
    std::string name;
    int port = 0;
    if (!SplitHostPort(host, &name, &port, error)) {
        *error = "\"" + text + "\" " + *error;
        return std::nullopt;
    }
    s.kind = RemoteSource::Kind::Http;
    s.hostPort = "http://" + host;
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    path = path.substr(0, path.find('#'));  // a fragment is not sent
    // A query may follow the host directly: "?x=1" becomes "/?x=1", and a lone fragment, cut to
    // nothing above, becomes "/".
    s.path = path.empty() || path[0] != '/' ? "/" + path : path;
    return s;
}

LocalRemoteConfig::LocalRemoteConfig(RemoteSource source, double timeoutSeconds)
    : source_(std::move(source)), timeout_(timeoutSeconds) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    // Dropped first, so a result already posted finds its weak handle expired and leaves the
    // object alone. The join must come before the members go, since the thread reads source_,
    // timeout_ and cancel_ through this.
    alive_.reset();
    cancel_.Cancel();  // the fetch stops at its next wait, so quitting never waits for a server
    if (fetch_.joinable()) fetch_.join();
}

void LocalRemoteConfig::SetDefaultsAsync(const std::map<std::string, std::int64_t>& defaults, std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        // Merges into earlier defaults: a repeated key is overwritten, other keys stay. The false
        // marks a default, where ParseValues sets true.
        for (const auto& [k, v] : defaults) defaults_[k] = {std::to_string(v), false, ConfigValue::Kind::Integer};
    }
    PostMain(alive_, std::move(done));
}

LocalRemoteConfig::Fetched LocalRemoteConfig::ParseValues(const std::string& text, const std::string& where) {
    Fetched f;
    // With exceptions off, malformed text gives a discarded value instead of a throw. Valid JSON
    // such as [1] still fails, because the top level must be an object.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        f.error = where + " is not a JSON object";
        return f;
    }
    using Kind = ConfigValue::Kind;
    for (const auto& [k, v] : j.items()) {
        ConfigValue& out = f.values[k];
        if (v.is_string()) {
            out = {v.get<std::string>(), true, Kind::Text};
        } else if (v.is_number_integer()) {
            // Dumped as an integer, not by way of a double, so large 64-bit values keep every
            // digit.
            out = {v.dump(), true, Kind::Integer};
        } else if (v.is_number()) {
            // 1e999 comes out of the parser as infinity: its text says so, and no reader takes it.
            std::ostringstream number;
            // Seventeen significant digits let a double be read back exactly; 0.1 is stored as
            // 0.10000000000000001.
            number.precision(17);
            number << v.get<double>();
            out = {number.str(), true, Kind::Number};
        } else if (v.is_boolean()) {
            out = {v.get<bool>() ? "true" : "false", true, Kind::Boolean};
        } else {
            out = {v.dump(), true, Kind::Other};
        }
    }
    return f;
}

// Touches no member, so the fetch thread can run it without the mutex. An empty error means
// success, even with no values, as for "{}".
LocalRemoteConfig::Fetched LocalRemoteConfig::Read(const RemoteSource& s, double timeoutSeconds, const HttpCancel* cancel) {
    Fetched f;
    if (s.kind == RemoteSource::Kind::None) {
        f.error = kNoRemoteSource;
        return f;
    }
    if (s.kind == RemoteSource::Kind::File) {
        const engine::BoundedFile file = engine::ReadBoundedFile(s.path, kRemoteConfigMaxBytes);
        if (!file.text) {
            f.error = "cannot read " + s.path + ": it " + file.Reason();
            return f;
        }
        return ParseValues(*file.text, s.path);
    }
    const HttpAnswer res = HttpGet(s.hostPort, s.path, timeoutSeconds, cancel);
    if (res.status == 0) {
        f.error = s.text + ": " + res.error;
        return f;
    }
    // Other 2xx answers fail too: a 204 has no object to parse.
    if (res.status != 200) {
        f.error = s.text + " answered HTTP " + std::to_string(res.status);
        if (res.status >= 300 && res.status < 400) f.error += " (a redirect: redirects are not followed)";
        return f;
    }
    return ParseValues(res.body, s.text);
}

// The cache expiration is ignored: each call reads the source again.
void LocalRemoteConfig::FetchAsync(std::chrono::seconds, std::function<void(TaskState)> done) {
    // This blocks the caller until the earlier read ends. Assigning over a thread that is still
    // joinable would terminate the program.
    if (fetch_.joinable()) fetch_.join();  // one fetch at a time
    {
        std::lock_guard lock(mutex_);
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    // The thread holds its own handle on the lifeline: the object may be going while it reads.
    auto fetch = [this, w = std::weak_ptr<const char>(alive_), done = std::move(done)]() mutable {
        Fetched got = Read(source_, timeout_, &cancel_);
        engine::MainThreadDispatcher::Post([this, w, got = std::move(got), done = std::move(done)] {
            if (!w.lock()) return;
            {
                std::lock_guard lock(mutex_);
                // A failure changes only the status fields; values fetched earlier, and whether
                // they await activation, stay as they were.
                if (got.error.empty()) {
                    info_.lastFetchStatus = LastFetchStatus::Success;
                    info_.fetchTime = engine::Clock::Get().UtcNow();
                    info_.failureDetail.clear();
                    fetched_ = got.values;
                    haveFetched_ = true;
                } else {
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                    info_.lastFetchFailureReason = FetchFailureReason::Error;
                    info_.failureDetail = got.error;
                }
            }
            // Called with the mutex released, since the callback may call Info or GetValue, which
            // lock it again.
            done(got.error.empty() ? TaskState::Completed : TaskState::Faulted);
        });
    };
    // Without threads the read is made here; its answer still comes on a later frame.
    if constexpr (engine::kHasThreads) fetch_ = std::thread(std::move(fetch));
    else fetch();
}

ConfigInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void LocalRemoteConfig::ActivateAsync(std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        // Replaces the active map whole, so a key missing from the new values falls back to its
        // default. Without a new fetch the active values stay, and done is still posted.
        if (haveFetched_) active_ = fetched_;
        haveFetched_ = false;
    }
    PostMain(alive_, std::move(done));
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

void LocalRemoteConfig::Settle() {
    // After the join the result is posted but not yet stored; that happens when the main thread
    // runs its posted calls.
    if (fetch_.joinable()) fetch_.join();
}

}  // namespace gulliver
