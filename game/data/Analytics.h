#pragma once
// The analytics service as the game's settings part sees it: the user properties that describe
// the player. The analytics component plugs itself in here; until then the calls go nowhere.
namespace gulliver {

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void LogUserPropertyLevelReach(int levelComplete) = 0;  // "level_reach"
    virtual void LogUserPropertyDaysPlaying(int countDay) = 0;      // "days_playing"
    virtual void LogUserPropertyTotalSpent(int totalSpent) = 0;     // "total_spent"
    virtual void LogUserPropertyTotalEarn(int totalEarn) = 0;       // "total_earn"

    // The sink the game reports to; a do-nothing sink while none is set.
    static Analytics& Current();
    static void SetCurrent(Analytics* sink);  // not owned; nullptr restores the do-nothing sink
};

}  // namespace gulliver
