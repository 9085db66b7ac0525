#pragma once
// Rides on a runner in the simulator: what touches it from ahead in the latest physics step,
// and for how long it has not moved along the road, so a report can say what holds it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace gulliver::sim {

struct Blocker {
    std::string tag;     // the touching collider's tag
    std::string object;  // the top object it belongs to: the obstacle's template ("Wall", "MiniCar")
    double z = 0;        // that top object's place along the road
};

class RunnerWatch final : public engine::Component {
public:
    // Still for this long counts as stopped.
    static constexpr double kStillSeconds = 2;

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override { Note(c); }
    void OnCollisionStay(const engine::Collision& c) override { Note(c); }

    bool stopped(double now) const { return now - stillSince_ >= kStillSeconds; }
    // The latest step's contact most squarely in the runner's way, or none.
    const Blocker* ahead() const { return best_ < 0 ? nullptr : &ahead_[static_cast<size_t>(best_)]; }

private:
    void Note(const engine::Collision& c);

    std::vector<Blocker> ahead_;  // this step's contacts that face the runner's way
    int best_ = -1;
    float bestFacing_ = 0;
    double stillZ_ = 0, stillSince_ = 0;
    bool seen_ = false;
};

}  // namespace gulliver::sim
