#pragma once
// Tweens: a value driven from a start to an end over a duration, with an easing and one
// completion call. Each tween belongs to a target object and dies with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/sched/Ease.h"

namespace engine {

class GameObject;

enum class LoopType { None, Restart, PingPong };

struct TweenState {
    std::uint64_t id = 0;
    std::shared_ptr<LifeToken> target;   // the object the tween moves
    const void* targetKey = nullptr;     // for Kill(target)
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    bool realtime = false;               // runs on while the time scale is 0
    LoopType loop = LoopType::None;
    int loopsLeft = 0;                   // -1: forever
    bool forward = true;
    bool started = false;
    bool dead = false;
    std::function<void()> onStart;       // captures the start value when the delay ends
    std::function<void(float)> apply;    // eased progress in [0, 1] (may overshoot)
    std::function<void()> onComplete;
};

// Fluent set-up of a tween that has just been created.
class TweenBuilder {
public:
    explicit TweenBuilder(TweenState* s) : s_(s) {}
    TweenBuilder& setEase(Ease e) { s_->ease = e; return *this; }
    TweenBuilder& setDelay(float d) { s_->delay = d; return *this; }
    TweenBuilder& setRealtime(bool on = true) { s_->realtime = on; return *this; }
    TweenBuilder& setLoop(LoopType t, int count = -1) { s_->loop = t; s_->loopsLeft = count; return *this; }
    TweenBuilder& setOnComplete(std::function<void()> f) { s_->onComplete = std::move(f); return *this; }
    std::uint64_t id() const { return s_->id; }

private:
    TweenState* s_;
};

class Tweens {
public:
    // Game objects' transforms.
    static TweenBuilder Move(GameObject& go, const glm::vec3& to, float duration);
    static TweenBuilder MoveLocal(GameObject& go, const glm::vec3& to, float duration);
    static TweenBuilder Scale(GameObject& go, const glm::vec3& to, float duration);
    static TweenBuilder Rotate(GameObject& go, const glm::quat& to, float duration);
    static TweenBuilder RotateLocal(GameObject& go, const glm::quat& to, float duration);
    // Any value: setter gets from + (to - from) * eased progress.
    static TweenBuilder Value(const Object& target, float from, float to, float duration,
                              std::function<void(float)> setter);
    static TweenBuilder Value(const Object& target, glm::vec3 from, glm::vec3 to, float duration,
                              std::function<void(glm::vec3)> setter);
    // Anything else: apply(eased progress), onStart when the delay ends.
    static TweenBuilder Custom(const Object& target, float duration, std::function<void()> onStart,
                               std::function<void(float)> apply);

    static void Kill(const Object& target);
    static void Kill(std::uint64_t id);
    static bool IsTweening(const Object& target);

    // Engine side.
    void Advance(float scaledDelta, float unscaledDelta);
    TweenState* Add(const Object& target, float duration);
    void KillTarget(const void* key);
    void KillId(std::uint64_t id);
    bool Has(const void* key) const;
    size_t count() const { return tweens_.size(); }

private:
    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace engine
