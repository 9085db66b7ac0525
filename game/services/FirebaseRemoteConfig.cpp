/*
 * Runs one fetch of the ad-pacing values as a chain of callbacks: InitializeFirebase hands the
 * built-in defaults to the configuration service, its callback starts the fetch, FetchComplete
 * activates what arrived, and ChangeConfigByFetch copies checked values into static fields of
 * AdsController. The table kPacingKeys serves both ends of the chain, with the defaults at the
 * start and the limits at the finish. The callbacks are wrapped by life_, so they do nothing once
 * the instance is gone. When the last fetch did not succeed, AdsController is left untouched here.
 */
#include "game/services/FirebaseRemoteConfig.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/platform/Log.h"
#include "game/services/AdsController.h"
#include "game/services/Services.h"

namespace gulliver {
namespace {

std::unique_ptr<FirebaseRemoteConfig> gInstance;

// The part's own diagnostics are for a developer reading the debug log.
void DebugLog(const std::string& message) { engine::Log::Debug("{}", message); }

// What a server may set each key to. Out of range, a delay overflows the pacing's clock
// arithmetic or shuts interstitials off for good; a level count is a whole number.
struct PacingKey {
    const char* key;
    std::int64_t byDefault;
    bool integer;  // a JSON integer; otherwise any JSON number
    double lo, hi;
};
// ChangeConfigByFetch picks rows by index, so the order matters: 0 is the level count, 1 and 2 are
// the delays. A new row goes at the end and also needs its own assignment there.
constexpr PacingKey kPacingKeys[] = {
    {FirebaseRemoteConfig::KEY_REMOTE_INTER_LEVEL_SHOW, 2, true, 0, 1000},
    {FirebaseRemoteConfig::KEY_REMOTE_INTER_TIME_DELAY_INTER, 10, false, 0, 3600},
    {FirebaseRemoteConfig::KEY_REMOTE_AOA_TIME_DELAY_INTER, 1, false, 0, 3600},
};

// Makes a refused value fit for one log line: control characters, such as a line break, become
// question marks, and anything over 40 bytes is cut. The opening quote of a text value counts, so
// 50 letters are shown as the quote, 39 letters and three dots.
std::string Shown(const ConfigValue& v) {
    std::string text = v.kind == ConfigValue::Kind::Text ? "\"" + v.text + "\"" : v.text;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// The key's value: the server's when it is a number of the key's kind within its range; else the
// in-app default, with one log line saying what was refused.
double ValueOf(const RemoteConfigService& rc, const PacingKey& k) {
    const ConfigValue v = rc.GetValue(k.key);
    if (!v.fromServer) return static_cast<double>(k.byDefault);
    std::optional<double> n;
    if (v.kind == ConfigValue::Kind::Integer) {
        std::int64_t i = 0;
        const char* end = v.text.data() + v.text.size();
        if (const auto r = std::from_chars(v.text.data(), end, i); r.ec == std::errc() && r.ptr == end) n = static_cast<double>(i);
    } else if (v.kind == ConfigValue::Kind::Number && !k.integer) {
        // A whole-number key never gets here, so 2.0 for the level count is refused, while a delay
        // takes 5 through the branch above and 2.5 through this one.
        n = v.DoubleValue();
    }
    if (n && std::isfinite(*n) && *n >= k.lo && *n <= k.hi) return *n;
    engine::Log::Warn("Remote configuration: {} of {} is not {} from {} to {}; the built-in {} stays", k.key, Shown(v),
                      k.integer ? "a whole number" : "a number", k.lo, k.hi, k.byDefault);
    return static_cast<double>(k.byDefault);
}

}  // namespace

FirebaseRemoteConfig& FirebaseRemoteConfig::Instance() {
    if (!gInstance) gInstance = std::make_unique<FirebaseRemoteConfig>();
    return *gInstance;
}

// Destroying the instance also destroys its lifeline token, so callbacks still waiting in the
// service find it expired and do nothing. The next call of Instance() makes a fresh object.
void FirebaseRemoteConfig::Reset() { gInstance.reset(); }

void FirebaseRemoteConfig::InitializeFirebase() {
    std::map<std::string, std::int64_t> defaults;
    for (const PacingKey& k : kPacingKeys) defaults[k.key] = k.byDefault;
    Services::Get().remoteConfig->SetDefaultsAsync(defaults, life_.Guard([this] {
        isFirebaseInitialized = true;
        FetchDataAsync();
    }));
}

void FirebaseRemoteConfig::FetchDataAsync() {
    DebugLog("Fetching data...");
    Services::Get().remoteConfig->FetchAsync(std::chrono::seconds(0),
                                             life_.Guard([this](TaskState state) { FetchComplete(state); }));
}

void FirebaseRemoteConfig::FetchComplete(TaskState fetchTask) {
    // The task's own state is only logged; what happens next depends on the service's record of
    // the last fetch, read below.
    switch (fetchTask) {
        case TaskState::Canceled: DebugLog("Fetch canceled."); break;
        case TaskState::Faulted: DebugLog("Fetch encountered an error."); break;
        case TaskState::Completed: DebugLog("Fetch completed successfully!"); break;
    }
    RemoteConfigService& rc = *Services::Get().remoteConfig;
    const ConfigInfo info = rc.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // GetValue returns active values, so the settings are copied only from the activation
            // callback; reading earlier would miss the fetched ones.
            rc.ActivateAsync(life_.Guard([this] {
                const ConfigInfo done = Services::Get().remoteConfig->Info();
                const auto secs = std::chrono::duration_cast<std::chrono::seconds>(done.fetchTime.time_since_epoch()).count();
                DebugLog("Remote data loaded and ready (last fetch time " + std::to_string(secs) + ").");
                ChangeConfigByFetch();
            }));
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                const auto secs =
                    std::chrono::duration_cast<std::chrono::seconds>(info.throttledEndTime.time_since_epoch()).count();
                DebugLog("Fetch throttled until " + std::to_string(secs));
            } else {
                DebugLog("Fetch failed for unknown reason");
            }
            // The one line a developer sees: the built-in pacing stays for the run.
            if (info.failureDetail.empty()) engine::Log::Warn("Remote configuration not fetched; the built-in ad pacing stays");
            else if (info.failureDetail == kNoRemoteSource) engine::Log::Debug("Remote configuration: {}; the built-in ad pacing stays", info.failureDetail);
            else engine::Log::Warn("Remote configuration not fetched ({}); the built-in ad pacing stays", info.failureDetail);
            break;
        case LastFetchStatus::Pending: DebugLog("Latest Fetch call still pending."); break;
    }
}

void FirebaseRemoteConfig::ChangeConfigByFetch() {
    const RemoteConfigService& rc = *Services::Get().remoteConfig;
    // ValueOf returns a whole number from 0 to 1000 here, so the cast to int loses nothing.
    AdsController::VALUE_CONFIG_INTER_LEVEL_SHOW = static_cast<int>(ValueOf(rc, kPacingKeys[0]));
    AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = ValueOf(rc, kPacingKeys[1]);
    AdsController::TIME_AOA_SHOWINTERTITIAL = ValueOf(rc, kPacingKeys[2]);
    engine::Log::Info("Remote configuration applied: {} {}, {} {}, {} {}", kPacingKeys[0].key,
                      AdsController::VALUE_CONFIG_INTER_LEVEL_SHOW, kPacingKeys[1].key,
                      AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL, kPacingKeys[2].key,
                      AdsController::TIME_AOA_SHOWINTERTITIAL);
}

}  // namespace gulliver
