/*
 * Stateless mappings behind the director's choices: event text to effect, effect to gain, size to
 * pitch, and run state to loop. SoundDirector::Hear uses the first and Play the next two. Apply
 * uses the pitch again, to follow a size that is still changing, and the loop choice.
 */
#include "game/audio/SoundRules.h"

#include <algorithm>
#include <cmath>

#include "game/play/RunLog.h"

namespace gulliver {

std::optional<Sfx> SfxForRunEvent(std::string_view what) {
    struct Rule {
        std::string_view event;
        Sfx sfx;
    };
    static constexpr Rule kRules[] = {
        {RunLog::kGrow, Sfx::Grow},
        {RunLog::kShrink, Sfx::Shrink},
        {RunLog::kWallBroken, Sfx::WallBreak},
        {RunLog::kCarThrown, Sfx::CarThrow},
        {RunLog::kCarPushed, Sfx::CarShove},
        {RunLog::kGem, Sfx::Gem},
        {RunLog::kKey, Sfx::Key},
        {RunLog::kSplash, Sfx::Splash},
        {RunLog::kBridgeBalanceLost, Sfx::BridgeCreak},
        {RunLog::kFall, Sfx::Fall},
        {RunLog::kBotFall, Sfx::Fall},  // the rival drops out of the race
        {RunLog::kSmallBotKilled, Sfx::SmallBotSquash},
        {RunLog::kSpeedBoost, Sfx::SpeedBoost},
        {RunLog::kJump, Sfx::Jump},
        {RunLog::kChest, Sfx::ChestOpen},
        {RunLog::kWin, Sfx::Win},
        {RunLog::kLose, Sfx::Lose},  // the bot was first
        {RunLog::kDead, Sfx::Lose},  // after the fall's whistle
    };
    // Compares the text itself; an event with no row ends in nullopt, and Hear then plays nothing.
    for (const Rule& r : kRules)
        if (r.event == what) return r.sfx;
    return std::nullopt;
}

float SfxGain(Sfx s) {
    switch (s) {
        case Sfx::Gem:
        case Sfx::CoinCount: return 0.45f;  // many in a row
        case Sfx::ButtonPress: return 0.5f;
        case Sfx::Grow:
        case Sfx::Shrink:
        case Sfx::Splash:
        case Sfx::SmallBotSquash: return 0.6f;
        case Sfx::Jump:
        case Sfx::Key:
        case Sfx::SpeedBoost:
        case Sfx::CarThrow:
        case Sfx::BridgeCreak:
        case Sfx::ChestOpen: return 0.75f;
        case Sfx::WallBreak:
        case Sfx::CarShove:
        case Sfx::Fall:
        case Sfx::Win:
        case Sfx::Lose: return 0.9f;
    }
    // Reached only by a value with no case above, such as an effect added to Sfx without a gain
    // here.
    return 0.7f;
}

float GrowPitch(float size) {
    // Written as a negation so that NaN is caught along with zero and negative sizes.
    if (!(size > 0)) return 1;
    // Size 1.3 gives sqrt(2.6 / 1.3), about 1.41; size 26 gives about 0.32, which is raised to
    // 0.5.
    return std::clamp(std::sqrt(kPitchSize / size), 0.5f, 2.f);
}

MusicLoop MusicFor(bool runStarted, bool runEnded) {
    return runStarted && !runEnded ? MusicLoop::Play : MusicLoop::Panels;
}

}  // namespace gulliver
