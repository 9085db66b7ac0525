#include "app/sim/RunnerWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace gulliver::sim {

namespace {
constexpr double kMoved = 0.05;     // along the road; less is standing still
constexpr float kFacing = 0.3f;     // a contact normal at least this much against the run's way
}  // namespace

void RunnerWatch::FixedUpdate() {
    // The physics step and its contacts follow: start this step's list afresh.
    ahead_.clear();
    best_ = -1;
    bestFacing_ = 0;
    const double now = engine::Engine::Current().time();
    const double z = transform().position().z;
    if (!seen_ || std::abs(z - stillZ_) > kMoved) {
        seen_ = true;
        stillZ_ = z;
        stillSince_ = now;
    }
}

void RunnerWatch::Note(const engine::Collision& c) {
    // The normals point from the other collider towards the runner: one ahead points back along -z.
    float facing = 0;
    for (const auto& p : c.contacts()) facing = std::max(facing, -p.normal.z);
    if (facing < kFacing) return;
    const engine::Transform* top = &c.transform();
    while (top->parent()) top = top->parent();
    ahead_.push_back({c.collider().tag(), top->gameObject().name(), top->position().z});
    if (facing > bestFacing_) {
        bestFacing_ = facing;
        best_ = static_cast<int>(ahead_.size()) - 1;
    }
}

}  // namespace gulliver::sim
