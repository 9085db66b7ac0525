#pragma once
// The run's event log: what happened on the road and when, for the simulator and the tests.
// Any component may emit; nothing listens unless a sink is set, so the game pays nothing.
#include <functional>
#include <string_view>

namespace gulliver {

struct RunLog {
    // Names shared by everyone who emits, so the simulator's report reads the same for all.
    // Who emits: GameManager start, win / lose / dead, result; PlayerController grow, shrink, splash,
    // chest, gem, speed boost, jump, bridge balance lost, fall; BotController bot chest, bot fall; the
    // obstacles wall broken, car thrown, car pushed, key; Bot small bot killed. Each is emitted once,
    // where the thing happens.
    static constexpr std::string_view kStart = "start";                    // the first drag started the run
    static constexpr std::string_view kGrow = "grow";                      // the player's grow animation began
    static constexpr std::string_view kShrink = "shrink";                  // and its shrink animation
    static constexpr std::string_view kSplash = "splash";                  // the player ran into water
    static constexpr std::string_view kWallBroken = "wall broken";
    static constexpr std::string_view kCarThrown = "car thrown";           // a mini car flung up
    static constexpr std::string_view kCarPushed = "car pushed";           // a big car shoved
    static constexpr std::string_view kBridgeBalanceLost = "bridge balance lost";
    static constexpr std::string_view kFall = "fall";                      // fell through a bridge or off the road
    static constexpr std::string_view kBotFall = "bot fall";               // the bot fell off the road: out of the race
    static constexpr std::string_view kGem = "gem";
    static constexpr std::string_view kKey = "key";
    static constexpr std::string_view kSpeedBoost = "speed boost";
    static constexpr std::string_view kJump = "jump";
    static constexpr std::string_view kSmallBotKilled = "small bot killed";
    static constexpr std::string_view kChest = "chest";                    // the player reached its chest
    static constexpr std::string_view kBotChest = "bot chest";             // the bot reached its chest
    // EndLevel ran; its name is the result.
    static constexpr std::string_view kWin = "win";
    static constexpr std::string_view kLose = "lose";                      // the bot was first
    static constexpr std::string_view kDead = "dead";                      // the player fell
    static constexpr std::string_view kResult = "result";                  // the win or lose panel is shown

    // t: game time in seconds (the engine's scaled time).
    using Sink = std::function<void(double t, std::string_view what)>;
    static void SetSink(Sink sink);  // empty stops listening
    // Listeners hear every event as well, whoever holds the sink (the game's sound listens here).
    static int AddListener(Sink listener);  // returns the id that removes it
    static void RemoveListener(int id);
    static void Emit(std::string_view what);
};

}  // namespace gulliver
