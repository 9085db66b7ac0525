#include "game/play/CameraFraming.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Renderer.h"

namespace gulliver {

CameraFraming FramingAt(const std::vector<CameraFraming>& table, float size) {
    if (size <= table.front().size) return table.front();
    for (size_t i = 1; i < table.size(); ++i) {
        const CameraFraming& a = table[i - 1];
        const CameraFraming& b = table[i];
        if (size <= b.size) {
            // Never divides by zero: a.size < size <= b.size here. Rows 1 and 3 give k = 0.5 at
            // size 2.
            const float k = (size - a.size) / (b.size - a.size);
            return {size, glm::mix(a.offset, b.offset, k), glm::mix(a.look, b.look, k)};
        }
    }
    return table.back();
}

WorldBox RunnerRoom(const glm::vec3& feet, float size) {
    return {feet + glm::vec3(-1.1f, 0, -0.8f) * size, feet + glm::vec3(1.1f, 2.6f, 0.8f) * size};
}

namespace {

// A camera's axes (as Transform::LookAt turns it) and the slopes of its view's sides.
struct Eye {
    glm::vec3 at{0.f};
    glm::quat toCamera{1.f, 0.f, 0.f, 0.f};  // world directions into the camera's (x right, y up, z ahead)
    float tanX = 1, tanY = 1;                // half-width and half-height of the view at depth 1
    Eye(const FramingLens& lens, const glm::vec3& eye, const glm::vec3& look) : at(eye) {
        const glm::vec3 dir = look - eye;
        if (glm::length(dir) > 1e-6f) toCamera = glm::conjugate(glm::quatLookAtLH(glm::normalize(dir), {0, 1, 0}));
        // The renderer's own projection, so that a wide or narrow window frames as it draws.
        const glm::mat4 p = engine::Renderer::Projection(lens.fieldOfView, lens.aspect, lens.nearClip, lens.nearClip + 1);
        tanX = 1.f / p[0][0];
        tanY = 1.f / p[1][1];
    }
    glm::vec3 operator()(const glm::vec3& p) const { return toCamera * (p - at); }
};

std::array<glm::vec3, 8> Corners(const WorldBox& b) {
    std::array<glm::vec3, 8> c;
    for (int i = 0; i < 8; ++i) c[static_cast<size_t>(i)] = {i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z};
    return c;
}

// The depth a point at lateral offset `side` needs to lie within the bounds lo .. hi (lo < 0 < hi)
// of the normalised screen, the view's half-width at depth 1 being tanHalf.
float DepthFor(float side, float tanHalf, float lo, float hi) {
    if (side > 0) return side / (tanHalf * hi);
    if (side < 0) return side / (tanHalf * lo);
    return 0;
}

}  // namespace

float StepBackToFrame(const FramingLens& lens, const glm::vec3& eye, const glm::vec3& look,
                      std::span<const WorldBox> boxes, float clearance) {
    const Eye cam(lens, eye, look);
    float back = 0;
    for (const WorldBox& b : boxes)
        for (const glm::vec3& corner : Corners(b)) {
            const glm::vec3 q = cam(corner);
            // Stepping back along the line of sight deepens every point alike and leaves its
            // sideways offsets as they are.
            const float need = std::max({lens.nearClip + clearance, DepthFor(q.x, cam.tanX, lens.lo.x, lens.hi.x),
                                         DepthFor(q.y, cam.tanY, lens.lo.y, lens.hi.y)});
            back = std::max(back, need - q.z);
        }
    return back;
}

bool WholeInView(const FramingLens& lens, const glm::vec3& eye, const glm::vec3& look, const WorldBox& box) {
    constexpr float kEdge = 1e-4f;  // a box framed by StepBackToFrame touches the rectangle
    const Eye cam(lens, eye, look);
    for (const glm::vec3& corner : Corners(box)) {
        const glm::vec3 q = cam(corner);
        if (q.z < lens.nearClip) return false;
        const float x = q.x / (q.z * cam.tanX), y = q.y / (q.z * cam.tanY);
        if (x < lens.lo.x - kEdge || x > lens.hi.x + kEdge || y < lens.lo.y - kEdge || y > lens.hi.y + kEdge) return false;
    }
    return true;
}

bool PartlyInView(const FramingLens& lens, const glm::vec3& eye, const glm::vec3& look, const WorldBox& box) {
    // Outside when every corner lies beyond one and the same side of the view (the near plane
    // or a side of the rectangle, as planes through the eye): a box is convex.
    const Eye cam(lens, eye, look);
    const auto corners = Corners(box);
    std::array<glm::vec3, 8> q;
    for (size_t i = 0; i < 8; ++i) q[i] = cam(corners[i]);
    auto allBeyond = [&](auto outside) { return std::all_of(q.begin(), q.end(), outside); };
    if (allBeyond([&](const glm::vec3& p) { return p.z < lens.nearClip; })) return false;
    if (allBeyond([&](const glm::vec3& p) { return p.x > lens.hi.x * cam.tanX * p.z; })) return false;
    if (allBeyond([&](const glm::vec3& p) { return p.x < lens.lo.x * cam.tanX * p.z; })) return false;
    if (allBeyond([&](const glm::vec3& p) { return p.y > lens.hi.y * cam.tanY * p.z; })) return false;
    if (allBeyond([&](const glm::vec3& p) { return p.y < lens.lo.y * cam.tanY * p.z; })) return false;
    return true;
}

}  // namespace gulliver
