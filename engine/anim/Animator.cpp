/*
 * Runs a small state machine per controller layer and turns it into poses for the renderer. Play
 * and the cross-fade calls only leave a request in the layer's pending slot. Advance applies it
 * through Apply, moves state and fade clocks on, swaps in a state whose fade has ended, then calls
 * UpdatePoses. The runs in layers_ match controller_->layers index for index, and states are held
 * as indices that Desc turns into pointers. poses_ keeps such raw pointers into the controller, so
 * it has to be rebuilt whenever the controller or the layers change.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

// The bytes are taken as unsigned char so that those above 127 don't sign-extend into the upper
// bits of h. The result may be negative.
int Animator::StringToHash(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::controller(AnimatorControllerPtr c) {
    controller_ = std::move(c);
    // Dropping the old runs also drops their pending requests, whose state indices belong to the
    // former controller.
    layers_.clear();
    if (controller_) {
        for (const auto& l : controller_->layers) {
            LayerRun run;
            run.current.state = l.DefaultIndex();
            run.weight = l.defaultWeight;
            layers_.push_back(run);
        }
        if (!layers_.empty()) layers_[0].weight = 1;  // the base layer always counts fully
    }
    // Needed even for a null controller: poses_ would otherwise still point at the states of the
    // one just released.
    UpdatePoses();
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float w) {
    // Layer 0 is left out so that the base layer keeps its weight of 1.
    if (layer > 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = std::clamp(w, 0.f, 1.f);
    UpdatePoses();
}

bool Animator::HasState(int layer, const std::string& state) const {
    return controller_ && layer >= 0 && layer < layerCount() &&
           controller_->layers[static_cast<size_t>(layer)].Find(state) >= 0;
}

// An explicit layer that lacks the state gives -1; there is no fallback to the other layers. A
// negative layer searches from the base layer up.
int Animator::ResolveLayer(const std::string& state, int layer) const {
    if (!controller_) return -1;
    if (layer >= 0) return HasState(layer, state) ? layer : -1;
    for (int i = 0; i < layerCount(); ++i)
        if (HasState(i, state)) return i;
    return -1;
}

// Returns null for an index out of range, which includes the -1 that a layer without states has as
// its current state. Callers rely on this instead of checking indices themselves.
const AnimatorStateDesc* Animator::Desc(int layer, int state) const {
    if (!controller_ || layer < 0 || layer >= layerCount() || state < 0) return nullptr;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    return state < static_cast<int>(states.size()) ? &states[static_cast<size_t>(state)] : nullptr;
}

// Finds the layer and state index at once but touches only the pending slot, overwriting an
// earlier request. The -1 that callers put in Request::state is filled in here.
void Animator::Queue(const std::string& state, int layer, const Request& r) {
    const int l = ResolveLayer(state, layer);
    if (l < 0) return;
    Request q = r;
    q.state = controller_->layers[static_cast<size_t>(l)].Find(state);
    layers_[static_cast<size_t>(l)].pending = q;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    Queue(state, layer, Request{-1, true, 0, normalizedTime, true});
}

void Animator::CrossFade(const std::string& state, float normalizedTransitionDuration, int layer) {
    Queue(state, layer, Request{-1, false, normalizedTransitionDuration, 0, false});
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer) {
    Queue(state, layer, Request{-1, true, seconds, 0, false});
}

// Carries out one request on a layer. Wherever it leaves run.next set, fadeLength is above zero,
// since a fade without duration becomes a plain switch.
void Animator::Apply(LayerRun& run, int layer, const Request& r) {
    const AnimatorStateDesc* d = Desc(layer, r.state);
    if (!d) return;
    if (r.play) {
        // normalizedTime is a fraction of the state's length: 0.5 in a 2 second state starts at 1
        // second.
        run.current = {r.state, r.normalizedTime * d->length};
        run.next.reset();
        return;
    }
    // The fraction refers to the state being entered: 0.25 into a 2 second state fades for 0.5
    // seconds.
    const float duration = r.fixed ? r.duration : r.duration * d->length;
    // With 0.6 of a 1 second fade elapsed, the incoming state becomes current and keeps its time;
    // with 0.3 elapsed it is dropped and the old current state stays.
    if (run.next) {
        // Interrupted: fade on from whichever state was showing more.
        if (run.fadeLength <= 0 || run.fadeElapsed / run.fadeLength >= 0.5f) run.current = *run.next;
        run.next.reset();
    }
    if (duration <= 0) {
        run.current = {r.state, 0};
        return;
    }
    run.next = Playing{r.state, 0};
    run.fadeLength = duration;
    run.fadeElapsed = 0;
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

void Animator::Advance(float dt) {
    if (!controller_) return;
    // speed_ scales the fades too, so at speed 2 a 0.5 second fade is over after 0.25 seconds of
    // dt, and at speed 0 it stands still.
    const float step = dt * speed_;
    for (int i = 0; i < layerCount(); ++i) {
        LayerRun& run = layers_[static_cast<size_t>(i)];
        if (run.pending) {
            // Copied before the reset, which destroys the request inside the optional.
            const Request r = *run.pending;
            run.pending.reset();
            // Applied before time moves, so a newly started state and its fade already receive
            // this update's step.
            Apply(run, i, r);
        }
        if (const AnimatorStateDesc* d = Desc(i, run.current.state)) run.current.time += step * d->speed;
        if (run.next) {
            if (const AnimatorStateDesc* d = Desc(i, run.next->state)) run.next->time += step * d->speed;
            // A state's own speed doesn't affect the fade. The absolute value lets a fade finish
            // while the animator runs backwards.
            run.fadeElapsed += std::abs(step);
            if (run.fadeElapsed >= run.fadeLength) {
                // The incoming state takes over with the time it has gathered during the fade, so
                // its motion doesn't jump.
                run.current = *run.next;
                run.next.reset();
            }
        }
    }
    UpdatePoses();
}

// Leaves normalizedTime unwrapped, unlike PoseTime: 5 seconds into a 2 second state reads 2.5. An
// unknown state gives a default info with an empty name.
AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorStateDesc* d = Desc(layer, p.state);
    if (!d) return info;
    info.name = d->name;
    info.shortNameHash = StringToHash(d->name);
    info.length = d->length;
    info.speed = d->speed;
    info.loop = d->loop;
    info.normalizedTime = d->length > 0 ? p.time / d->length : 0.f;
    return info;
}

namespace {
std::vector<AnimatorClipInfo> Clips(const AnimatorStateDesc* d, float weight) {
    if (!d || d->clip.empty()) return {};
    return {AnimatorClipInfo{d->clip, d->length, weight}};
}
// Maps seconds to a position in the clip. In a looping state 2.25 becomes 0.25, and -0.25 becomes
// 0.75 because floor rounds down; other states hold at either end. A zero length gives 0 rather
// than a division by zero.
float PoseTime(const AnimatorStateDesc* d, float seconds) {
    if (!d || d->length <= 0) return 0;
    const float n = seconds / d->length;
    if (!d->loop) return std::clamp(n, 0.f, 1.f);
    return n - std::floor(n);
}
}  // namespace

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    // The complement of the weight GetNextAnimatorClipInfo reports: a quarter into a fade this
    // gives 0.75 and the other 0.25.
    const float w = run.next && run.fadeLength > 0 ? 1.f - run.fadeElapsed / run.fadeLength : 1.f;
    return Clips(Desc(layer, run.current.state), w);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (!run.next) return {};
    return Clips(Desc(layer, run.next->state), run.fadeLength > 0 ? run.fadeElapsed / run.fadeLength : 1.f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return run.next ? Info(layer, *run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next.has_value();
}

void Animator::UpdatePoses() {
    // Resets each pose to its defaults, which leaves previous null and blend 1 for the layers that
    // aren't fading.
    poses_.assign(layers_.size(), {});
    for (int i = 0; i < layerCount(); ++i) {
        const LayerRun& run = layers_[static_cast<size_t>(i)];
        AnimatorLayerPose& p = poses_[static_cast<size_t>(i)];
        p.weight = run.weight;
        if (run.next) {
            // During a fade the pose's state is the incoming one, whereas
            // GetCurrentAnimatorStateInfo still reports the outgoing one.
            p.state = Desc(i, run.next->state);
            p.stateTime = PoseTime(p.state, run.next->time);
            p.previous = Desc(i, run.current.state);
            p.previousTime = PoseTime(p.previous, run.current.time);
            p.blend = run.fadeLength > 0 ? std::clamp(run.fadeElapsed / run.fadeLength, 0.f, 1.f) : 1.f;
        } else {
            p.state = Desc(i, run.current.state);
            p.stateTime = PoseTime(p.state, run.current.time);
        }
    }
}

}  // namespace engine
