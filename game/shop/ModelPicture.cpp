/*
 * Turns meshes under an object into the RGBA pixels of a UI image, entirely on the CPU. Gather
 * lists the meshes relative to their root; Paint draws them at once, while PaintLater stores the
 * drawing as a function on the image. Both end in Draw, which frames the models, rasterises them
 * into an enlarged sample buffer, averages that down, adds the rim and converts to bytes. Colours
 * stay premultiplied by alpha until that last conversion. The working buffers are thread-local and
 * reused, so each drawing overwrites the one before it on the same thread.
 */
#include "game/shop/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/data/Tuning.h"

namespace gulliver::shop {

namespace {

// Walks the tree depth first, handing the same rootInverse down. The object it is called with is
// not tested itself, which is how an inactive root can still be pictured.
void GatherUnder(const engine::GameObject& go, const glm::mat4& rootInverse, const GatherRules& rules,
                 std::vector<PictureMesh>& out) {
    for (const engine::MeshRenderer* r : go.GetComponents<engine::MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
        // Going to world space and back through the root's inverse cancels the root's own
        // placement: with no rotation or scale, a root at x = 5 and a child at x = 6 put the mesh
        // at x = 1.
        PictureMesh m{r->mesh, rootInverse * go.transform().localToWorldMatrix(), r->material->color, r->material->unlit};
        // Runs after the defaults are filled in, so a rule can override the mesh, placement,
        // colour or unlit flag.
        if (rules.adjust) rules.adjust(*r, m);
        out.push_back(std::move(m));
    }
    for (const engine::Transform* child : go.transform().children()) {
        const engine::GameObject& c = child->gameObject();
        // An include rule replaces the active test and is not combined with it. An object left out
        // takes its whole subtree with it.
        if (rules.include ? rules.include(c) : c.activeSelf()) GatherUnder(c, rootInverse, rules, out);
    }
}

// The play scene's light: its sun from the tuning, the engine's sun colour and ambient light.
// The run camera sees the runner from behind with the sun over its shoulder; a picture sees it
// from the front, so the sun is turned to shine from the front the same way.
struct Lighting {
    glm::vec3 toLight;  // towards the sun
    glm::vec3 sun;
    glm::vec3 ambient;
};

Lighting SceneLighting() {
    // Worked out once, at the first picture drawn; later changes to the tuning do not reach it.
    static const Lighting kLight = [] {
        glm::vec3 forward = engine::Euler(Tuning::Vec3("play.light.euler")) * glm::vec3(0, 0, 1);
        // Light travelling along (0, -0.7, 0.7) becomes (0, -0.7, -0.7), so toLight points to (0,
        // 0.7, 0.7), above and on the +z side that the models face.
        forward.z = -forward.z;
        return Lighting{-glm::normalize(forward), glm::vec3(1.f, 0.97f, 0.92f) * Tuning::Float("play.light.intensity"),
                        glm::vec3(0.5f, 0.53f, 0.6f)};
    }();
    return kLight;
}

struct Target {
    int w = 0, h = 0;
    std::vector<glm::vec4> color;  // premultiplied
    // Distance of the nearest solid surface at each sample; see-through meshes test it but do not
    // write it.
    std::vector<float> depth;
};

struct ScreenVertex {
    glm::vec2 p;   // samples, y down
    float z;       // distance along the view
    glm::vec3 n;   // world normal
};

// Twice the signed area of a, b, p, positive when they run clockwise on a y-down screen: (0,0),
// (10,0), (0,10) gives 100.
float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

glm::vec3 Shade(const glm::vec4& base, bool unlit, glm::vec3 n, const Lighting& l) {
    if (unlit) return glm::vec3(base);
    // Blending the corner normals shortens them, so the length is restored before the light is
    // measured.
    n = glm::normalize(n);
    const float direct = std::max(glm::dot(n, l.toLight), 0.f);
    // Runs from 0.8 for a face looking straight down to 1 for one looking straight up.
    const float sky = 0.9f + 0.1f * n.y;  // as the scene's shader: tops a little brighter
    return glm::min(glm::vec3(base) * (l.ambient * sky + l.sun * direct), glm::vec3(1.f));
}

void Triangle(Target& t, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const glm::vec4& base,
              bool unlit, bool blend, const Lighting& light) {
    const float area = Edge(a.p, b.p, c.p);
    // Triangles of no area leave here too, which keeps the division by area below valid.
    if (area <= 0) return;  // facing away (front faces wind clockwise on a y-down screen)
    // The triangle's bounding box, clipped to the target; for a triangle wholly outside, the loops
    // have nothing to run over.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.x, b.p.x, c.p.x}))));
    const int x1 = std::min(t.w - 1, static_cast<int>(std::ceil(std::max({a.p.x, b.p.x, c.p.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.y, b.p.y, c.p.y}))));
    const int y1 = std::min(t.h - 1, static_cast<int>(std::ceil(std::max({a.p.y, b.p.y, c.p.y}))));
    const float inv = 1.f / area;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Each weight belongs to the corner opposite its edge, and the three add up to area,
            // so after the scaling by inv they add up to 1. A negative one means that the sample's
            // centre lies outside.
            const float wa = Edge(b.p, c.p, p), wb = Edge(c.p, a.p, p), wc = Edge(a.p, b.p, p);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float u = wa * inv, v = wb * inv, w = wc * inv;
            const float z = u * a.z + v * b.z + w * c.z;
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(t.w) + static_cast<size_t>(x);
            // At equal distance the surface drawn first stays.
            if (z >= t.depth[i]) continue;
            const glm::vec3 rgb = Shade(base, unlit, u * a.n + v * b.n + w * c.n, light);
            if (!blend) {
                t.depth[i] = z;
                t.color[i] = glm::vec4(rgb, 1.f);
            } else {
                const float alpha = base.a;
                // Laid over what is there: at alpha 0.25 the result is a quarter of the new colour
                // and three quarters of the old. Depth is left alone, so see-through surfaces do
                // not hide one another and their drawing order shows.
                t.color[i] = glm::vec4(rgb * alpha, alpha) + t.color[i] * (1.f - alpha);
            }
        }
}


// How the camera sees the models: its turn of them, its view and lens, and where the lens's view
// lands on the samples.
struct Framing {
    glm::mat4 turn;
    glm::mat4 viewProj;
    // Samples per unit of the lens's view, the same across and down, so shapes are not stretched.
    float scale;
    // The point of the lens's view that lands in the middle of the target.
    glm::vec2 mid;
};

// Frame: the box's corners (or every vertex) seen along the direction with a square lens; none
// when there is nothing to see.
std::optional<Framing> FrameModels(const Target& t, const std::vector<PictureMesh>& meshes, const PictureCamera& cam) {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.f), glm::radians(cam.turn), glm::vec3(0, 1, 0));
    // Starts inside out so that the first vertex sets both ends. With no vertices it stays that
    // way, and the test below reports nothing to see.
    glm::vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    const bool fixedFrame = cam.frameMin.x <= cam.frameMax.x;
    if (fixedFrame) {
        // The fixed box is not turned with the model, which keeps the framing still while the
        // model rotates.
        lo = cam.frameMin;
        hi = cam.frameMax;
    } else {
        for (const PictureMesh& m : meshes)
            for (const engine::Vertex& v : m.mesh->vertices) {
                const glm::vec3 p = glm::vec3(turn * m.model * glm::vec4(v.position, 1.f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
    }
    if (lo.x > hi.x) return std::nullopt;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal, with a floor so that a single point still gives a usable distance.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-3f);
    const glm::vec3 dir = glm::normalize(cam.direction);
    // The first term is where a sphere around the box just fits the lens; another radius is added
    // for room. With 18 degrees and radius 1 that is 1 / sin(9) + 1, about 7.4.
    const float distance = radius / std::sin(glm::radians(cam.fieldOfView) * 0.5f) + radius;
    // The up vector is fixed, so the camera's direction must be neither zero nor straight up or
    // down.
    const glm::mat4 view = glm::lookAtLH(centre - dir * distance, centre, glm::vec3(0, 1, 0));
    // The lens is square whatever the picture's shape; the scale below fits its view to the width
    // and height.
    const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), 1.f, 0.05f, distance * 4);
    const glm::mat4 viewProj = proj * view;

    // The distance gives only a rough fit, so the points are projected again to find the extent
    // they really take up in the view.
    glm::vec2 nlo{std::numeric_limits<float>::max()}, nhi{std::numeric_limits<float>::lowest()};
    auto grow = [&](const glm::vec3& p) {
        const glm::vec4 c = viewProj * glm::vec4(p, 1.f);
        const glm::vec2 n = glm::vec2(c) / std::max(c.w, 1e-4f);
        nlo = glm::min(nlo, n);
        nhi = glm::max(nhi, n);
    };
    if (fixedFrame) {
        // The three bits of k pick low or high on each axis: k = 5 is high x, low y, high z.
        for (int k = 0; k < 8; ++k)
            grow({(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z});
    } else {
        for (const PictureMesh& m : meshes)
            for (const engine::Vertex& v : m.mesh->vertices) grow(glm::vec3(turn * m.model * glm::vec4(v.position, 1.f)));
    }
    const float marginPx = cam.margin * static_cast<float>(std::min(t.w, t.h));
    const glm::vec2 span = glm::max(nhi - nlo, glm::vec2(1e-4f));
    // The tighter side decides. For 384 x 384 samples and margin 0.06, 337.92 remain each way; a
    // span of 0.2 by 0.3 allows 1689.6 across but 1126.4 down, so 1126.4 is used.
    const float scale = std::min((static_cast<float>(t.w) - 2 * marginPx) / span.x,
                                 (static_cast<float>(t.h) - 2 * marginPx) / span.y);
    return Framing{turn, viewProj, scale, (nlo + nhi) * 0.5f};
}

// Where a point seen through the lens lands on the samples; false behind the camera.
bool ToScreen(const Target& t, const Framing& f, const glm::vec4& clip, ScreenVertex& out) {
    if (clip.w <= 1e-4f) return false;
    const glm::vec2 n = glm::vec2(clip) / clip.w;
    // The y term is subtracted because the lens's y points up and the samples' y down.
    out.p = {static_cast<float>(t.w) * 0.5f + (n.x - f.mid.x) * f.scale,
             static_cast<float>(t.h) * 0.5f - (n.y - f.mid.y) * f.scale};
    out.z = clip.w;
    return true;
}

void DrawMeshes(Target& t, const std::vector<PictureMesh>& meshes, const Framing& f) {
    const Lighting light = SceneLighting();
    static thread_local std::vector<ScreenVertex> sv;
    static thread_local std::vector<char> ok;
    for (int pass = 0; pass < 2; ++pass)  // solid ones first, then the see-through ones over them
        for (const PictureMesh& m : meshes) {
            // An alpha of 0.999 or more counts as solid and is written fully opaque.
            const bool blend = m.color.a < 0.999f;
            if (blend != (pass == 1)) continue;
            const glm::mat4 model = f.turn * m.model;
            const glm::mat4 mvp = f.viewProj * model;
            // The inverse transpose keeps normals at right angles to their surface under uneven
            // scaling, where the model matrix itself would tilt them.
            const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
            const auto& verts = m.mesh->vertices;
            sv.resize(verts.size());
            ok.resize(verts.size());
            for (size_t i = 0; i < verts.size(); ++i) {
                ok[i] = ToScreen(t, f, mvp * glm::vec4(verts[i].position, 1.f), sv[i]);
                sv[i].n = normal * verts[i].normal;
            }
            const auto& idx = m.mesh->indices;
            // Indices are read in threes and a leftover one or two are ignored. A triangle with
            // any corner behind the camera is dropped whole, not clipped. The indices are not
            // checked, so they must lie within the vertices.
            for (size_t k = 0; k + 2 < idx.size(); k += 3)
                if (ok[idx[k]] && ok[idx[k + 1]] && ok[idx[k + 2]])
                    Triangle(t, sv[idx[k]], sv[idx[k + 1]], sv[idx[k + 2]], m.color, m.unlit, blend, light);
        }
}

// Down to the picture's w x h pixels: the mean of each one's ss x ss samples (premultiplied).
std::vector<glm::vec4>& Downsample(const Target& t, int w, int h, int ss) {
    // Handed out by reference and reused: the result holds until the next call on this thread.
    static thread_local std::vector<glm::vec4> px;
    px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // With ss = 2, a pixel with one solid sample out of four gets alpha 0.25. Premultiplied
    // colours keep the empty samples from darkening it once the alpha is divided out.
    const float n = static_cast<float>(ss * ss);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec4 sum{0.f};
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx)
                    sum += t.color[static_cast<size_t>(y * ss + sy) * static_cast<size_t>(t.w) +
                                   static_cast<size_t>(x * ss + sx)];
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = sum / n;
        }
    return px;
}

// The rim: the shape's coverage spread by the width, laid under the shape.
void AddOutline(std::vector<glm::vec4>& px, int w, int h, const PictureCamera& cam) {
    const int r = static_cast<int>(std::ceil(cam.outlineWidth));
    static thread_local std::vector<glm::vec4> out;
    // Written apart from px, since each pixel still needs its neighbours without their rim.
    out.resize(px.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cover = 0;
            for (int dy = -r; dy <= r && cover < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // Full strength up to half a pixel short of the width, then fading to nothing
                    // half a pixel past it: for width 2, a distance of 1 gives 1, 2 gives 0.5 and
                    // 2.5 gives 0.
                    const float edge = std::clamp(cam.outlineWidth + 0.5f - d, 0.f, 1.f);
                    cover = std::max(cover, edge * px[static_cast<size_t>(yy) * static_cast<size_t>(w) +
                                                     static_cast<size_t>(xx)].a);
                }
            const glm::vec4& s = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            const float a = cam.outline.a * cover;
            // The rim fills only what the shape leaves uncovered, so solid pixels keep their
            // colour and soft edges blend into it.
            out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                s + glm::vec4(glm::vec3(cam.outline) * a, a) * (1.f - s.a);
        }
    px.swap(out);
}

// Back to straight alpha, in bytes.
void ToRgba(const std::vector<glm::vec4>& px, std::vector<std::uint8_t>& rgba) {
    rgba.resize(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const glm::vec4& p = px[i];
        // Nearly empty pixels become black instead of being divided by almost nothing. A stored
        // 0.25 at alpha 0.5 gives 0.5, which rounds to byte 128.
        const glm::vec3 rgb = p.a > 1e-5f ? glm::vec3(p) / p.a : glm::vec3(0.f);
        for (int k = 0; k < 3; ++k)
            rgba[i * 4 + static_cast<size_t>(k)] = static_cast<std::uint8_t>(std::clamp(rgb[k], 0.f, 1.f) * 255 + 0.5f);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(p.a, 0.f, 1.f) * 255 + 0.5f);
    }
}

// The picture of w x h pixels into rgba.
void Draw(int width, int height, std::vector<std::uint8_t>& rgba, const std::vector<PictureMesh>& meshes,
          const PictureCamera& cam) {
    const int ss = std::max(1, cam.supersample);
    // Kept from picture to picture: a turning preview draws one every few frames.
    static thread_local Target t;
    t.w = width * ss;
    t.h = height * ss;
    t.color.assign(static_cast<size_t>(t.w) * static_cast<size_t>(t.h), glm::vec4(0.f));
    // Infinity lets the first surface at any sample pass the depth test.
    t.depth.assign(t.color.size(), std::numeric_limits<float>::infinity());

    const std::optional<Framing> framing = FrameModels(t, meshes, cam);
    if (!framing) {
        // With nothing to see the picture still gets its full size in bytes, all transparent.
        rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        return;
    }
    DrawMeshes(t, meshes, *framing);
    std::vector<glm::vec4>& px = Downsample(t, width, height, ss);
    if (cam.outline.a > 0 && cam.outlineWidth > 0) AddOutline(px, width, height, cam);
    ToRgba(px, rgba);
}

}  // namespace

std::vector<PictureMesh> Gather(const engine::GameObject& root, const GatherRules& rules) {
    std::vector<PictureMesh> out;
    GatherUnder(root, root.transform().worldToLocalMatrix(), rules, out);
    return out;
}

void Paint(engine::UiImage& img, const std::vector<PictureMesh>& meshes, const PictureCamera& camera) {
    img.Settle();
    // Drops a drawing left waiting by PaintLater, which this picture replaces.
    img.paint = nullptr;
    Draw(img.width, img.height, img.rgba, meshes, camera);
    ++img.version;
}

void PaintLater(engine::UiImage& img, std::vector<PictureMesh> meshes, const PictureCamera& camera) {
    // Size, placements, colours and camera are captured now, so later changes to the scene's
    // transforms or to the caller's camera do not alter the picture.
    img.paint = [w = img.width, h = img.height, meshes = std::move(meshes), camera](std::vector<std::uint8_t>& rgba) {
        Draw(w, h, rgba, meshes, camera);
    };
    // Raised now, before there are any new pixels, to mark the image as changed.
    ++img.version;
}

std::shared_ptr<engine::UiImage> Picture(int width, int height, std::vector<PictureMesh> meshes,
                                         const PictureCamera& camera) {
    auto img = engine::NewUiImage(width, height);
    PaintLater(*img, std::move(meshes), camera);
    return img;
}

}  // namespace gulliver::shop
