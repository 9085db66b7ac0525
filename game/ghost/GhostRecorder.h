#pragma once
// Records the play scene's run at its physics steps: the slider's value whenever it differs from
// the step before (whoever moved it), the runner's track every few steps from the run's start,
// and how and when the run ended.
#include <optional>

#include "engine/core/Component.h"
#include "game/ghost/RunRecord.h"

namespace gulliver::ghost {

class GhostRecorder final : public engine::Component {
public:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    bool replaying = false;  // the scene replays a run: it is told of, never kept as a ghost

    const RunRecord& record() const { return record_; }
    bool ended() const { return ended_; }

private:
    void Heard(double t, std::string_view what);

    RunRecord record_;
    std::uint64_t steps_ = 0;   // physics steps of this play scene so far
    double sceneStart_ = 0;     // game time of the scene's first frame
    std::optional<double> startTime_;
    std::optional<float> last_;  // the slider as the step before saw it
    double changedAt_ = 0;       // game time (from the scene's start) of the slider's last change
    bool ended_ = false, kept_ = false;
    int listener_ = 0;
};

}  // namespace gulliver::ghost
