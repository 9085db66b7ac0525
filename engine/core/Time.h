#pragma once
// Game time of the running engine: scaled and unscaled frame lengths, fixed step, frame count.

namespace engine {

// How many fixed steps a frame runs, from the accumulated scaled time.
struct FixedStepPlan {
    int steps = 0;
    double accumulator = 0;  // scaled time carried into the next frame
    double unscaledDelta = 0;  // the real frame, never negative
    double scaledDelta = 0;    // the frame clamped to the longest game frame, times the time scale
};
FixedStepPlan PlanFixedSteps(double accumulator, double realFrameSeconds, double timeScale,
                             double fixedDelta, double maxFrameSeconds, int maxSteps);

struct Time {
    static float time();               // scaled seconds since the engine began
    static float unscaledTime();
    static float deltaTime();          // inside FixedUpdate this is the fixed step, as callers expect
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void timeScale(float s);
    static int frameCount();
    static float realtimeSinceStartup() { return unscaledTime(); }
};

}  // namespace engine
