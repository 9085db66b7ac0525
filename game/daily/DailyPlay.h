#pragma once
// The home screen's Daily button and the day's run: the day's level (UTC) is asked of the
// simulator (gulliver-sim --daily, run beside the game so the window goes on) once a day and kept
// in <data folder>/daily/DATE.json; the button then plays it in the play scene, on the player's
// record (as the player's current level: its number decides only the key and the theme) but
// without moving the player on through the levels. Each day played counts towards a
// streak of days in a row, and the day's best time is kept (<data folder>/daily/stats.json).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ChildProcess;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {
class JustButton;
}

namespace gulliver::daily {

// What the daily keeps from day to day.
struct DailyStats {
    std::string lastPlayed;  // "YYYY-MM-DD" (UTC) of the last day a daily run ended
    int streak = 0;          // days in a row up to lastPlayed
    std::string bestDate;    // the day bestTime is of
    double bestTime = 0;     // that day's fastest win, 0 for none
};

DailyStats LoadStats(const std::filesystem::path& dataDir);
bool SaveStats(const std::filesystem::path& dataDir, const DailyStats& s);
// The stats after a daily run of `date` ended (a win in runTime seconds, or none).
DailyStats AfterRun(DailyStats s, const std::string& date, std::optional<double> winTime);
// "streak 3 · best 31.2 s", as the button's line shows it on `today`.
std::string InfoLine(const DailyStats& s, const std::string& today);

struct Daily {
    static inline std::filesystem::path dataDir;  // set by the game; none: no Daily button
    static inline std::string playing;            // the date of the daily being played, or empty
    static inline int campaignLevel = 0;          // the player's level, given back after the daily
};

// The UTC date now (engine::Clock, so the tests set the day).
std::string Today();

class DailyButton final : public engine::Component {
public:
    engine::Ref<JustButton> btnDaily;
    engine::Ref<engine::Text> txtLabel;     // the button's caption: DAILY, or MAKING... while asked
    engine::Ref<engine::Text> txtDailyInfo; // the streak and the day's best

    DailyButton();
    ~DailyButton() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Press();
    void Play(const std::string& levelText);
    void Heard(std::string_view what);

    std::unique_ptr<engine::ChildProcess> sim_;
    std::string output_;
    std::string today_;
    int listener_ = 0;
};

}  // namespace gulliver::daily
