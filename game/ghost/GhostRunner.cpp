#include "game/ghost/GhostRunner.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/characters/RunnerStates.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Language.h"
#include "game/ghost/GhostRecorder.h"
#include "game/ghost/Ghosts.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"

namespace gulliver::ghost {

void GhostRunner::Start() {
    const GameManager* gm = GameManager::Instance.get();
    if (GhostsShown() && gm && gm->readData && !replaying) {
        const std::string id = Ghosts::levelIdOverride.empty()
                                   ? "level " + std::to_string(DataUseInGame::gameData.userLevel)
                                   : Ghosts::levelIdOverride;
        best_ = LoadGhost(id, LevelHash(gm->readData->listRoad));
    }
    if (!best_ || best_->track.empty()) {
        best_.reset();
        if (figure) figure->SetActive(false);
        if (mark) mark->SetActive(false);
        if (txtDifference) txtDifference->gameObject().SetActive(false);
        enabled(false);
        return;
    }
    if (txtBest) txtBest->text = Fill(Tr("best {time}"), {{"time", SecondsText(best_->runTime)}});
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
    if (what == RunLog::kResult && endTime_ && txtDifference) {
        // The panel takes the top of the screen: the difference goes under it, in a line.
        if (mark) mark->SetActive(false);
        txtDifference->text = Fill(Tr("{difference} on your best {time}"),
                                   {{"difference", txtDifference->text}, {"time", SecondsText(best_->runTime)}});
        txtDifference->fontSize = 56;
        if (endMark) {
            engine::RectTransform* r = txtDifference->rectTransform();
            r->transform().SetParent(&endMark->transform(), false);
            r->SetAnchors({0, 0}, {1, 1});
            r->anchoredPosition = {0, 0};
            r->sizeDelta = {0, 0};
        }
        return;
    }
    if (what != RunLog::kWin || endTime_) return;
    endTime_ = t;
    if (!txtDifference) return;
    // In physics steps, as the best was timed (the recorder heard the win first: it listened first).
    const double run = recorder && recorder->ended() ? recorder->record().runTime : t - startTime_.value_or(t);
    txtDifference->text = DifferenceText(run, best_->runTime);
    // Faster than the best: green; slower: the warm red of the lose panel.
    txtDifference->color = run < best_->runTime ? glm::vec4(0.45f, 1, 0.5f, 1) : glm::vec4(1, 0.5f, 0.42f, 1);
    txtDifference->gameObject().SetActive(true);
}

void GhostRunner::Pose(double t) {
    if (!figure) return;
    const TrackPoint p = TrackAt(best_->track, t);
    // At the end of its track the ghost has won: it dances at its chest, as the player does.
    if (!danced_ && t >= best_->runTime)
        if (auto* anim = figure->GetComponent<engine::Animator>()) {
            danced_ = true;
            anim->CrossFadeInFixedTime(anim_states::WinDance, 0.1f, 0);
            anim->CrossFadeInFixedTime(anim_states::WinDance, 0.1f, 1);
        }
    figure->transform().position({0, p.y, p.z});  // the player's lane: it runs where the player runs
    figure->transform().localScale(glm::vec3(p.size));
}

void GhostRunner::Update() {
    // The settings' switch acts at once, mid-run too.
    const bool shown = GhostsShown();
    if (figure && figure->activeSelf() != shown) figure->SetActive(shown);
    if (mark && !endTime_ && mark->activeSelf() != shown) mark->SetActive(shown);
    if (!startTime_) return;  // the ghost waits at the start for the player's first move
    Pose(engine::Engine::Current().time() - *startTime_);
}

}  // namespace gulliver::ghost
