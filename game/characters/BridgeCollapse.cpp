/*
 * Starts at one point of the bridge and spreads outward: GiveWay records where and when, and each
 * physics step loosens the planks the wave has reached, then destroys them after their fall. A
 * plank's place in the list ties it to its time in looseAt_, so the list must keep its length and
 * order.
 */
#include "game/characters/BridgeCollapse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Layers.h"

namespace gulliver {

void BridgeCollapse::GiveWay(const glm::vec3& at) {
    if (givenWay()) return;
    at_ = at;
    since_ = 0;
    // Sized before FixedUpdate runs below, which indexes it for each plank.
    looseAt_.assign(planks.size(), -1);
    if (deck) deck->enabled(false);
    FixedUpdate();  // the planks under the runner go at once
}

void BridgeCollapse::FixedUpdate() {
    if (!givenWay()) return;
    for (size_t i = 0; i < planks.size(); ++i) {
        engine::GameObject* plank = planks[i].get();
        if (!plank) continue;
        const float along = std::abs(plank->transform().position().z - at_.z);
        // The extra 1 frees the nearest planks at time 0. At speed 40, a plank 21 units off goes
        // after 0.5 s.
        if (looseAt_[i] < 0 && along <= since_ * waveSpeed + 1.f) {
            looseAt_[i] = since_;
            Loosen(*plank, static_cast<int>(i));
        } else if (looseAt_[i] >= 0 && since_ - looseAt_[i] > fallSeconds) {
            engine::Destroy(plank);
            planks[i] = nullptr;
        }
    }
    since_ += engine::Time::fixedDeltaTime();
}

void BridgeCollapse::Loosen(engine::GameObject& plank, int index) {
    // The plank's box is its drawn mesh's.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    if (auto* r = plank.GetComponent<engine::MeshRenderer>(); r && r->mesh)
        for (const auto& v : r->mesh->vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    // Without vertices lo stays above hi; the box then becomes a 0.05 cube at the origin.
    if (lo.x > hi.x) lo = hi = glm::vec3(0);
    auto* box = plank.AddComponent<engine::BoxCollider>();
    box->center = (lo + hi) * 0.5f;
    box->size = glm::max(hi - lo, glm::vec3(0.05f));
    auto* rb = plank.AddComponent<engine::Rigidbody>();
    rb->mass = plankMass;
    // Each tips its own way, so they tumble rather than drop as one sheet.
    const float side = index % 2 == 0 ? 1.f : -1.f;
    rb->angularVelocity({side * 1.5f, 0, side * 0.8f * static_cast<float>(index % 3 - 1)});
    layers::MakeDebris(plank);
}

}  // namespace gulliver
