#include "game/scenes/gameplay/GhostBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/RunnerModel.h"
#include "game/characters/RunnerStates.h"
#include "game/ghost/GhostRecorder.h"
#include "game/ghost/GhostRunner.h"
#include "game/ghost/Ghosts.h"
#include "game/ghost/RunReplayer.h"
#include "game/kit/PanelLayout.h"
#include "game/scenes/characters/RunnerAnimations.h"

namespace gulliver {

namespace {

using namespace ghost;

constexpr glm::vec4 kGhostColor{0.55f, 0.85f, 1.0f, 0.45f};

// The see-through runner, no body and no collider: nothing of the run touches it. Every part is
// see-through in one colour but the eyes and the shadow, which would show through the head and the road.
engine::GameObject* Figure() {
    engine::GameObject* go = engine::NewObject("Ghost");
    AddRunnerAnimator(*go);
    const engine::MaterialPtr look = engine::MakeMaterial("GhostBody", kGhostColor);
    art::BuildRunner(*go, nullptr, {true, look, nullptr});
    for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::string& name = r->gameObject().name();
        if (name == "ModelEyes" || name.find("Shadow") != std::string::npos) r->enabled(false);
        else r->material = look;
    }
    if (auto* anim = go->GetComponent<engine::Animator>()) {
        anim->CrossFade(anim_states::RunLower, 0, 0);
        anim->CrossFade(anim_states::RunUpper, 0, 1);
    }
    return go;
}

}  // namespace

void BuildGhost(engine::Transform* canvasRoot) {
    auto* recorder = engine::NewObject("GhostRecorder")->AddComponent<GhostRecorder>();
    const PanelLayout L("GhostMarks");
    engine::Transform* marks = &L.Rect("GhostMarks", canvasRoot)->transform();
    auto* runner = engine::NewObject("GhostRunner")->AddComponent<GhostRunner>();
    runner->figure = Figure();
    runner->recorder = recorder;
    engine::Image* mark = L.Rounded("GhostMark", marks);
    runner->mark = &mark->gameObject();
    runner->txtBest = L.Label("txtGhostBest", &mark->transform());
    runner->txtDifference = L.Label("txtGhostDifference", marks);
    runner->endMark = L.Rect("endMark", marks);
    // A replayed run plays the first play scene only, with no ghost beside it and none kept of it:
    // the level after it is the player's.
    if (Ghosts::replay) {
        engine::NewObject("RunReplayer")->AddComponent<RunReplayer>()->run = std::move(*Ghosts::replay);
        Ghosts::replay.reset();
        runner->replaying = true;
        recorder->replaying = true;
    }
}

}  // namespace gulliver
