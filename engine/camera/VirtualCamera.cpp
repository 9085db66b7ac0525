/*
 * Enabled virtual cameras enter a shared list with a rising activation number, which settles ties
 * in priority. Evaluate first moves the camera's own transform towards the followed position and
 * only then turns it, as the aim depends on where it came to stand. Without a target, the
 * transform's own position or rotation is passed on.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& LiveList() {
    static std::vector<VirtualCamera*> list;
    return list;
}
std::uint64_t gActivations = 0;

Transform* TransformOf(const Ref<GameObject>& g) { return g ? &g->transform() : nullptr; }
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return LiveList(); }

Transform* VirtualCamera::Follow() const { return TransformOf(follow_); }
// Forgetting the damped position makes the next Evaluate jump to the new target instead of gliding
// over from the old one.
void VirtualCamera::Follow(Transform* t) { follow_ = t ? &t->gameObject() : nullptr; hasDamped_ = false; }
Transform* VirtualCamera::LookAt() const { return TransformOf(lookAt_); }
void VirtualCamera::LookAt(Transform* t) { lookAt_ = t ? &t->gameObject() : nullptr; }

void VirtualCamera::OnEnable() {
    activation_ = ++gActivations;
    hasDamped_ = false;
    std::erase(LiveList(), this);
    LiveList().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(LiveList(), this); }

VirtualCamera::State VirtualCamera::Evaluate(float dt) {
    State s;
    s.fieldOfView = fieldOfView_;
    if (Transform* f = Follow()) {
        const glm::vec3 want = f->position() + followOffset_;
        if (!hasDamped_ || dt <= 0) {
            damped_ = want;
        } else {
            for (int i = 0; i < 3; ++i) {
                // Exponential approach: about 99% of the gap closed after damping seconds.
                const float k = damping[i] > 0 ? 1.f - std::exp(-4.6f * dt / damping[i]) : 1.f;
                // With damping 1 and dt 0.1, k is 1 - e^-0.46, so about 37% of the gap closes.
                damped_[i] += (want[i] - damped_[i]) * k;
            }
        }
        hasDamped_ = true;
        transform().position(damped_);
    }
    s.position = transform().position();
    if (Transform* l = LookAt()) {
        const glm::vec3 d = l->position() - s.position;
        // A target at the camera's own position gives no direction, so the rotation is kept.
        if (glm::dot(d, d) > 1e-10f) transform().LookAt(l->position());
    }
    s.rotation = transform().rotation();
    return s;
}

}  // namespace engine
