#pragma once
// Draws the scene once per frame as an engine system: sky, the mesh renderers batched by
// material and mesh, the sprite renderers, the particles, then the UI's draw list on top. The frame is gathered on the
// CPU the same way for every implementation; the GL one draws it, the null one (headless) does
// not. Buffers are kept from frame to frame, so a steady scene allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class SpriteRenderer;

// Where the scene is seen from: looks along the rotation's +z with +y up.
struct View {
    glm::vec3 position{0.f, 0.f, -10.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;  // vertical, degrees, for the portrait reference framing
    float nearClip = 0.3f;
    float farClip = 1000.f;
    glm::vec4 backgroundColor{0.5f, 0.75f, 1.f, 1.f};  // fills the view when there is no sky

    static View LookAt(const glm::vec3& eye, const glm::vec3& target, float fieldOfView = 60.f);
};

struct InstanceData {
    glm::mat4 model;
    glm::vec4 normal[3];  // columns of the normal matrix (w unused)
};

// Consecutive instances that share a mesh and a material: one instanced draw.
struct MeshBatch {
    const Mesh* mesh;
    const Material* material;
    std::uint32_t firstInstance;
    std::uint32_t instanceCount;
    bool fogged = true;  // false: every instance is wholly nearer than the fog's start
};

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Consecutive sprite quads that share an image.
struct SpriteBatch {
    const UiImage* image;
    std::uint32_t firstQuad;
    std::uint32_t quadCount;
};

struct ParticleVertex {
    glm::vec3 position;
    glm::vec3 corner;  // x, y in -1..1 across the billboard; z: 1 for a square flake, 0 a round dot
    glm::vec4 color;
};

struct FrameData {
    int width = 0, height = 0;  // drawable pixels
    View view;
    glm::mat4 viewMatrix{1.f}, projection{1.f}, viewProjection{1.f};
    SkyPtr sky;  // null: backgroundColor
    glm::vec3 lightDirection{0.f, -1.f, 0.f};  // the way the light travels
    glm::vec3 lightColor{0.f};                 // zero with no light
    glm::vec3 ambient{0.f};
    bool fog = false;
    float fogStart = 0.f, fogEnd = 0.f;
    WorldBend bend;
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;  // solid ones first, then see-through ones
    std::size_t firstTransparentBatch = 0;
    std::vector<SpriteVertex> spriteVertices;  // four per sprite, lowest sorting order first
    std::vector<SpriteBatch> spriteBatches;
    std::vector<ParticleVertex> particleVertices;  // four per particle
    const UiDrawList* ui = nullptr;
};

struct RenderStats {
    int drawCalls = 0;
    int batches = 0;
    int instances = 0;
    int culled = 0;  // mesh renderers outside the view or past the fog
    long triangles = 0;
    int sprites = 0;
    int particles = 0;
    int uiTriangles = 0;
};

class Renderer : public EngineSystem {
public:
    static constexpr float kReferenceAspect = 9.f / 16.f;

    ~Renderer() override = default;

    void OnSceneWillBuild(Scene&) override { RenderSettings::Reset(); }
    void Render() override;

    // The view when the scene has no camera.
    void SetView(const View& v) { fallbackView_ = v; }
    // Asked once per frame for the UI to draw on top; may return null. Without one, the engine's
    // UI system (if any) builds the list.
    void SetUiSource(std::function<const UiDrawList*()> source) { uiSource_ = std::move(source); }

    const FrameData& frame() const { return frame_; }
    const RenderStats& stats() const { return stats_; }
    virtual const char* name() const = 0;
    // Whether frames become pixels (false for the null renderer, which only counts them).
    virtual bool drawsPixels() const { return true; }

    // The last frame drawn, rows from the top, alpha 255; false when nothing is drawn.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
        (void)rgba, (void)width, (void)height;
        return false;
    }

    // Perspective for a drawable's aspect. Windows narrower than the portrait reference widen
    // the vertical angle so the road keeps its width; wider windows show more to the sides.
    static glm::mat4 Projection(float fieldOfView, float aspect, float nearClip, float farClip);
    static glm::mat4 ViewMatrix(const View& v);

protected:
    virtual void Draw(const FrameData& frame, RenderStats& stats) = 0;

private:
    struct DrawItem {
        const Material* material;
        const Mesh* mesh;
        bool transparent;
        const glm::mat4* model;
        float depth;  // of its bounding sphere's centre along the view
        bool fogged;  // some of it may be as far as the fog's start
    };
    void BuildFrame();
    void GatherMeshes();
    void GatherSprites();
    void GatherParticles();

    View fallbackView_;
    std::function<const UiDrawList*()> uiSource_;
    std::vector<DrawItem> items_;
    std::vector<std::pair<std::size_t, std::size_t>> runs_;  // items of one batch: [first, last)
    struct SpriteItem {
        const SpriteRenderer* sprite;
        float depth;
    };
    std::vector<SpriteItem> sprites_;
    FrameData frame_;
    RenderStats stats_;
};

std::unique_ptr<Renderer> CreateNullRenderer();
// Draws with the GL context current on this thread (3.3 core or ES 3.0). Null, with the reason
// in *error, when the shaders do not build.
std::unique_ptr<Renderer> CreateGlRenderer(std::string* error = nullptr);

}  // namespace engine
