#pragma once
// The game's sound effects, by what they tell the player.
#include <string_view>

namespace gulliver {

enum class Sfx {
    Grow,
    Shrink,
    WallBreak,
    CarThrow,
    CarShove,
    Gem,
    Key,
    Splash,
    BridgeCreak,
    Fall,
    SmallBotSquash,
    SpeedBoost,
    Jump,
    Win,
    Lose,
    ChestOpen,
    CoinCount,    // one step of a counter running up
    ButtonPress,
};
inline constexpr int kSfxCount = static_cast<int>(Sfx::ButtonPress) + 1;

std::string_view SfxName(Sfx s);  // also the name of its clip

// Plays an effect through the game's sound (the sound switch decides); nothing where the game
// has no sound, as in the simulator. For what the run log does not tell: buttons, counters.
void PlaySfx(Sfx s);

}  // namespace gulliver
