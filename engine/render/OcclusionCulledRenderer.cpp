/*
 * Switches an object's mesh renderers on and off as one group, depending on whether any of their
 * boxes reaches into a view volume. Awake registers the object with the culler, whose tests then
 * call InSidePlanes followed by MakeVisible or MakeInvisible. CacheRenderers is a separate step
 * that Awake does not take, and with an empty list the object counts as outside. OnDestroy leaves
 * the culler's list, which holds plain pointers.
 */
#include "engine/render/OcclusionCulledRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The renderer's mesh box, moved into the world, against every plane: outside one, outside all.
bool BoxInside(const MeshRenderer& r, const ViewPlanes& planes) {
    const glm::mat4& m = r.transform().localToWorldMatrix();
    const glm::vec3 centre = glm::vec3(m * glm::vec4(r.mesh->boundsCenter(), 1.f));
    const glm::vec3 e = r.mesh->boundsExtents();
    // The world box around the turned one: each world axis takes |m| of the local half sizes.
    const glm::vec3 half = glm::abs(glm::vec3(m[0])) * e.x + glm::abs(glm::vec3(m[1])) * e.y + glm::abs(glm::vec3(m[2])) * e.z;
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        // The last term is how far the box reaches along the normal, so a box fails only when its
        // nearest corner is behind the plane. With the centre 3 behind, a reach of 2 gives -1 and
        // fails, while a reach of 4 gives 1 and passes.
        if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), half) < 0) return false;
    }
    return true;
}

}  // namespace

void OcclusionCulledRenderer::MakeVisible() {
    for (const Ref<MeshRenderer>& r : renderers)
        if (MeshRenderer* mr = r.get()) mr->enabled(true);
}

void OcclusionCulledRenderer::MakeInvisible() {
    for (const Ref<MeshRenderer>& r : renderers)
        if (MeshRenderer* mr = r.get()) mr->enabled(false);
}

bool OcclusionCulledRenderer::IsVisible() const {
    for (const Ref<MeshRenderer>& r : renderers)
        if (const MeshRenderer* mr = r.get(); mr && mr->isVisible()) return true;
    return false;
}

bool OcclusionCulledRenderer::InSidePlanes(const ViewPlanes& planes) const {
    for (const Ref<MeshRenderer>& r : renderers)
        if (const MeshRenderer* mr = r.get(); mr && mr->mesh && BoxInside(*mr, planes)) return true;
    return false;
}

bool OcclusionCulledRenderer::InsideCamera(const Camera& pCamera) const {
    return InSidePlanes(OcclusionCuller::PlanesOf(pCamera));
}

void OcclusionCulledRenderer::CacheRenderers() {
    switch (scheme) {
        case RendererCachingScheme::Self:
            renderers.clear();
            if (MeshRenderer* own = gameObject().GetComponent<MeshRenderer>()) renderers.emplace_back(own);
            break;
        case RendererCachingScheme::Children:
            renderers.clear();
            for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderers.emplace_back(r);
            break;
        case RendererCachingScheme::Manual: break;
    }
}

// A static object is left alone altogether: registered or not, it is never switched off.
void OcclusionCulledRenderer::Awake() {
    if (isStatic) return;
    OcclusionCuller* culler = OcclusionCuller::Instance();
    if (!culler) return;
    culler->Register(this);
    culler_ = culler;
    // The culler skips its test while the camera stands still, so an object made in the meantime
    // has to be tested here once.
    if (culler->initialized && culler->mainCamera && !InsideCamera(*culler->mainCamera)) MakeInvisible();
}

void OcclusionCulledRenderer::OnDestroy() {
    // Reads as null when the object never registered or the culler was destroyed first.
    if (OcclusionCuller* c = culler_.get()) c->UnRegister(this);
}

}  // namespace engine
