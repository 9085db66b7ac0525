/*
 * Routes game events to the analytics and attribution services and acts as the Analytics sink
 * while its component lives. Awake claims the single registration, Start runs the dependency
 * check, and a passed check opens the analytics gate and launches remote configuration. The public
 * event methods pick a name and a token and hand them to LogAdEvent or LogLevelEvent; user
 * properties bypass the gate.
 */
#include "game/services/FirebaseManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/data/Config.h"
#include "game/services/FirebaseRemoteConfig.h"
#include "game/services/Services.h"

namespace gulliver {

void FirebaseManager::Awake() {
    if (instance) return;  // a later one leaves the registration alone
    instance = this;
    // Stays false in a later copy, whose OnDestroy then returns early and leaves the first one's
    // sink, instance and remote configuration in place.
    registered_ = true;
    engine::DontDestroyOnLoad(&gameObject());
    previousSink_ = &Analytics::Current();
    Analytics::SetCurrent(this);
}

void FirebaseManager::Start() {
    // The answer can come after the component is destroyed; the Ref then yields null and the
    // answer is dropped.
    Services::Get().analytics->CheckAndFixDependenciesAsync([self = engine::Ref<FirebaseManager>(this)](DependencyStatus status) {
        FirebaseManager* fm = self.get();
        if (!fm) return;
        if (status == DependencyStatus::Available) {
            engine::Log::Debug("Enabling data collection.");
            fm->firebaseInitialized = true;
            FirebaseRemoteConfig::Instance().InitializeFirebase();
            Config::CheckNewDay();
        } else {
            engine::Log::Error("Error Could not resolve all Firebase dependencies: {}", DependencyStatusName(status));
        }
    });
}

void FirebaseManager::OnDestroy() {
    if (!registered_) return;
    // Puts back the sink found in Awake. If that was this object, null selects the do-nothing sink
    // instead of an object being destroyed.
    Analytics::SetCurrent(previousSink_ == this ? nullptr : previousSink_);
    instance = nullptr;
    FirebaseRemoteConfig::Reset();
}

void FirebaseManager::LogAdEvent(const char* name, const std::optional<std::string>& pWhere, int curentLevel,
                                 const std::string& token) {
    // Until the check has passed, the analytics event is dropped, not queued; attribution still
    // gets its token.
    if (firebaseInitialized)
        Services::Get().analytics->LogEvent(name, {{"level", std::int64_t{curentLevel}}, {"placement", pWhere}});
    Services::Get().attribution->TrackEvent(token);
}

void FirebaseManager::LogLevelEvent(const char* name, int level, const int* timeSecond, const std::string& token) {
    if (firebaseInitialized) {
        // A null timeSecond means the event has no duration: a start of level 7 sends level=7
        // alone, while a win after 42 sends level=7 and time=42.
        if (timeSecond)
            Services::Get().analytics->LogEvent(name, {{"level", std::int64_t{level}}, {"time", std::int64_t{*timeSecond}}});
        else
            Services::Get().analytics->LogEvent(name, "level", level);
    }
    Services::Get().attribution->TrackEvent(token);
}

void FirebaseManager::LogShowInter(const std::optional<std::string>& pWhere, int curentLevel) {
    LogAdEvent("interstitial_show", pWhere, curentLevel, Services::Get().tokens.interstitial);
}

void FirebaseManager::LogShowReward(const std::optional<std::string>& pWhere, int curentLevel) {
    LogAdEvent("rv_show", pWhere, curentLevel, Services::Get().tokens.rewardedShow);
}

void FirebaseManager::LogRewarded(const std::optional<std::string>& pWhere, int curentLevel) {
    LogAdEvent("rewarded_video_show", pWhere, curentLevel, Services::Get().tokens.rewarded);
}

void FirebaseManager::LogLevelStart(int level) { LogLevelEvent("level_start", level, nullptr, Services::Get().tokens.levelStart); }

void FirebaseManager::LogLevelWin(int level, int timeSecond) {
    LogLevelEvent("level_win", level, &timeSecond, Services::Get().tokens.levelWin);
}

void FirebaseManager::LogLevelLose(int level, int timeSecond) {
    LogLevelEvent("level_lose", level, &timeSecond, Services::Get().tokens.levelLose);
}

// A replay is reported as level_lose with the lose token, so the two cannot be told apart in the
// reports.
void FirebaseManager::LogLevelReplay(int level, int timeSecond) { LogLevelLose(level, timeSecond); }

void FirebaseManager::LogUserPropertyLevelReach(int levelComplete) {
    // The service takes property values as text, so 12 is sent as "12".
    Services::Get().analytics->SetUserProperty("level_reach", std::to_string(levelComplete));
}

void FirebaseManager::LogUserPropertyDaysPlaying(int countDay) {
    Services::Get().analytics->SetUserProperty("days_playing", std::to_string(countDay));
}

void FirebaseManager::LogUserPropertyTotalSpent(int totalSpent) {
    Services::Get().analytics->SetUserProperty("total_spent", std::to_string(totalSpent));
}

void FirebaseManager::LogUserPropertyTotalEarn(int totalEarn) {
    Services::Get().analytics->SetUserProperty("total_earn", std::to_string(totalEarn));
}

}  // namespace gulliver
