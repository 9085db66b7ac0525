/*
 * Builds basic solids as indexed triangle lists and measures the bounds of a mesh. Round solids
 * describe a profile from top to bottom, which Lathe spins around the y axis; boxes and planes are
 * put together from flat grids by AddGrid. Bounds are a snapshot, so Changed has to run after the
 * last edit of the vertices; Lathe leaves that call to its caller.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

std::atomic<std::uint64_t> gNextMeshId{1};

}  // namespace

// The profile must run from top to bottom for the front sides to face outward. It needs at least
// two points and one segment, or the divisions below have a zero divisor.
std::shared_ptr<Mesh> meshes::Lathe(const std::vector<meshes::ProfilePoint>& profile, int segments) {
    auto m = std::make_shared<Mesh>();
    const int cols = segments + 1;  // the seam column repeats for the texture's wrap
    for (size_t r = 0; r < profile.size(); ++r) {
        const meshes::ProfilePoint& p = profile[r];
        for (int s = 0; s < cols; ++s) {
            // The modulo puts the last column at exactly angle 0, so it meets the first without a
            // rounding crack, while its u is still 1.
            const float phi = glm::two_pi<float>() * static_cast<float>(s % segments) / static_cast<float>(segments);
            const glm::vec3 dir{std::cos(phi), 0.f, std::sin(phi)};
            Vertex v;
            v.position = dir * p.radius + glm::vec3(0, p.y, 0);
            v.normal = glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0));
            v.uv = {static_cast<float>(s) / static_cast<float>(segments),
                    static_cast<float>(r) / static_cast<float>(profile.size() - 1)};
            m->vertices.push_back(v);
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        // A seam point starts a new strip: no band joins it to the point before.
        if (profile[r + 1].seam) continue;
        // At a pole the row is one point, so one triangle of each quad would have no area, and no
        // normal in Flatten. The test is exact: profiles must store 0 there.
        const bool topPole = profile[r].radius == 0.f, bottomPole = profile[r + 1].radius == 0.f;
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * cols + s), b = a + 1;
            const auto c = static_cast<std::uint32_t>((r + 1) * cols + s), d = c + 1;
            if (!topPole) m->indices.insert(m->indices.end(), {a, b, c});
            if (!bottomPole) m->indices.insert(m->indices.end(), {b, d, c});
        }
    }
    return m;
}

namespace {

// A grid over a face: origin + u * coordsU[i] + v * coordsV[j]; front side along cross(u, v).
void AddGrid(Mesh& m, const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v,
             const std::vector<float>& coordsU, const std::vector<float>& coordsV) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const auto nu = static_cast<std::uint32_t>(coordsU.size()), nv = static_cast<std::uint32_t>(coordsV.size());
    for (std::uint32_t j = 0; j < nv; ++j)
        for (std::uint32_t i = 0; i < nu; ++i)
            m.vertices.push_back({origin + u * coordsU[i] + v * coordsV[j], n,
                                  {static_cast<float>(i) / static_cast<float>(nu - 1),
                                   static_cast<float>(j) / static_cast<float>(nv - 1)}});
    for (std::uint32_t j = 0; j + 1 < nv; ++j)
        for (std::uint32_t i = 0; i + 1 < nu; ++i) {
            // base lets several grids share a mesh: a 2 by 2 grid added after 4 vertices gives
            // triangles 4, 5, 7 and 4, 7, 6.
            const std::uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
}

std::vector<float> Steps(int n) {
    std::vector<float> out;
    for (int i = 0; i <= n; ++i) out.push_back(static_cast<float>(i) / static_cast<float>(n));
    return out;
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, Shading s) {
    if (s == Shading::Flat) m = meshes::Flatten(*m);
    m->Changed();
    return m;
}

}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}

void Mesh::Changed() {
    ++version_;
    if (vertices.empty()) {
        boundsCenter_ = glm::vec3(0.f);
        boundsRadius_ = 0.f;
        boundsExtents_ = glm::vec3(0.f);
        return;
    }
    glm::vec3 lo(vertices[0].position), hi(lo);
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsExtents_ = (hi - lo) * 0.5f;
    // The radius reaches the farthest vertex, not the box's corner: about 1 for a finely cut unit
    // sphere, whose box corner is 1.73 away.
    float r2 = 0.f;
    for (const Vertex& v : vertices) {
        const glm::vec3 d = v.position - boundsCenter_;
        r2 = std::max(r2, glm::dot(d, d));
    }
    boundsRadius_ = std::sqrt(r2);
}

namespace meshes {

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            glm::vec3 n(0.f), u(0.f), v(0.f);
            n[axis] = sign;
            u[(axis + 1) % 3] = size[(axis + 1) % 3];
            v[(axis + 2) % 3] = size[(axis + 2) % 3];
            // Swapping the edges reverses cross(u, v), so the negative face looks outward too. For
            // size (2, 4, 6) the +x face starts at (1, -2, -3) and spans 4 along y and 6 along z.
            if (sign < 0) std::swap(u, v);
            AddGrid(*m, n * h - (u + v) * 0.5f, u, v, Steps(1), Steps(1));
        }
    m->Changed();
    return m;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, Shading s) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float theta = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // sin(pi) in floats is not quite zero, and Lathe knows a pole only by a radius of exactly
        // 0.
        const float sn = r == 0 || r == rings ? 0.f : std::sin(theta);
        profile.push_back({radius * std::cos(theta), radius * sn, {sn, std::cos(theta)}});
    }
    return Finish(meshes::Lathe(profile, segments), s);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings, Shading s) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // height includes both caps: height 2 and radius 0.5 put the cap centres at y = 0.5 and -0.5.
    // A height below twice the radius gives a full sphere.
    const float straight = std::max(height * 0.5f - radius, 0.f);
    std::vector<ProfilePoint> profile;
    for (int cap = 0; cap < 2; ++cap)
        for (int i = 0; i <= capRings; ++i) {
            // Top cap from the pole to the equator, then the bottom cap from its equator to its pole.
            const float theta = glm::half_pi<float>() * static_cast<float>(cap * capRings + i) / static_cast<float>(capRings);
            const bool pole = (cap == 0 && i == 0) || (cap == 1 && i == capRings);
            const float sn = pole ? 0.f : std::sin(theta);
            const float centre = cap == 0 ? straight : -straight;
            if (cap == 1 && i == 0 && straight == 0.f) continue;  // a sphere: the equator once
            profile.push_back({centre + radius * std::cos(theta), radius * sn, {sn, std::cos(theta)}});
        }
    return Finish(meshes::Lathe(profile, segments), s);
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Shading s) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // Each rim appears twice, with the cap's normal and with the side's, to keep the edge sharp;
    // the seam flags skip the empty band between the pair. v follows the row number, so the side
    // takes 0.4 to 0.6.
    const std::vector<ProfilePoint> profile{
        {h, 0.f, {0, 1}},          {h, radius, {0, 1}},
        {h, radius, {1, 0}, true}, {-h, radius, {1, 0}},
        {-h, radius, {0, -1}, true}, {-h, 0.f, {0, -1}},
    };
    return Finish(meshes::Lathe(profile, segments), s);
}

std::shared_ptr<Mesh> Plane(const glm::vec2& size, int divisions) {
    auto m = std::make_shared<Mesh>();
    divisions = std::max(divisions, 1);
    // z comes before x because cross(z, x) is +y: the plane faces up, and its texture's u runs
    // along z.
    const glm::vec3 u{0, 0, size.y}, v{size.x, 0, 0};
    AddGrid(*m, glm::vec3(-size.x * 0.5f, 0.f, -size.y * 0.5f), u, v, Steps(divisions), Steps(divisions));
    m->Changed();
    return m;
}

std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int cornerSegments) {
    const glm::vec3 h = size * 0.5f;
    radius = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    // With no radius, the pull further down would normalize a zero vector.
    if (radius <= 0.f) return Box(size);
    cornerSegments = std::max(cornerSegments, 1);
    const glm::vec3 inner = h - radius;

    // Grid lines per axis: the rounded band at each end, the flat middle between.
    auto coords = [&](int axis) {
        std::vector<float> c;
        for (int i = 0; i <= cornerSegments; ++i)
            c.push_back(-inner[axis] - radius * std::cos(glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(cornerSegments)));
        // If the inner box has no width on this axis, both bands meet at 0 and the shared line is
        // added once. Half size 1, radius 0.25 and 2 segments give -1, -0.927, -0.75, 0.75, 0.927,
        // 1.
        for (int i = inner[axis] > 1e-6f ? 0 : 1; i <= cornerSegments; ++i)
            c.push_back(inner[axis] + radius * std::sin(glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(cornerSegments)));
        return c;
    };

    auto m = std::make_shared<Mesh>();
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            if (sign < 0) std::swap(ua, va);
            glm::vec3 origin(0.f), u(0.f), v(0.f);
            origin[axis] = sign * h[axis];
            u[ua] = 1.f;
            v[va] = 1.f;
            AddGrid(*m, origin, u, v, coords(ua), coords(va));
        }
    // Pull every grid point onto the rounded surface around the inner box.
    for (Vertex& vx : m->vertices) {
        // The nearest point of the inner box. Points in a face's flat middle stay put, while with
        // half size 1 and radius 0.25 the corner (1, 1, 1) moves in to about 0.894 on each axis.
        const glm::vec3 core = glm::clamp(vx.position, -inner, inner);
        vx.normal = glm::normalize(vx.position - core);
        vx.position = core + vx.normal * radius;
    }
    m->Changed();
    return m;
}

// Each triangle gets three vertices of its own, so its normal, taken from the winding, is not
// shared: a Box goes from 24 vertices to 36. Indices beyond the last whole triangle are dropped.
std::shared_ptr<Mesh> Flatten(const Mesh& src) {
    auto m = std::make_shared<Mesh>();
    m->vertices.reserve(src.indices.size());
    m->indices.reserve(src.indices.size());
    for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
        const Vertex& a = src.vertices[src.indices[t]];
        const Vertex& b = src.vertices[src.indices[t + 1]];
        const Vertex& c = src.vertices[src.indices[t + 2]];
        const glm::vec3 n = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        for (const Vertex* v : {&a, &b, &c}) {
            m->indices.push_back(static_cast<std::uint32_t>(m->vertices.size()));
            m->vertices.push_back({v->position, n, v->uv});
        }
    }
    m->Changed();
    return m;
}

}  // namespace meshes
}  // namespace engine
