#pragma once
// Plays a recorded run into the slider: each size goes in before the physics step it was first
// in force at, in the frame of the time it was set when frames fall as they fell then (the same
// frame rate), else in the last frame before that step the replay sees.
#include "engine/core/Component.h"
#include "game/ghost/RunRecord.h"

namespace gulliver::ghost {

class RunReplayer final : public engine::Component {
public:
    RunRecord run;

    void Start() override;
    void FixedUpdate() override { ++steps_; }
    void Update() override;
    bool done() const { return next_ >= run.sizes.size(); }

private:
    std::uint64_t steps_ = 0;
    double sceneStart_ = 0;
    std::size_t next_ = 0;
};

}  // namespace gulliver::ghost
