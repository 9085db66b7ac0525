#pragma once
// The ghost: a see-through runner that follows the stored best run's track from the moment the
// player starts, with the "best 23.4 s" mark and, once the player wins, the difference.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ghost/RunRecord.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace gulliver::ghost {

class GhostRecorder;

class GhostRunner final : public engine::Component {
public:
    engine::Ref<engine::GameObject> figure;  // the see-through runner
    engine::Ref<engine::GameObject> mark;    // the strip of "best 23.4 s"
    engine::Ref<engine::Text> txtBest;
    engine::Ref<engine::Text> txtDifference; // "-0.8 s" big at the end, then a line under the panel
    engine::Ref<engine::RectTransform> endMark;  // where that line goes once the result panel shows
    engine::Ref<GhostRecorder> recorder;  // the player's run, timed as the ghost's was
    bool replaying = false;                  // the scene replays a run: no ghost

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const std::optional<RunRecord>& best() const { return best_; }

private:
    void Heard(double t, std::string_view what);
    void Pose(double t);

    std::optional<RunRecord> best_;
    std::optional<double> startTime_, endTime_;
    bool danced_ = false;
    int listener_ = 0;
};

}  // namespace gulliver::ghost
