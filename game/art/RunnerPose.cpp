/*
 * Works out the figure's pose each frame as plain numbers, then turns its pivots to match.
 * LateUpdate takes an idle pose or reads the animator's layers: LayerPose looks up each state's
 * function through StatePose and cross-fades from the previous state, the first layer poses the
 * whole body and the second is laid over the upper body by its weight. Apply alone touches the
 * transforms. The pose functions depend on nothing but t, where 0 to 1 is one pass of the clip;
 * angles are in degrees, and fields they leave alone keep BodyPose's defaults.
 */
#include "game/art/RunnerPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace gulliver::art {

namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr float kArmRest = 9;  // hands hang clear of the belly

// An eased step, flat at both ends and held outside the range: Smooth(0, 0.25, 0.125) is 0.5. The
// two bounds must differ, as their difference is the divisor.
float Smooth(float from, float to, float t) {
    const float x = std::clamp((t - from) / (to - from), 0.f, 1.f);
    return x * x * (3 - 2 * x);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

BodyPose Idle(float t) {
    const float s = std::sin(kTau * t);
    BodyPose p;
    p.bob = 0.012f * s;  // breathing
    p.legSpread = 2;
    p.armRaiseL = p.armRaiseR = kArmRest + 2 * s;
    p.armSwingL = p.armSwingR = 3 * s;
    p.headNod = 2 * s;
    return p;
}

// At t = 0.25 the left leg is 42 degrees forward, the right 42 back and the left arm 48 back; half
// a pass later the sides have swapped. Whole sine cycles make the end meet the start.
BodyPose Run(float t) {
    const float s = std::sin(kTau * t), c = std::cos(kTau * t);
    BodyPose p;
    p.legSwingL = 42 * s;
    p.legSwingR = -42 * s;
    p.legSpread = 3;
    p.hipTwist = 6 * s;
    p.bob = 0.06f * std::abs(c);  // highest as the legs pass each other
    // Each arm swings with the other side's leg; the shoulders turn with the forward arm.
    p.armSwingL = -48 * s;
    p.armSwingR = 48 * s;
    p.armRaiseL = p.armRaiseR = kArmRest + 2;
    p.lean = 12;
    p.twist = 8 * s;
    p.headNod = -4;
    return p;
}

// Growing: a crouch that gathers, then a stretch up past full height (squash, then stretch),
// the chest out and the fists drawn back low; the arms never rise towards the shoulders.
BodyPose Enlarge(float t) {
    const float k = std::sin(glm::pi<float>() * t);
    // A full cycle against k's half: squash is 0.8 at t = 0.25 and 1.2 at 0.75, and both terms are
    // back at rest at the end.
    const float gather = std::sin(kTau * t);  // above 0 crouching, below 0 stretching
    BodyPose p;
    p.legSpread = 3 + 8 * k;
    p.bob = -0.05f * std::max(gather, 0.f);
    p.squash = 1 - 0.2f * gather;
    p.armRaiseL = p.armRaiseR = kArmRest + 12 * k;
    p.armSwingL = p.armSwingR = -24 * k;
    p.lean = -6 * k;
    p.headNod = -8 * k;
    return p;
}

BodyPose Shrink(float t) {
    const float k = std::sin(glm::pi<float>() * t);
    BodyPose p;
    p.legSpread = 3 - 2 * k;
    // The full sine first offsets the squeeze, then deepens it: about 0.98 at a quarter, 0.86
    // halfway, 0.82 at three quarters, and 1 again at the end.
    p.squash = 1 - 0.14f * k + 0.08f * std::sin(kTau * t);  // a little pop up, then squeezed small
    p.armSwingL = p.armSwingR = 35 * k;  // hugging itself small
    p.armRaiseL = p.armRaiseR = kArmRest - 6 * k;
    p.lean = 18 * k;
    p.headNod = 10 * k;
    return p;
}

// A car lifted overhead and thrown forward; the throw happens in the clip's first half, the
// part a throw plays before the run resumes.
BodyPose Fling(float t) {
    const float up = Smooth(0.f, 0.25f, t), down = Smooth(0.25f, 0.45f, t), back = Smooth(0.5f, 1.f, t);
    // Run(0) has its sine at 0, so the legs hang straight with the run's spread while the arms
    // act.
    BodyPose p = Run(0);
    // Each stage blends on from where the last one ended, and the ramps do not overlap: 175 at t =
    // 0.25, 70 at 0.45, held to 0.5, then 20 at 1.
    const float swing = Lerp(Lerp(Lerp(0, 175, up), 70, down), 20, back);
    p.armSwingL = p.armSwingR = swing;
    p.armRaiseL = p.armRaiseR = 15;
    p.lean = Lerp(Lerp(Lerp(0, -10, up), 22, down), 8, back);
    p.twist = 0;
    p.headNod = Lerp(-12 * up, 5, down);
    return p;
}

BodyPose Punch(float t) {
    const float k = std::sin(glm::pi<float>() * t);
    BodyPose p = Run(0);
    p.armSwingR = 90 * k;
    p.armSwingL = -25 * k;
    p.twist = 20 * k;
    p.lean = 12 + 8 * k;
    return p;
}

BodyPose LosingBalance(float t) {
    const float s = std::sin(kTau * t);
    BodyPose p;
    p.armSwingL = 360 * t;  // windmilling
    // The half turn keeps the arms opposite each other, and a whole turn per pass lets the clip
    // loop without a jump.
    p.armSwingR = 360 * t + 180;
    p.armRaiseL = p.armRaiseR = 35;
    p.roll = 14 * s;
    p.pitch = -10 + 5 * std::sin(2 * kTau * t);
    p.legSwingL = 10 + 20 * s;
    p.legSwingR = -15 * s;
    p.legSpread = 10;
    p.headTilt = -8 * s;
    return p;
}

BodyPose Fall(float t) {
    // The tip is complete at t = 0.6 and then holds, while arms and legs go on at different rates
    // so they do not beat together.
    const float e = Smooth(0.f, 0.6f, t), flail = std::sin(3 * kTau * t), kick = std::sin(2.5f * kTau * t);
    BodyPose p;
    p.pitch = -35 * e;  // tipping over backwards
    p.armSwingL = 150 + 25 * flail;
    p.armSwingR = 150 - 25 * flail;
    p.armRaiseL = p.armRaiseR = 35;
    p.legSwingL = 30 * kick;
    p.legSwingR = -30 * kick;
    p.legSpread = 12;
    p.headNod = -15 * e;
    return p;
}

BodyPose WinDance(float t) {
    const float s = std::sin(kTau * t), beat = std::sin(2 * kTau * t);
    BodyPose p;
    p.armRaiseL = p.armRaiseR = 145 + 20 * beat;  // both hands up, waving
    p.armSwingL = p.armSwingR = 10;
    p.hipTwist = 18 * s;
    // The absolute value doubles the beat's two cycles, giving four hops a pass.
    p.bob = 0.1f * std::abs(beat);
    p.legSpread = 6 + 6 * std::abs(beat);
    p.legSwingL = 15 * s;
    p.legSwingR = -15 * s;
    p.headTilt = 10 * s;
    p.twist = -12 * s;
    p.lean = -4;
    return p;
}

BodyPose Die(float t) {
    const float e = Smooth(0.f, 0.6f, t);
    BodyPose p;
    p.squash = 1 - 0.8f * e;  // flattened
    p.armRaiseL = p.armRaiseR = kArmRest + 70 * e;
    p.legSpread = 3 + 40 * e;
    return p;
}

}  // namespace

// Blends from a at t = 0 to b at t = 1. The upper fields are first copied whole from a, then moved
// towards b, so that order matters. A new field needs a line here or in TakeUpper, or every
// cross-fade would reset it to its default.
BodyPose BodyPose::Mix(const BodyPose& a, const BodyPose& b, float t) {
    BodyPose p;
    p.legSwingL = Lerp(a.legSwingL, b.legSwingL, t);
    p.legSwingR = Lerp(a.legSwingR, b.legSwingR, t);
    p.legSpread = Lerp(a.legSpread, b.legSpread, t);
    p.hipTwist = Lerp(a.hipTwist, b.hipTwist, t);
    p.bob = Lerp(a.bob, b.bob, t);
    p.pitch = Lerp(a.pitch, b.pitch, t);
    p.roll = Lerp(a.roll, b.roll, t);
    p.squash = Lerp(a.squash, b.squash, t);
    p.TakeUpper(a, 1);
    p.TakeUpper(b, t);
    return p;
}

void BodyPose::TakeUpper(const BodyPose& from, float w) {
    // Angles blend as plain numbers, not by the shortest turn: halfway between 360 and 0 is 180.
    armSwingL = Lerp(armSwingL, from.armSwingL, w);
    armSwingR = Lerp(armSwingR, from.armSwingR, w);
    armRaiseL = Lerp(armRaiseL, from.armRaiseL, w);
    armRaiseR = Lerp(armRaiseR, from.armRaiseR, w);
    lean = Lerp(lean, from.lean, w);
    twist = Lerp(twist, from.twist, w);
    headNod = Lerp(headNod, from.headNod, w);
    headTilt = Lerp(headTilt, from.headTilt, w);
}

BodyPose StatePose(const std::string& state, float t) {
    using Fn = BodyPose (*)(float);
    // Lower and upper body names share one full pose; which half counts is decided by the layer it
    // plays on. Names must match exactly, including case.
    static const std::pair<const char*, Fn> kStates[] = {
        {"run_lowerbody", Run},         {"run_upperbody", Run},       {"Idle_lowerbody", Idle},
        {"Idle_upperbody", Idle},       {"Idle", Idle},               {"Enlarge", Enlarge},
        {"Shrink", Shrink},             {"run_fling_upperbody", Fling}, {"punch_upperbody", Punch},
        {"Losing_Balance", LosingBalance}, {"Fall", Fall},            {"Win_dance", WinDance},
        {"Die", Die},
    };
    for (const auto& [name, fn] : kStates)
        if (state == name) return fn(t);
    return Idle(t);
}

BodyPose LayerPose(const engine::AnimatorLayerPose& layer) {
    // A layer with no state stands idle, so callers get a usable pose in every case.
    const BodyPose now = layer.state ? StatePose(layer.state->name, layer.stateTime) : Idle(0);
    if (!layer.previous || layer.blend >= 1) return now;
    return BodyPose::Mix(StatePose(layer.previous->name, layer.previousTime), now, layer.blend);
}

void RunnerPose::LateUpdate() {
    // The limbs carry no colliders: where no frame is drawn (the simulator) nothing sees them.
    const engine::Engine* e = engine::Engine::CurrentOrNull();
    // Only an engine without a render system skips the work; with no current engine the pose is
    // still computed.
    if (e && !e->system(engine::SystemSlot::Render)) return;
    const engine::Animator* a = animator.get();
    // The check for empty poses is what makes layers[0] below valid.
    const bool playing = a && a->isActiveAndEnabled() && !a->poses().empty();
    if (!playing) {
        const float t = std::fmod(engine::Time::time() / 1.5f, 1.f);
        pose_ = Idle(t);
    } else {
        const auto& layers = a->poses();
        pose_ = LayerPose(layers[0]);
        if (layers.size() > 1) pose_.TakeUpper(LayerPose(layers[1]), layers[1].weight);
    }
    Apply(pose_);
    // Compared every frame, so a new material on the body reaches the tinted parts without anyone
    // announcing it.
    if (engine::MeshRenderer* b = body.get())
        for (auto& r : tinted)
            if (r && r->material != b->material) r->material = b->material;
}

// Sets absolute local values, so nothing adds up between frames, and pivots that are null are
// skipped.
void RunnerPose::Apply(const BodyPose& p) {
    auto turn = [](engine::GameObject* go, const glm::quat& q) {
        if (go) go->transform().localRotation(q);
    };
    auto axis = [](float degrees, const glm::vec3& a) { return glm::angleAxis(glm::radians(degrees), a); };
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    if (engine::GameObject* r = rig.get()) {
        // The floor keeps the division finite. The sides widen by one over the root, which keeps
        // the volume: squash 0.8 gives about 1.118 each way, and 1.118 * 1.118 * 0.8 is 1.
        const float squash = std::max(p.squash, 0.05f);
        r->transform().localPosition({0, p.bob, 0});
        r->transform().localRotation(axis(-p.roll, z) * axis(p.pitch, x));
        r->transform().localScale({1 / std::sqrt(squash), squash, 1 / std::sqrt(squash)});
    }
    turn(hips.get(), axis(p.hipTwist, y));
    // A limb hangs along -y: turning it about -x swings it forward, about z moves it sideways.
    turn(legL.get(), axis(-p.legSpread, z) * axis(-p.legSwingL, x));
    // The right-hand factor acts first: the leg swings, then spreads. The z signs of the two legs
    // are opposite, so one positive spread opens the pair; the arms work the same way.
    turn(legR.get(), axis(p.legSpread, z) * axis(-p.legSwingR, x));
    turn(torso.get(), axis(-p.twist, y) * axis(p.lean, x));
    turn(armL.get(), axis(-p.armRaiseL, z) * axis(-p.armSwingL, x));
    turn(armR.get(), axis(p.armRaiseR, z) * axis(-p.armSwingR, x));
    turn(head.get(), axis(-p.headTilt, z) * axis(p.headNod, x));
}

}  // namespace gulliver::art
