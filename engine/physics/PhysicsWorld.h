#pragma once
// The physics world of one engine, on Bullet. engine::Host makes one; a test may make one beside a
// bare engine:
//     engine::Engine e;
//     engine::PhysicsWorld physics(e);   // takes the engine's physics slot; must not outlive e
// Each fixed step it pushes transform, scale, shape and layer changes into the simulation,
// steps it once, writes dynamic bodies back to their transforms, then reports every touching
// pair of colliders: first the Exits, then the Enters of new pairs, then the Stays, each group
// in the order of the pairs' collider ids (colliders are numbered as they are enabled).
// A pair reports when one side is a dynamic body, or when one side is a trigger and either side
// has a body. Each report goes to the components of both colliders' objects and of the objects
// holding their bodies, enabled or not (enabled gates per-frame hooks only). Disabling a
// collider, deactivating or destroying its object or switching its trigger flag sends its
// Exits at once. A scene load starts a fresh simulation.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace engine {

class Collider;
class Rigidbody;

constexpr int kLayerCount = 32;
constexpr int kAllLayers = -1;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0;

    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();  // the running engine's world
    static PhysicsWorld* CurrentOrNull();

    // Reaches every body at once, sleeping ones included. A sleeping body is woken only when
    // the direction changes: a body at rest stays at rest under a stronger or weaker pull.
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);

    // Layers 0..31 (an object on another layer counts as layer 0). Every pair collides by default.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Closest hit along the ray within maxDistance; triggers only when asked.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = 1e30f, int layerMask = kAllLayers, bool hitTriggers = false);
    // Colliders overlapping the volume, in collider id order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         int layerMask = kAllLayers, bool hitTriggers = false);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                      int layerMask = kAllLayers, bool hitTriggers = false);

    // One physics step (the engine calls it from its fixed step).
    void FixedStep(float dt) override;
    void OnSceneUnloaded() override;
    void OnSceneWillBuild(Scene&) override;

    // For tests and benchmarks.
    int touchingPairCount() const;
    int simulatedObjectCount() const;  // Bullet collision objects in the world
    int broadphaseDepth() const;       // the deepest leaf of Bullet's broadphase trees

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

// The current world in the shape game code uses it.
struct Physics {
    static glm::vec3 gravity();
    static void gravity(const glm::vec3& g);  // the same as SetGravity
    static void SetGravity(const glm::vec3& g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = 1e30f, int layerMask = kAllLayers, bool hitTriggers = false);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = kAllLayers, bool hitTriggers = false);
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                             int layerMask = kAllLayers, bool hitTriggers = false);
};

}  // namespace engine
