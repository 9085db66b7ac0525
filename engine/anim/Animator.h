#pragma once
// Plays an AnimatorController: per layer a current state, and during a cross-fade the state it
// fades into. Requests (Play, CrossFade) take effect at the animator's next update, the last
// one of a frame winning; until then the current state is reported as before. Time advances in
// LateUpdate by deltaTime x speed. Headless: the renderer reads poses() for procedural poses.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorClipInfo {
    std::string name;   // the clip's name
    float length = 0;   // seconds
    float weight = 1;
};

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    float normalizedTime = 0;  // grows past 1 (loops counted in its integer part)
    float length = 0;          // seconds
    float speed = 1;
    bool loop = true;
    bool IsName(const std::string& n) const { return name == n; }
};

// What a renderer needs to pose one layer.
struct AnimatorLayerPose {
    const AnimatorStateDesc* state = nullptr;     // the current state, or the one faded into
    float stateTime = 0;                          // its position in the clip, 0 ... 1
    const AnimatorStateDesc* previous = nullptr;  // the state faded out of; null outside a fade
    float previousTime = 0;
    float blend = 1;                              // weight of state against previous
    float weight = 1;                             // the layer's weight
};

class Animator : public Component {
public:
    static int StringToHash(const std::string& name);

    AnimatorControllerPtr controller() const { return controller_; }
    void controller(AnimatorControllerPtr c);  // every layer restarts at its default state

    float speed() const { return speed_; }
    void speed(float s) { speed_ = s; }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float w);
    bool HasState(int layer, const std::string& state) const;

    // layer -1: the first layer that holds the state. An unknown state changes nothing.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    // Fades into the state over normalizedTransitionDuration x the state's length.
    void CrossFade(const std::string& state, float normalizedTransitionDuration, int layer = -1);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = -1);

    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    const std::vector<AnimatorLayerPose>& poses() const { return poses_; }

    void LateUpdate() override;
    // Applies pending requests, then moves time on by dt x speed (LateUpdate calls it).
    void Advance(float dt);

private:
    struct Playing {
        int state = -1;
        float time = 0;  // seconds into the state
    };
    struct Request {
        int state;
        bool fixed;        // duration in seconds, else a fraction of the state's length
        float duration;
        float normalizedTime;  // Play only
        bool play;
    };
    struct LayerRun {
        Playing current;
        std::optional<Playing> next;
        float fadeLength = 0, fadeElapsed = 0;
        float weight = 1;
        std::optional<Request> pending;
    };
    int ResolveLayer(const std::string& state, int layer) const;
    void Queue(const std::string& state, int layer, const Request& r);
    void Apply(LayerRun& run, int layer, const Request& r);
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    const AnimatorStateDesc* Desc(int layer, int state) const;
    void UpdatePoses();

    AnimatorControllerPtr controller_;
    float speed_ = 1;
    std::vector<LayerRun> layers_;
    std::vector<AnimatorLayerPose> poses_;
};

}  // namespace engine
