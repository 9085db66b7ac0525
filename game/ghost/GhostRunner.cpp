#include "game/ghost/GhostRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/ghost/Ghosts.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"

namespace gulliver::ghost {

void GhostRunner::Start() {
    const GameManager* gm = GameManager::Instance.get();
    if (GhostsShown() && gm && gm->readData && !Ghosts::replay) {
        const std::string id = Ghosts::levelIdOverride.empty()
                                   ? "level " + std::to_string(DataUseInGame::gameData.userLevel)
                                   : Ghosts::levelIdOverride;
        best_ = LoadGhost(id, LevelHash(gm->readData->listRoad));
    }
    if (!best_ || best_->track.empty()) {
        best_.reset();
        if (figure) figure->SetActive(false);
        if (txtBest) txtBest->gameObject().SetActive(false);
        if (txtDifference) txtDifference->gameObject().SetActive(false);
        enabled(false);
        return;
    }
    if (txtBest) txtBest->text = "best " + SecondsText(best_->runTime);
    if (txtDifference) txtDifference->gameObject().SetActive(false);
    listener_ = RunLog::AddListener([self = engine::Ref<GhostRunner>(this)](double t, std::string_view what) {
        if (self) self->Heard(t, what);
    });
    Pose(0);
}

void GhostRunner::OnDestroy() {
    if (listener_) RunLog::RemoveListener(listener_);
    listener_ = 0;
}

void GhostRunner::Heard(double t, std::string_view what) {
    if (what == RunLog::kStart && !startTime_) startTime_ = t;
    if (what != RunLog::kWin || endTime_) return;
    endTime_ = t;
    if (!txtDifference) return;
    const double run = t - startTime_.value_or(t);
    txtDifference->text = DifferenceText(run, best_->runTime);
    // Faster than the best: green; slower: the warm red of the lose panel.
    txtDifference->color = run < best_->runTime ? glm::vec4(0.45f, 1, 0.5f, 1) : glm::vec4(1, 0.5f, 0.42f, 1);
    txtDifference->gameObject().SetActive(true);
}

void GhostRunner::Pose(double t) {
    if (!figure) return;
    const TrackPoint p = TrackAt(best_->track, t);
    figure->transform().position({lane, p.y, p.z});
    figure->transform().localScale(glm::vec3(p.size));
}

void GhostRunner::Update() {
    if (!startTime_) return;  // the ghost waits at the start for the player's first move
    Pose(engine::Engine::Current().time() - *startTime_);
}

}  // namespace gulliver::ghost
