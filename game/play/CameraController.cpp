#include "game/play/CameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/Config.h"

namespace gulliver {

// Holds a handle, not the controller, so a shake outliving its camera does no harm.
engine::Coroutine CameraController::ShakeSeq(engine::Ref<CameraController> self, float duration, float magnitude) {
    struct Counted {
        engine::Ref<CameraController> c;
        explicit Counted(engine::Ref<CameraController> r) : c(std::move(r)) {
            if (c) ++c->shakes_;
        }
        ~Counted() {
            if (c) --c->shakes_;
        }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
    } counted(self);
    if (Config::GetReducedMotion()) co_return;  // the player asked for a still camera
    float elapsed = 0;
    while (elapsed < duration) {
        const float s = magnitude * 0.1f;
        if (!self || !self->tempCam) co_return;
        glm::vec3 o = self->tempCam->followOffset();
        self->tempCam->followOffset({o.x + s, o.y + s, -10});
        co_await engine::Wait(0.1f);
        if (!self || !self->tempCam) co_return;
        o = self->tempCam->followOffset();
        self->tempCam->followOffset({o.x - s, o.y - s, -10});
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (self && self->tempCam) self->tempCam->followOffset(self->camLocalPos);
}

void CameraController::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CameraController::Start() {
    tempCam = camPos;
    Frame();  // the first frame drawn is framed already
    if (tempCam) camLocalPos = tempCam->followOffset();
}

void CameraController::Update() { Frame(); }

engine::Coroutine CameraController::Shake(float duration, float magnitude) {
    return ShakeSeq(engine::Ref<CameraController>(this), duration, magnitude);
}

void CameraController::Frame() {
    if (!runner) return;
    const float size = runner->transform().localScale().x;
    Frame(run, size, shakes_ == 0);
    Frame(race, size, true);
    Frame(end, size, true);
    // A shake ends where the framing stands now.
    if (shakes_ == 0 && run.cam && !run.table.empty()) camLocalPos = run.cam->followOffset();
}

void CameraController::Frame(Framed& f, float size, bool offset) {
    if (f.table.empty()) return;
    const CameraFraming at = FramingAt(f.table, size);
    glm::vec3 place = at.offset;
    if (&f == &race) place += glm::normalize(at.offset - at.look) * RaceStepBack(at);
    if (offset && f.cam) f.cam->followOffset(place);
    // The look-at point is a child of the runner: its local position is scaled by the size.
    if (f.target && size > 0) f.target->transform().localPosition(at.look / size);
}

float CameraController::RaceStepBack(const CameraFraming& at) {
    const float line = glm::length(at.offset - at.look);
    if (!rival || !rival->activeInHierarchy() || !view || !race.cam || line < 1e-3f) return raceBack_ = 0;
    const glm::vec3 feet = runner->transform().position();
    const glm::vec3 eye = feet + at.offset, look = feet + at.look, away = (at.offset - at.look) / line;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const FramingLens lens{race.cam->fieldOfView(), h > 0 ? w / h : 9.f / 16.f, view->nearClip, kRaceScreenLo,
                           kRaceScreenHi};
    // The runner is framed by its table; stepping back along the line of sight keeps it so.
    const WorldBox them[] = {RunnerRoom(rival->transform().position(), rival->transform().localScale().x)};
    const float need = StepBackToFrame(lens, eye, look, them, kRaceClearance);
    // No farther than keeps the runner out of the thick of the fog (where the table does not put
    // it there already).
    float reach = line * (raceReach - 1);
    if (engine::RenderSettings::fog) {
        const float deep = engine::RenderSettings::fogStartDistance +
                           kRaceFogDepth * (engine::RenderSettings::fogEndDistance - engine::RenderSettings::fogStartDistance);
        const glm::vec3 v = eye - (feet + glm::vec3(0, runner->transform().localScale().x, 0));
        const float along = glm::dot(v, away), d2 = glm::dot(v, v);
        const float limit = std::max(deep * deep, d2);
        reach = std::min(reach, -along + std::sqrt(std::max(0.f, along * along - (d2 - limit))));
    }
    float want = 0;
    if (need <= reach || rival->transform().position().z >= feet.z) {
        want = need;  // beside or ahead it is always within reach
    } else if (PartlyInView(lens, eye + away * reach, look, them[0])) {
        // Too far behind to frame whole, yet in sight from the farthest place: the camera waits
        // there while the rival slips out of the bottom of the screen (or comes back into
        // reach). Stepping in now would carry the camera into it.
        want = reach;
    }
    // Wholly out of sight from the farthest place, it stays out of sight from every place
    // nearer along the line of sight: the camera steps back in.
    // Following the rival exactly while it drifts; a jump (it comes within reach, or is let go)
    // is crossed in about half a second out and a second in.
    const float dt = engine::Time::deltaTime();
    raceBack_ += std::clamp(want - raceBack_, -0.8f * line * dt, 1.6f * line * dt);
    return raceBack_;
}

}  // namespace gulliver
