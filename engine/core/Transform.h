#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Rotation from Euler angles in degrees, applied z, then x, then y (world axes: +x right,
// +y up, +z forward along the road).
glm::quat Euler(const glm::vec3& degrees);
glm::quat Euler(float x, float y, float z);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    // Local space (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void localPosition(const glm::vec3& p);
    void localRotation(const glm::quat& q);
    void localScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;  // degrees
    void localEulerAngles(const glm::vec3& degrees);

    // World space.
    glm::vec3 position() const;
    void position(const glm::vec3& p);
    glm::quat rotation() const;
    void rotation(const glm::quat& q);
    // Both at once, as position(p) then rotation(q) would set them, with one change.
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 eulerAngles() const;  // degrees
    void eulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;  // kept until the transform changes
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }

    void Translate(const glm::vec3& worldDelta) { position(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about local axes
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept as they are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;  // direct children by name
    bool IsChildOf(const Transform* other) const;

    // Bumped on every change of this transform or of any ancestor.
    std::uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();

    GameObject& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.f};
    mutable bool dirty_ = true;
    mutable glm::mat4 inverse_{1.f};
    mutable bool inverseDirty_ = true;
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};  // under a parent: kept until a change
    mutable bool rotationDirty_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace engine
