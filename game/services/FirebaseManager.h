#pragma once
// The analytics component: starts the analytics service, then the remote configuration and the
// daily-use count; one operation per event of the game's vocabulary, each sent to analytics
// (once the service's dependency check has passed) and, for most, to attribution (always); and
// the user properties that describe the player, which the settings part reports through it.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Analytics.h"
#include "game/data/Session.h"

namespace gulliver {

class FirebaseManager final : public engine::Component, public Analytics {
public:
    static inline engine::Ref<FirebaseManager>& instance = Session::Current().firebaseManager;  // the first one made; it survives scene changes

    bool firebaseInitialized = false;  // the dependency check passed; analytics events are sent from then on

    // The ad events (the facade raises them); pWhere absent: no placement given.
    void LogShowInter(const std::optional<std::string>& pWhere, int curentLevel);
    void LogShowReward(const std::optional<std::string>& pWhere, int curentLevel);
    void LogRewarded(const std::optional<std::string>& pWhere, int curentLevel);
    // The level events; nothing in the game raises them yet.
    void LogLevelStart(int level);
    void LogLevelWin(int level, int timeSecond);
    void LogLevelLose(int level, int timeSecond);
    void LogLevelReplay(int level, int timeSecond);

    // User properties, sent whether or not the dependency check has passed.
    void LogUserPropertyLevelReach(int levelComplete) override;
    void LogUserPropertyDaysPlaying(int countDay) override;
    void LogUserPropertyTotalSpent(int totalSpent) override;
    void LogUserPropertyTotalEarn(int totalEarn) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LogAdEvent(const char* name, const std::optional<std::string>& pWhere, int curentLevel, const std::string& token);
    void LogLevelEvent(const char* name, int level, const int* timeSecond, const std::string& token);

    bool registered_ = false;
    Analytics* previousSink_ = nullptr;
};

}  // namespace gulliver
