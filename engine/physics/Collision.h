#pragma once
// What a contact hook receives: the other collider of a touching pair and where they touch.
#include <span>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.f};   // world space, midway between the two surfaces
    glm::vec3 normal{0.f};  // world space, from the other collider towards this one
    float separation = 0;   // negative while the shapes overlap
};

class Collision {
public:
    Collision(Collider& other, Collider& self, std::span<const ContactPoint> contacts)
        : other_(&other), self_(&self), contacts_(contacts) {}

    // The other side: its collider, that collider's own object (a child part of a compound body
    // reports itself, not the body's root), its tag, and the body it belongs to (or null).
    Collider& collider() const { return *other_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }
    Rigidbody* rigidbody() const;

    // This side's collider (the receiving object's, or a child part of the receiving body).
    Collider& thisCollider() const { return *self_; }

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint& GetContact(int i) const { return contacts_[static_cast<size_t>(i)]; }
    std::span<const ContactPoint> contacts() const { return contacts_; }

private:
    Collider* other_;
    Collider* self_;
    std::span<const ContactPoint> contacts_;  // valid during the hook only
};

}  // namespace engine
