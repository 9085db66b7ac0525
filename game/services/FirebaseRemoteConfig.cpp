/*
 * Runs a chain of asynchronous steps that ends in new ad pacing: InitializeFirebase sets the
 * defaults, FetchDataAsync asks for remote values, FetchComplete reads the outcome, and activation
 * leads to ChangeConfigByFetch. Each later step starts from the callback of the one before, which
 * keeps them in order. The callbacks are guarded by life_, so Reset, which destroys the singleton,
 * also ends a chain in progress.
 */
#include "game/services/FirebaseRemoteConfig.h"

#include <memory>

#include "engine/platform/Log.h"
#include "game/services/AdsController.h"
#include "game/services/Services.h"

namespace gulliver {
namespace {

std::unique_ptr<FirebaseRemoteConfig> gInstance;

// The part's own diagnostics are for a developer reading the debug log.
void DebugLog(const std::string& message) { engine::Log::Debug("{}", message); }

}  // namespace

FirebaseRemoteConfig& FirebaseRemoteConfig::Instance() {
    if (!gInstance) gInstance = std::make_unique<FirebaseRemoteConfig>();
    return *gInstance;
}

void FirebaseRemoteConfig::Reset() { gInstance.reset(); }

void FirebaseRemoteConfig::InitializeFirebase() {
    const std::map<std::string, std::int64_t> defaults = {
        {KEY_REMOTE_INTER_LEVEL_SHOW, 2}, {KEY_REMOTE_INTER_TIME_DELAY_INTER, 10}, {KEY_REMOTE_AOA_TIME_DELAY_INTER, 1}};
    // Fetching starts from this callback, so the defaults are in place before a remote value can
    // be activated.
    Services::Get().remoteConfig->SetDefaultsAsync(defaults, life_.Guard([this] {
        isFirebaseInitialized = true;
        FetchDataAsync();
    }));
}

void FirebaseRemoteConfig::FetchDataAsync() {
    DebugLog("Fetching data...");
    // In Firebase Remote Config a zero cache expiration makes stored values count as stale, so a
    // new fetch is requested.
    Services::Get().remoteConfig->FetchAsync(std::chrono::seconds(0),
                                             life_.Guard([this](TaskState state) { FetchComplete(state); }));
}

void FirebaseRemoteConfig::FetchComplete(TaskState fetchTask) {
    // The task state is only logged. The switch further down goes by the service's own last fetch
    // status, and activation depends on Success there.
    switch (fetchTask) {
        case TaskState::Canceled: DebugLog("Fetch canceled."); break;
        case TaskState::Faulted: DebugLog("Fetch encountered an error."); break;
        case TaskState::Completed: DebugLog("Fetch completed successfully!"); break;
    }
    RemoteConfigService& rc = *Services::Get().remoteConfig;
    const ConfigInfo info = rc.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            rc.ActivateAsync(life_.Guard([this] {
                // Read again because this runs after activation, when the earlier copy may be out
                // of date.
                const ConfigInfo done = Services::Get().remoteConfig->Info();
                const auto secs = std::chrono::duration_cast<std::chrono::seconds>(done.fetchTime.time_since_epoch()).count();
                DebugLog("Remote data loaded and ready (last fetch time " + std::to_string(secs) + ").");
                ChangeConfigByFetch();
            }));
            break;
        // A failure leaves the facade's values untouched and schedules no retry here. A missing
        // remote source is logged at debug level, other failures as warnings.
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
    RemoteConfigService& rc = *Services::Get().remoteConfig;
    // Keeps the low 32 bits: 4294967298, which is 2^32 + 2, becomes 2, and -1 stays -1.
    AdsController::VALUE_CONFIG_INTER_LEVEL_SHOW = static_cast<int>(static_cast<std::uint32_t>(rc.GetValue(KEY_REMOTE_INTER_LEVEL_SHOW).LongValue()));
    AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = rc.GetValue(KEY_REMOTE_INTER_TIME_DELAY_INTER).DoubleValue();
    AdsController::TIME_AOA_SHOWINTERTITIAL = rc.GetValue(KEY_REMOTE_AOA_TIME_DELAY_INTER).DoubleValue();
}

}  // namespace gulliver
