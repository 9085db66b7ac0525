/*
 * Keeps each object's local pose and derives its world pose on demand. Setters change local values
 * and mark the whole subtree stale; the matrix and rotation getters then rebuild their caches when
 * next read, pulling fresh values from the parent chain. World-space setters convert into the
 * parent's space and store local values, so the local pose is the one source of truth. Reparenting
 * rewires the child lists and can recompute the local pose to hold the world one.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

glm::quat Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Quaternion products apply right to left: z first, then x, then y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }

void Transform::localPosition(const glm::vec3& p) { localPosition_ = p; MarkDirty(); }
void Transform::localRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); MarkDirty(); }
void Transform::localScale(const glm::vec3& s) { localScale_ = s; MarkDirty(); }

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::localEulerAngles(const glm::vec3& d) { localRotation(Euler(d)); }

void Transform::MarkDirty() {
    dirty_ = true;
    inverseDirty_ = true;
    rotationDirty_ = true;
    ++version_;
    // Goes down even through children already stale, because each version must rise on every
    // change and the three flags are cleared independently.
    for (Transform* c : children_) c->MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale, then rotation, then translation. Under an unrotated parent at x = 10 with scale
        // 2, a child at local x = 1 lands at world x = 12.
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::toMat4(localRotation_) *
                          glm::scale(glm::mat4(1.f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // Needs its own flag: reading the world matrix clears dirty_ while the inverse is still old.
    if (inverseDirty_ || dirty_) {
        inverse_ = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return inverse_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::position(const glm::vec3& p) {
    localPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationDirty_) {
        // Composed from rotations alone, so scale in the parent chain can't distort it.
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::rotation(const glm::quat& q) {
    localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Writes the fields directly so the subtree is walked once and the version rises by one.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::eulerAngles(const glm::vec3& d) { rotation(Euler(d)); }

// A per-axis product up the chain that ignores rotation, so it's only approximate when a rotated
// child sits under uneven scale.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes.
    localRotation(localRotation_ * Euler(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation
    // stays.
    if (glm::length(dir) < 1e-6f) return;
    rotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// Leaves the caches and local values alone; SetParent marks the subtree stale afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // The world pose must be read before detaching, while the old parent still defines it.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(wp, 1.f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            const glm::vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent of scale 2 becomes local 3. A zero parent axis divides
            // by 1 instead, avoiding infinity.
            localScale_ = ws / glm::vec3(ps.x == 0 ? 1 : ps.x, ps.y == 0 ? 1 : ps.y, ps.z == 0 ? 1 : ps.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed in both modes, since the caches were built against the old parent.
    MarkDirty();
    owner_.UpdateActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// A child is always in its parent's list: moving it is a rotation, the others keep their order.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    const auto it = std::find(s.begin(), s.end(), this);
    // With A, B, C, D, moving B gives A, C, D, B.
    if (it != s.end()) std::rotate(it, it + 1, s.end());
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    const auto it = std::find(s.begin(), s.end(), this);
    // With A, B, C, D, moving C gives C, A, B, D.
    if (it != s.end()) std::rotate(s.begin(), it, it + 1);
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as a child of itself; a null argument gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
