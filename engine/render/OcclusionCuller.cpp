/*
 * Shows or hides registered objects by testing them against the planes of the camera's view. Start
 * launches a coroutine that waits for a camera; until it sets initialized, LateUpdate returns
 * early. LateUpdate then compares the camera's pose and lens with those of the last test, and on a
 * difference, or when stale_ is set, hands the camera to Test. The list holds plain pointers, so
 * an object must unregister before it dies.
 */
#include "engine/render/OcclusionCuller.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/OcclusionCulledRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Closer than this, the camera counts as standing still.
constexpr float kSamePosition = 1e-4f;
constexpr float kSameRotation = 1e-7f;  // 1 - |cos| of half the angle between the rotations

// Two rotations count as one when their quaternions differ only in sign, hence the abs. The poses
// compared are now and the last test, not the last frame, so a slow drift adds up until it passes
// the limit.
bool SamePose(const glm::vec3& p0, const glm::quat& r0, const glm::vec3& p1, const glm::quat& r1) {
    return glm::length(p1 - p0) <= kSamePosition && 1.f - std::abs(glm::dot(r0, r1)) <= kSameRotation;
}

}  // namespace

OcclusionCuller* OcclusionCuller::Instance() {
    if (!mInstance)
        if (Engine* e = Engine::CurrentOrNull()) mInstance = e->FindObjectOfType<OcclusionCuller>();
    return mInstance;
}

void OcclusionCuller::Register(OcclusionCulledRenderer* pObj) {
    if (!pObj || std::find(culledRenderers.begin(), culledRenderers.end(), pObj) != culledRenderers.end()) return;
    culledRenderers.push_back(pObj);
}

void OcclusionCuller::UnRegister(OcclusionCulledRenderer* pObj) { std::erase(culledRenderers, pObj); }

OcclusionCuller::Lens OcclusionCuller::LensOf(const Camera& camera) {
    Lens l;
    l.fieldOfView = camera.fieldOfView;
    l.nearClip = camera.nearClip;
    l.farClip = camera.farClip;
    // With near 0.3, far 1000 and fog ending at 80, the far side is 80. A fog end at or below the
    // near clip still leaves a sliver of depth, so the projection never divides by zero.
    if (RenderSettings::fog) l.farClip = std::max(l.nearClip + 1e-3f, std::min(l.farClip, RenderSettings::fogEndDistance));
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A screen of zero height has no ratio of its own.
    l.aspect = h > 0 ? w / h : Renderer::kReferenceAspect;
    return l;
}

ViewPlanes OcclusionCuller::PlanesOf(const Camera& camera) {
    const Lens l = LensOf(camera);
    View v;
    v.position = camera.transform().position();
    v.rotation = camera.transform().rotation();
    // The rows of the view-projection give the planes (Gribb & Hartmann).
    const glm::mat4 m = glm::transpose(Renderer::Projection(l.fieldOfView, l.aspect, l.nearClip, l.farClip) *
                                       Renderer::ViewMatrix(v));
    // After the transpose m[i] is row i. Clip space keeps -w <= x <= w, so row 3 plus row 0 is the
    // left plane and row 3 minus row 0 the right; y and z follow likewise.
    ViewPlanes planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // With a normal of length 1, dot(normal, p) + w is a distance in world units.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

void OcclusionCuller::Awake() {
    if (!mInstance) mInstance = this;
}

void OcclusionCuller::Start() { StartCoroutine(FindCamera()); }

Coroutine OcclusionCuller::FindCamera() {
    if (!mainCamera) mainCamera = Camera::main();
    while (!mainCamera) {
        co_await NextFrame();
        mainCamera = Camera::main();
    }
    initialized = true;
}

void OcclusionCuller::LateUpdate() {
    const Camera* cam = mainCamera.get();
    if (!initialized || !cam) return;
    // Nothing draws the frames (the simulator): nothing to spare, so no test.
    if (!Engine::Current().system(SystemSlot::Render)) return;
    const glm::vec3 pos = cam->transform().position();
    const glm::quat rot = cam->transform().rotation();
    const Lens lens = LensOf(*cam);
    if (!stale_ && SamePose(mLastCamPos, mLastCamRot, pos, rot) && lens == mLastLens) return;
    stale_ = false;
    mLastCamPos = pos;
    mLastCamRot = rot;
    mLastLens = lens;
    Test(*cam);
}

void OcclusionCuller::Test(const Camera& camera) {
    const ViewPlanes planes = PlanesOf(camera);
    visibleCount = 0;
    // The calls in this loop must not register or unregister objects: that would invalidate its
    // iterators.
    for (OcclusionCulledRenderer* o : culledRenderers) {
        if (o->InSidePlanes(planes)) {
            o->MakeVisible();
            ++visibleCount;
        } else {
            o->MakeInvisible();
        }
    }
}

// Back on, it tests afresh rather than trusting what it found before it was switched off.
void OcclusionCuller::OnEnable() { stale_ = true; }

void OcclusionCuller::OnDisable() {
    // No test runs while the culler is off, so whatever it had hidden is shown again here.
    for (OcclusionCulledRenderer* o : culledRenderers) o->MakeVisible();
}

void OcclusionCuller::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
    culledRenderers.clear();
}

}  // namespace engine
