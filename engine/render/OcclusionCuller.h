#pragma once
// Switches off the drawing of registered objects outside the camera's view volume. Once per
// frame, after every LateUpdate of the objects made before it, and only when the view has
// changed (the camera moved or turned, or the screen's shape, the field of view, the clip
// distances or the fog's end changed), it tests each registered object against the six planes
// of the view and turns its renderers on or off. Objects hidden behind others are not found: the test is the
// view volume alone. Where nothing draws the frames (the simulator) it does nothing.
#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"

namespace engine {

class Camera;
class OcclusionCulledRenderer;

// A plane (normal, w) with the inside where dot(normal, p) + w >= 0.
using ViewPlanes = std::array<glm::vec4, 6>;

class OcclusionCuller final : public Component {
public:
    Ref<Camera> mainCamera;                                // empty: the scene's main camera, once there is one
    std::vector<OcclusionCulledRenderer*> culledRenderers;  // in registration order
    int visibleCount = 0;                                  // found in view by the last test
    bool initialized = false;                              // a camera is known
    glm::vec3 mLastCamPos{0.f};
    glm::quat mLastCamRot{1.f, 0.f, 0.f, 0.f};
    // The view's shape at the last test: a wider window or lens shows what was outside before.
    struct Lens {
        float fieldOfView = 0, aspect = 0, nearClip = 0, farClip = 0;  // farClip: the fog's end when nearer
        bool operator==(const Lens&) const = default;
    };
    Lens mLastLens;

    // The registered culler; when none, the first one in the loaded scenes, then remembered.
    static OcclusionCuller* Instance();

    void Register(OcclusionCulledRenderer* pObj);  // once: a second call keeps the one entry
    void UnRegister(OcclusionCulledRenderer* pObj);

    // The view volume of a camera on the current screen. Its far side is the far clip, or the
    // fog's end when that comes first: past it nothing shows.
    static ViewPlanes PlanesOf(const Camera& camera);
    static Lens LensOf(const Camera& camera);  // the shape of that view on the current screen

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Coroutine FindCamera();
    void Test(const Camera& camera);

    static inline OcclusionCuller* mInstance = nullptr;
    bool stale_ = true;  // the next LateUpdate tests whatever the camera did
};

}  // namespace engine
