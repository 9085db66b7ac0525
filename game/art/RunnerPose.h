#pragma once
// Moves a runner's limbs after its animator each frame: the lower body (legs, hops, the whole
// figure's tilt and squash) from layer 0, the upper body (arms, lean, head) from layer 1, each
// blended through the animator's cross-fades. The limbs also wear the body's colour.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class MeshRenderer;
struct AnimatorLayerPose;
}  // namespace engine

namespace gulliver::art {

// Angles in degrees. Swings are forward of hanging straight down; raises are outward, to the side.
struct BodyPose {
    // Lower body.
    float legSwingL = 0, legSwingR = 0;
    float legSpread = 0;
    float hipTwist = 0;
    float bob = 0;        // the figure's lift, in the runner's own units (2 tall)
    float pitch = 0;      // the whole figure tips forward about the feet
    float roll = 0;       // the whole figure leans right
    float squash = 1;     // height factor; the width keeps the volume
    // Upper body.
    float armSwingL = 0, armSwingR = 0;
    float armRaiseL = 0, armRaiseR = 0;
    float lean = 0;       // torso forward
    float twist = 0;      // torso turned left
    float headNod = 0;    // head down
    float headTilt = 0;   // head towards the right shoulder

    static BodyPose Mix(const BodyPose& a, const BodyPose& b, float t);
    void TakeUpper(const BodyPose& from, float weight);
};

// The pose of a state by name at a point of its clip (0 ... 1); unknown states stand idle.
BodyPose StatePose(const std::string& state, float t);
// One layer of the animator, with its cross-fade.
BodyPose LayerPose(const engine::AnimatorLayerPose& layer);

class RunnerPose final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // the states to show; none: standing idle
    engine::Ref<engine::GameObject> rig;     // the whole figure, pivoting at the feet
    engine::Ref<engine::GameObject> hips;
    engine::Ref<engine::GameObject> legL, legR;
    engine::Ref<engine::GameObject> torso;
    engine::Ref<engine::GameObject> armL, armR;
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::MeshRenderer> body;                  // wears the colour
    std::vector<engine::Ref<engine::MeshRenderer>> tinted;  // limbs and head in the body's colour

    void Start() override { LateUpdate(); }
    void LateUpdate() override;

    const BodyPose& pose() const { return pose_; }

private:
    void Apply(const BodyPose& p);

    BodyPose pose_;
};

}  // namespace gulliver::art
