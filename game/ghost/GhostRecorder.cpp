/*
 * Builds one RunRecord per play scene. Start stamps it with version, level and level hash, then
 * listens to the slider and to RunLog; FixedUpdate adds the inputs and the track; Heard closes the
 * record on the first win, lose or dead; the Update after that hands it on. The steps_ counter
 * ties these together, since sizes, track samples, start and end are all placed by it.
 */
#include "game/ghost/GhostRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/ghost/Ghosts.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"

namespace gulliver::ghost {

namespace {

double Now() { return engine::Engine::Current().time(); }

// GhostRunner::Start builds its id by the same rule; if the two differed, a kept ghost would not
// be found again.
std::string LevelIdOf(int level) {
    return Ghosts::levelIdOverride.empty() ? "level " + std::to_string(level) : Ghosts::levelIdOverride;
}

}  // namespace

void GhostRecorder::Start() {
    sceneStart_ = Now();
    record_.version = Ghosts::version;
    record_.level = DataUseInGame::gameData.userLevel;
    record_.levelId = LevelIdOf(record_.level);
    if (const GameManager* gm = GameManager::Instance.get(); gm && gm->readData)
        record_.levelHash = LevelHash(gm->readData->listRoad);
    // OnDestroy does not take this listener off the slider, so the callback tests its Ref before
    // it writes.
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->slider)
        gm->slider->onValueChanged.AddListener([self = engine::Ref<GhostRecorder>(this)](float) {
            if (self) self->changedAt_ = Now() - self->sceneStart_;
        });
    listener_ = RunLog::AddListener([self = engine::Ref<GhostRecorder>(this)](double t, std::string_view what) {
        if (self) self->Heard(t, what);
    });
}

void GhostRecorder::OnDestroy() {
    if (listener_) RunLog::RemoveListener(listener_);
    listener_ = 0;
}

void GhostRecorder::FixedUpdate() {
    // Counted before the early return, so steps without a slider count too. The first step has
    // index 0, and steps_ is then 1.
    const std::uint64_t step = steps_++;
    const GameManager* gm = GameManager::Instance.get();
    if (ended_ || !gm || !gm->slider) return;
    const float v = gm->slider->value();
    if (!last_) {
        last_ = v;  // the slider as the scene set it: not an input
    } else if (v != *last_) {
        if (record_.sizes.empty()) record_.startStep = step;
        // Several slider changes between two steps leave one entry, with the last value and the
        // last time.
        record_.sizes.push_back({step, v, changedAt_});
        last_ = v;
    }
    const PlayerController* p = PlayerController::Instance.get();
    // With startStep 120, samples fall on steps 120, 125, 130. The empty check comes first because
    // startStep means nothing until a size is recorded.
    if (!p || record_.sizes.empty() || (step - record_.startStep) % kTrackSteps != 0) return;
    const glm::vec3 at = p->transform().position();
    record_.track.push_back({at.z, at.y, p->size()});
}

void GhostRecorder::Heard(double t, std::string_view what) {
    if (what == RunLog::kStart && !startTime_) startTime_ = t;
    if (ended_ || (what != RunLog::kWin && what != RunLog::kLose && what != RunLog::kDead)) return;
    ended_ = true;
    record_.result = std::string(what);
    // With startStep 120 and endStep 1290, 1170 steps of 0.02 s give a runTime of 23.4 s. If the
    // slider never moved, startStep is still 0 and the time counts from the scene's first step.
    record_.endStep = steps_;
    record_.endTime = t - sceneStart_;
    // Counted in physics steps, so a replay at another frame rate shows the same time.
    record_.runTime = static_cast<double>(record_.endStep - record_.startStep) * engine::Engine::Current().options().fixedDeltaTime;
    if (const PlayerController* p = PlayerController::Instance.get()) {
        const glm::vec3 at = p->transform().position();
        // Added whatever the sampling step, so the track ends where the runner stood at the end.
        record_.track.push_back({at.z, at.y, p->size()});
    }
}

void GhostRecorder::Update() {
    if (!ended_ || kept_) return;
    kept_ = true;  // once, outside the physics step that ended the run
    if (Ghosts::onRunEnded) Ghosts::onRunEnded(record_);
    if (!replaying) KeepIfBest(record_);
}

}  // namespace gulliver::ghost
