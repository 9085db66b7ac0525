#pragma once
// An object the occlusion culler may switch off: its renderers go on and off together, as the
// culler finds the object inside or outside the camera's view. It registers itself when made.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/OcclusionCuller.h"

namespace engine {

class Camera;
class MeshRenderer;

enum class RendererCachingScheme {
    Self = 0,      // the object's own renderer
    Manual = 1,    // as set
    Children = 2,  // every renderer of the object and its children
};

class OcclusionCulledRenderer final : public Component {
public:
    bool isStatic = false;                  // never registered, never switched off
    std::vector<Ref<MeshRenderer>> renderers;  // switched together; one destroyed reads as none
    RendererCachingScheme scheme = RendererCachingScheme::Self;

    void MakeVisible();
    void MakeInvisible();
    // Whether the last frame drawn shows at least one of the renderers.
    bool IsVisible() const;
    // Whether the bounding box of at least one renderer lies inside the planes or crosses them.
    bool InSidePlanes(const ViewPlanes& planes) const;
    bool InsideCamera(const Camera& pCamera) const;
    // Fills renderers by the scheme (Manual leaves them as they are).
    void CacheRenderers();

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<OcclusionCuller> culler_;  // the one it registered with
};

}  // namespace engine
