/*
 * Gathers the scene into one frame description and hands it to a subclass's Draw. BuildFrame
 * settles the view, fog and light first, because the gather steps after it read the view for
 * culling, depth and billboards. Meshes, sprites and particles then go into flat arrays that are
 * cleared and refilled, so their storage carries over between frames. Render takes its counts from
 * those arrays before Draw adds its own. The null implementation at the end only counts triangles.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

View View::LookAt(const glm::vec3& eye, const glm::vec3& target, float fov) {
    View v;
    v.position = eye;
    // Needs a target apart from the eye and not straight above or below it: normalize divides by
    // the distance, and a view along y leaves no sideways axis.
    v.rotation = glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0));
    v.fieldOfView = fov;
    return v;
}

glm::mat4 Renderer::Projection(float fieldOfView, float aspect, float nearClip, float farClip) {
    aspect = std::max(aspect, 1e-3f);
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Keeps tanHalf * aspect, the horizontal half-extent, constant below the reference. At 60
    // degrees tanHalf is 0.577; an aspect of 0.45 scales it by 0.5625 / 0.45 = 1.25 to 0.722,
    // about 71.6 degrees, and both products come to 0.325.
    if (aspect < kReferenceAspect) tanHalf *= kReferenceAspect / aspect;
    return glm::perspectiveLH_NO(2.f * std::atan(tanHalf), aspect, nearClip, farClip);
}

glm::mat4 Renderer::ViewMatrix(const View& v) {
    const glm::vec3 forward = v.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = v.rotation * glm::vec3(0, 1, 0);
    return glm::lookAtLH(v.position, v.position + forward, up);
}

void Renderer::Render() {
    BuildFrame();
    // Cleared before Draw, which adds to the totals rather than setting them all.
    stats_ = {};
    stats_.batches = static_cast<int>(frame_.batches.size());
    stats_.instances = static_cast<int>(frame_.instances.size());
    // Whatever is registered but was not gathered, so renderers lacking a mesh, a material or
    // indices count here too.
    stats_.culled = static_cast<int>(Registry<MeshRenderer>::items().size()) - stats_.instances;
    stats_.sprites = static_cast<int>(frame_.spriteVertices.size() / 4);
    stats_.particles = static_cast<int>(frame_.particleVertices.size() / 4);
    Draw(frame_, stats_);
}

void Renderer::BuildFrame() {
    FrameData& f = frame_;
    f.width = Screen::width();
    f.height = Screen::height();

    f.view = fallbackView_;
    if (const Camera* cam = Camera::main()) {
        f.view.position = cam->transform().position();
        f.view.rotation = cam->transform().rotation();
        f.view.fieldOfView = cam->fieldOfView;
        f.view.nearClip = cam->nearClip;
        f.view.farClip = cam->farClip;
        f.view.backgroundColor = cam->backgroundColor;
        // The offsets touch only the frame's copy of the view, and the fallback view does not get
        // them.
        f.view.position += RenderSettings::viewOffset;
        // The limit stays clear of 180 degrees, where the tangent in Projection runs off to
        // infinity.
        f.view.fieldOfView = std::clamp(f.view.fieldOfView + RenderSettings::fieldOfViewOffset, 1.f, 170.f);
    }
    const float aspect = f.height > 0 ? static_cast<float>(f.width) / static_cast<float>(f.height) : kReferenceAspect;
    f.viewMatrix = ViewMatrix(f.view);
    f.projection = Projection(f.view.fieldOfView, aspect, f.view.nearClip, f.view.farClip);
    f.viewProjection = f.projection * f.viewMatrix;

    f.sky = RenderSettings::skybox;
    f.ambient = RenderSettings::ambientLight;
    f.fog = RenderSettings::fog;
    f.fogStart = RenderSettings::fogStartDistance;
    // Keeps the fog's span above zero even when the settings put the end at or before the start.
    f.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);
    f.bend = RenderSettings::bend;
    if (const Light* sun = Light::main()) {
        f.lightDirection = glm::normalize(sun->transform().forward());
        f.lightColor = sun->color * sun->intensity;
    } else {
        f.lightDirection = {0.f, -1.f, 0.f};
        f.lightColor = glm::vec3(0.f);
    }

    GatherMeshes();
    GatherSprites();
    GatherParticles();
    if (uiSource_)
        f.ui = uiSource_();
    else if (UiSystem* ui = UiSystem::Current())
        f.ui = &ui->BuildDrawList();
    else
        f.ui = nullptr;
}

// Works in three passes: cull into items_, sort them and cut them into runs that share mesh,
// material and fog state, then write the instances run by run so that each batch is one contiguous
// slice.
void Renderer::GatherMeshes() {
    FrameData& f = frame_;
    items_.clear();
    f.instances.clear();
    f.batches.clear();

    // Frustum planes (Gribb & Hartmann); past the far clip or the fog's end nothing shows.
    const glm::mat4 m = glm::transpose(f.viewProjection);
    // Left, right, bottom, top and near. The transpose makes m[i] a row of the view-projection,
    // and a point inside gives dot(p, point) + p.w >= 0. The far side is covered by farthest
    // instead.
    const glm::vec4 planes[5] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2]};
    const glm::vec3 eye = f.view.position;
    const glm::vec3 forward = f.view.rotation * glm::vec3(0, 0, 1);
    const float farthest = f.fog ? std::min(f.view.farClip, f.fogEnd) : f.view.farClip;

    const std::uint64_t frameNumber = ++MeshRenderer::gatheredFrames_;
    for (MeshRenderer* r : Registry<MeshRenderer>::items()) {
        if (!r->mesh || !r->material || r->mesh->indices.empty()) continue;
        const glm::mat4& model = r->transform().localToWorldMatrix();
        // Tested where the vertex shader's bend puts it.
        const glm::vec3 centre = f.bend.Apply(glm::vec3(model * glm::vec4(r->mesh->boundsCenter(), 1.f)));
        // The longest axis, so the sphere still encloses an unevenly scaled mesh: scales of 1, 3
        // and 2 triple the radius.
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                                glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                                glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
        const float radius = r->mesh->boundsRadius() * scale;
        // Depth along the view never exceeds the true distance, so this errs towards keeping
        // meshes near the edges of the view.
        bool visible = glm::dot(centre - eye, forward) - radius <= farthest;
        for (const glm::vec4& p : planes) {
            if (!visible) break;
            // The planes are not normalized, so the radius is multiplied by the normal's length to
            // match.
            visible = glm::dot(glm::vec3(p), centre) + p.w >= -radius * glm::length(glm::vec3(p));
        }
        if (!visible) continue;
        r->drawnFrame_ = frameNumber;
        // Measured in a straight line to the sphere's far side, so a clear flag holds for the
        // whole mesh. With the start at 60, a centre 58 away and radius 3 reach 61: fogged.
        const bool fogged = f.fog && glm::length(centre - eye) + radius > f.fogStart;
        items_.push_back({r->material.get(), r->mesh.get(), r->material->transparent(), &model,
                          glm::dot(centre - eye, forward), fogged});
    }

    // Within a batch the nearest first, and the solid batches by their nearest too: what is
    // drawn first hides the rest from the depth test, so hidden pixels are not shaded.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        // std::less orders unrelated pointers consistently, which a plain < does not promise. The
        // order itself means nothing; it only brings equal materials together.
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        if (a.fogged != b.fogged) return !a.fogged;
        return a.depth < b.depth;
    });
    // Sorted items with keys A, A, B become the runs (0, 2) and (2, 3).
    runs_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (i == 0 || items_[i].mesh != items_[i - 1].mesh || items_[i].material != items_[i - 1].material ||
            items_[i].fogged != items_[i - 1].fogged)
            runs_.push_back({i, i + 1});
        else
            runs_.back().second = i + 1;
    // Solid items were sorted to the front, so a binary search finds the first see-through run.
    const auto solid = std::partition_point(runs_.begin(), runs_.end(),
                                            [&](const std::pair<std::size_t, std::size_t>& r) { return !items_[r.first].transparent; });
    // A run's first item is its nearest, so comparing first items is enough. Equal depths fall
    // back to the index, which keeps the result fixed.
    std::sort(runs_.begin(), solid, [&](const auto& a, const auto& b) {
        const float da = items_[a.first].depth, db = items_[b.first].depth;
        return da != db ? da < db : a.first < b.first;
    });

    f.firstTransparentBatch = static_cast<std::size_t>(solid - runs_.begin());
    for (const auto& [first, last] : runs_) {
        // The instance count is read before this run is appended, which makes it the index of the
        // run's first instance.
        f.batches.push_back({items_[first].mesh, items_[first].material, static_cast<std::uint32_t>(f.instances.size()),
                             static_cast<std::uint32_t>(last - first), items_[first].fogged});
        for (std::size_t i = first; i < last; ++i) {
            const glm::mat4& model = *items_[i].model;
            // The inverse transpose keeps normals perpendicular to their surfaces under uneven
            // scale, where the model matrix itself would tilt them.
            const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
            f.instances.push_back({model, {glm::vec4(normal[0], 0.f), glm::vec4(normal[1], 0.f), glm::vec4(normal[2], 0.f)}});
        }
    }
}

void Renderer::GatherSprites() {
    FrameData& f = frame_;
    sprites_.clear();
    f.spriteVertices.clear();
    f.spriteBatches.clear();
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    const glm::vec3 eye = f.view.position;
    const glm::vec3 forward = f.view.rotation * glm::vec3(0, 0, 1);
    for (const SpriteRenderer* sr : SpriteRenderer::Live()) {
        // Anything already marked for destruction is left out, though it may still be listed.
        if (sr->destroyPending() || sr->gameObject().destroyPending() || !sr->sprite || !sr->sprite->texture) continue;
        sprites_.push_back({sr, glm::dot(sr->transform().position() - eye, forward)});
    }
    // Sorting order first; within one order, the farther first, as see-through things need; then
    // creation order, so ties draw the same way every frame.
    std::sort(sprites_.begin(), sprites_.end(), [](const SpriteItem& a, const SpriteItem& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sprite->instanceId() < b.sprite->instanceId();
    });
    for (const SpriteItem& it : sprites_) {
        const SpriteRenderer& sr = *it.sprite;
        const UiImage* image = sr.sprite->texture.get();
        // An image without a size would make the divisions below divide by zero.
        if (image->width <= 0 || image->height <= 0) continue;
        const Rect& r = sr.sprite->rect;
        // The rect is in pixels: x 64 and width 32 in an image 128 wide give u from 0.5 to 0.75.
        float u0 = r.x / static_cast<float>(image->width), u1 = (r.x + r.width) / static_cast<float>(image->width);
        float vTop = r.y / static_cast<float>(image->height), vBottom = (r.y + r.height) / static_cast<float>(image->height);
        // Flips swap texture coordinates and leave the corners alone, so the quad keeps its place
        // and winding.
        if (sr.flipX) std::swap(u0, u1);
        if (sr.flipY) std::swap(vTop, vBottom);
        glm::vec3 corners[4];  // lower left, upper left, upper right, lower right
        sr.WorldCorners(corners);
        const glm::vec2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        // Only neighbours are merged, since the sorted order must hold: images A, B, A make three
        // batches.
        if (f.spriteBatches.empty() || f.spriteBatches.back().image != image)
            f.spriteBatches.push_back({image, static_cast<std::uint32_t>(f.spriteVertices.size() / 4), 0});
        for (int k = 0; k < 4; ++k) f.spriteVertices.push_back({corners[k], uv[k], sr.color});
        ++f.spriteBatches.back().quadCount;
    }
}

void Renderer::GatherParticles() {
    FrameData& f = frame_;
    f.particleVertices.clear();
    // The view's own axes span every quad, so all of them lie parallel to the view plane.
    const glm::vec3 right = f.view.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = f.view.rotation * glm::vec3(0, 1, 0);
    static constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* ps : Registry<ParticleSystem>::items()) {
        const float shape = ps->square ? 1.f : 0.f;
        for (const Particle& p : ps->particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
            // Size runs linearly over the life: size 0.4 with endSizeFactor 0.5 at half life gives
            // 0.5 * 0.4 * 0.75 = 0.15.
            const float half = 0.5f * p.size * (1.f + (ps->endSizeFactor - 1.f) * t);
            glm::vec4 color = p.color;
            if (ps->fadeOut) color.a *= 1.f - t;
            const float c = std::cos(glm::radians(p.angle)), s = std::sin(glm::radians(p.angle));
            for (const glm::vec2& k : kCorners) {
                // Only the position uses the turned corner. The vertex stores the unturned k, so
                // its coordinates span -1..1 at any angle.
                const glm::vec2 r{k.x * c - k.y * s, k.x * s + k.y * c};
                f.particleVertices.push_back({p.position + (right * r.x + up * r.y) * half, glm::vec3(k, shape), color});
            }
        }
    }
}

namespace {

class NullRenderer final : public Renderer {
public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }

protected:
    void Draw(const FrameData& frame, RenderStats& stats) override {
        // Each instance repeats the whole mesh: 12 triangles in 5 instances add 60. No draw is
        // issued, so drawCalls stays 0.
        for (const MeshBatch& b : frame.batches) stats.triangles += static_cast<long>(b.mesh->triangleCount()) * b.instanceCount;
        if (frame.ui) stats.uiTriangles = static_cast<int>(frame.ui->indices.size() / 3);
    }
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine
