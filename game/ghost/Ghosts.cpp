#include "game/ghost/Ghosts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/RunnerModel.h"
#include "game/authoring/EditorFiles.h"
#include "game/characters/RunnerStates.h"
#include "game/ghost/GhostRecorder.h"
#include "game/ghost/GhostRunner.h"
#include "game/ghost/RunReplayer.h"
#include "game/scenes/characters/RunnerAnimations.h"
#include "game/scenes/kit/PanelLayout.h"

namespace gulliver::ghost {

namespace {

constexpr std::uintmax_t kMaxGhostBytes = 4 << 20;  // an hour's run is well under this

std::optional<RunRecord> ReadGhost(const std::filesystem::path& file, bool quiet) {
    const engine::BoundedFile f = engine::ReadBoundedFile(file, kMaxGhostBytes);
    if (!f.text) {
        if (!quiet) engine::Log::Warn("Ghost {}: {}; no ghost", file.string(), f.Reason());
        return std::nullopt;
    }
    std::string why;
    auto r = ParseRunRecord(*f.text, &why);
    if (!r) engine::Log::Warn("Ghost {} cannot be read: {}; no ghost (the file is left as it is)", file.string(), why);
    return r;
}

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

bool GhostsShown() { return engine::Prefs::GetInt(kGhostsPref, 1) != 0; }

void ShowGhosts(bool on) {
    engine::Prefs::SetInt(kGhostsPref, on ? 1 : 0);
    engine::Prefs::Commit();
}

std::filesystem::path GhostFile(const std::filesystem::path& dataDir, const std::string& levelId) {
    std::string stem = levelId;
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return dataDir / "ghosts" / (stem + ".json");
}

std::optional<RunRecord> LoadGhost(const std::string& levelId, const std::string& levelHash) {
    if (Ghosts::dataDir.empty()) return std::nullopt;
    const std::filesystem::path file = GhostFile(Ghosts::dataDir, levelId);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto r = ReadGhost(file, false);
    if (!r) return std::nullopt;
    if (const std::string why = Mismatch(*r, Ghosts::version, levelHash); !why.empty()) {
        engine::Log::Info("Ghost of {} not shown: {} (the run would differ)", levelId, why);
        return std::nullopt;
    }
    if (r->result != "win") return std::nullopt;
    return r;
}

bool KeepIfBest(const RunRecord& run) {
    if (Ghosts::dataDir.empty() || run.result != "win" || Ghosts::replay) return false;
    const std::filesystem::path file = GhostFile(Ghosts::dataDir, run.levelId);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const auto old = ReadGhost(file, true);
        // A faster win of this very level and version stays; one that cannot be read is kept aside.
        if (old && Mismatch(*old, run.version, run.levelHash).empty() && old->result == "win" && old->runTime <= run.runTime)
            return false;
        if (!old) std::filesystem::rename(file, file.string() + ".unreadable", ec);
    }
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    if (!WriteWhole(file, ToJson(run), &why)) {
        engine::Log::Warn("Ghost of {} not kept: {}", run.levelId, why);
        return false;
    }
    engine::Log::Info("Ghost of {} kept: a win in {}", run.levelId, SecondsText(run.runTime));
    return true;
}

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
    // A replayed run has no ghost of its own: it is the run.
    if (Ghosts::replay) engine::NewObject("RunReplayer")->AddComponent<RunReplayer>()->run = *Ghosts::replay;
}

}  // namespace gulliver::ghost
