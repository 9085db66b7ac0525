#pragma once
// The animator states of the runners: the player and the bot racer share them, their animation
// controller is built from them, and AnimState asks for them by move.

namespace gulliver {

namespace anim_states {
// Layer 0 holds the lower body, layer 1 the upper body; whole-body moves are on both.
inline constexpr const char* RunLower = "run_lowerbody";
inline constexpr const char* RunUpper = "run_upperbody";
inline constexpr const char* IdleLower = "Idle_lowerbody";
inline constexpr const char* IdleUpper = "Idle_upperbody";
inline constexpr const char* Enlarge = "Enlarge";
inline constexpr const char* Shrink = "Shrink";
inline constexpr const char* Fling = "run_fling_upperbody";
inline constexpr const char* Punch = "punch_upperbody";
inline constexpr const char* LosingBalance = "Losing_Balance";
inline constexpr const char* Fall = "Fall";
inline constexpr const char* WinDance = "Win_dance";
inline constexpr const char* Die = "Die";  // the small bots' only
}  // namespace anim_states

// What a runner's AnimState is asked to play, numbered as the requests have always been.
// None is where the player's memory of its last request returns once it runs again.
enum class RunnerMove {
    None = 0,
    Run = 1,
    Grow = 2,
    Shrink = 3,
    ThrowCar = 4,
    LoseBalance = 5,
    Fall = 6,
    Win = 7,
    Punch = 8,
};

// The state a move plays on each layer; null where the move leaves that layer alone. Which of
// them a controller cross-fades (and how) is its own rule.
struct LayerStates {
    const char* lower = nullptr;
    const char* upper = nullptr;
};

constexpr LayerStates StatesOf(RunnerMove move) {
    using namespace anim_states;
    switch (move) {
        case RunnerMove::Run: return {RunLower, RunUpper};
        case RunnerMove::Grow: return {Enlarge, Enlarge};
        case RunnerMove::Shrink: return {Shrink, Shrink};
        case RunnerMove::ThrowCar: return {nullptr, Fling};
        case RunnerMove::LoseBalance: return {LosingBalance, LosingBalance};
        case RunnerMove::Fall: return {Fall, Fall};
        case RunnerMove::Win: return {WinDance, WinDance};
        case RunnerMove::Punch: return {nullptr, Punch};
        case RunnerMove::None: break;
    }
    return {};
}

}  // namespace gulliver
