/*
 * Runs timed changes of values. The static makers add a state to the current engine's list, fill
 * in its closures and return a builder for the rest; Advance then takes each live state through
 * delay, start, eased progress, and loop or completion. While Advance is running, a kill only
 * marks the state dead, and the sweep at the end removes it.
 */
#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

TweenState* Tweens::Add(const Object& target, float duration) {
    auto s = std::make_unique<TweenState>();
    s->id = nextId_++;
    s->target = target.lifeToken();
    s->targetKey = &target;
    s->duration = std::max(0.f, duration);
    // Each state has its own heap block, so the returned pointer stays good while the vector
    // grows, until the tween is erased.
    tweens_.push_back(std::move(s));
    return tweens_.back().get();
}

namespace {
Tweens& T() { return Engine::Current().tweens(); }

TweenBuilder Vec3Tween(GameObject& go, float d, std::function<glm::vec3()> get,
                       std::function<void(const glm::vec3&)> set, glm::vec3 to) {
    TweenState* s = T().Add(go, d);
    // Shared by both closures: onStart fills it and apply reads it. Reading the start late lets a
    // delayed tween begin from wherever the object is by then. Going from 2 to 10, k = 0.25 sets
    // 4.
    auto from = std::make_shared<glm::vec3>();
    s->onStart = [from, get] { *from = get(); };
    s->apply = [from, set, to](float k) { set(*from + (to - *from) * k); };
    return TweenBuilder(s);
}
}  // namespace

TweenBuilder Tweens::Move(GameObject& go, const glm::vec3& to, float d) {
    Transform* t = &go.transform();
    return Vec3Tween(go, d, [t] { return t->position(); }, [t](const glm::vec3& v) { t->position(v); }, to);
}

TweenBuilder Tweens::MoveLocal(GameObject& go, const glm::vec3& to, float d) {
    Transform* t = &go.transform();
    return Vec3Tween(go, d, [t] { return t->localPosition(); },
                     [t](const glm::vec3& v) { t->localPosition(v); }, to);
}

TweenBuilder Tweens::Scale(GameObject& go, const glm::vec3& to, float d) {
    Transform* t = &go.transform();
    return Vec3Tween(go, d, [t] { return t->localScale(); }, [t](const glm::vec3& v) { t->localScale(v); }, to);
}

TweenBuilder Tweens::Rotate(GameObject& go, const glm::quat& to, float d) {
    Transform* t = &go.transform();
    TweenState* s = T().Add(go, d);
    auto from = std::make_shared<glm::quat>();
    s->onStart = [from, t] { *from = t->rotation(); };
    // The setter converts through the parent at each call, so the turn follows its world-space
    // path even if the parent rotates meanwhile.
    s->apply = [from, t, to](float k) { t->rotation(glm::slerp(*from, to, k)); };
    return TweenBuilder(s);
}

TweenBuilder Tweens::RotateLocal(GameObject& go, const glm::quat& to, float d) {
    Transform* t = &go.transform();
    TweenState* s = T().Add(go, d);
    auto from = std::make_shared<glm::quat>();
    s->onStart = [from, t] { *from = t->localRotation(); };
    s->apply = [from, t, to](float k) { t->localRotation(glm::slerp(*from, to, k)); };
    return TweenBuilder(s);
}

TweenBuilder Tweens::Value(const Object& target, float from, float to, float d,
                           std::function<void(float)> setter) {
    TweenState* s = T().Add(target, d);
    s->apply = [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); };
    return TweenBuilder(s);
}

TweenBuilder Tweens::Value(const Object& target, glm::vec3 from, glm::vec3 to, float d,
                           std::function<void(glm::vec3)> setter) {
    TweenState* s = T().Add(target, d);
    s->apply = [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); };
    return TweenBuilder(s);
}

TweenBuilder Tweens::Custom(const Object& target, float d, std::function<void()> onStart,
                            std::function<void(float)> apply) {
    TweenState* s = T().Add(target, d);
    s->onStart = std::move(onStart);
    s->apply = std::move(apply);
    return TweenBuilder(s);
}

void Tweens::Kill(const Object& target) { T().KillTarget(&target); }
void Tweens::Kill(std::uint64_t id) { T().KillId(id); }
bool Tweens::IsTweening(const Object& target) { return T().Has(&target); }

void Tweens::KillTarget(const void* key) {
    for (auto& t : tweens_)
        if (t->targetKey == key) t->dead = true;
    // Advance walks the list by index, so erasing under it would shift the entries; it sweeps the
    // dead itself. Killing does not call onComplete.
    if (!advancing_) std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

void Tweens::KillId(std::uint64_t id) {
    for (auto& t : tweens_)
        if (t->id == id) t->dead = true;
    if (!advancing_) std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

bool Tweens::Has(const void* key) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [key](const auto& t) { return !t->dead && t->targetKey == key; });
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    advancing_ = true;
    const size_t n = tweens_.size();  // tweens made by a completion call start next frame
    for (size_t i = 0; i < n; ++i) {
        // Refers to the state, not its slot, so it stays valid when a callback adds tweens and the
        // vector reallocates.
        TweenState& t = *tweens_[i];
        if (t.dead) continue;
        if (!t.target || !t.target->alive) {
            t.dead = true;
            continue;
        }
        float dt = t.realtime ? unscaledDelta : scaledDelta;
        if (t.delay > 0) {
            t.delay -= dt;
            if (t.delay > 0) continue;
            // The part of the frame past the delay counts toward the tween: a delay of 0.1 with a
            // frame of 0.25 leaves dt at 0.15.
            dt = -t.delay;
            t.delay = 0;
        }
        if (!t.started) {
            t.started = true;
            if (t.onStart) t.onStart();
        }
        t.elapsed += dt;
        // A zero duration finishes at once, without dividing by zero.
        const float k = t.duration <= 0 ? 1.f : std::min(1.f, t.elapsed / t.duration);
        const float p = t.forward ? k : 1.f - k;
        if (t.apply) t.apply(Evaluate(t.ease, p));
        // apply may have killed this very tween; it then neither loops nor completes.
        if (k < 1.f || t.dead) continue;
        if (t.loop != LoopType::None && t.loopsLeft != 0) {
            // The count is of repeats after the first pass: 2 gives three passes, while -1 is not
            // decremented and repeats until the tween is killed or its target dies.
            if (t.loopsLeft > 0) --t.loopsLeft;
            t.elapsed = 0;
            if (t.loop == LoopType::PingPong) t.forward = !t.forward;
            continue;
        }
        // Set before the call, so IsTweening asked from onComplete no longer counts this tween.
        t.dead = true;
        if (t.onComplete) {
            auto done = std::move(t.onComplete);  // called once, even if it starts new tweens
            done();
        }
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

}  // namespace engine
