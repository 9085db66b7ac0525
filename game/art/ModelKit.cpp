/*
 * Holds the shared tools for building models in code: caches for meshes and materials, shape
 * makers, a merger and helpers that hang the result on scene objects. A dresser asks SharedMesh
 * for a key; on the first request its function makes shapes, places them with At and joins them
 * with Merge. Draw then adds a child that shows the mesh with a material from Mat. Both caches
 * live until the program ends, so repeated objects share their data.
 */
#include "game/art/ModelKit.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Palette.h"

namespace gulliver::art {

namespace {

using Ring = engine::meshes::ProfilePoint;
using engine::meshes::Lathe;

// Flat shading returns the mesh that Flatten makes; otherwise the given one is marked as changed,
// which has to come after its vertices are in.
std::shared_ptr<engine::Mesh> Finish(std::shared_ptr<engine::Mesh> m, engine::Shading s) {
    if (s == engine::Shading::Flat) return engine::meshes::Flatten(*m);
    m->Changed();
    return m;
}

}  // namespace

// The function runs only for a key not seen before, so the key must name everything the shape
// depends on. Call it from one thread, as the map has no lock.
engine::MeshPtr SharedMesh(const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make) {
    static std::unordered_map<std::string, engine::MeshPtr> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make()).first;
    return it->second;
}

// Colour and unlit count only on the first request for a name. The material is shared, so a change
// made through one pointer shows on all its users.
engine::MaterialPtr SharedMaterial(const std::string& name, const glm::vec4& color, bool unlit) {
    static std::unordered_map<std::string, engine::MaterialPtr> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, engine::MakeMaterial(name, color, unlit)).first;
    return it->second;
}

engine::MaterialPtr Mat(const Paint& p) { return SharedMaterial(p.name, p.color, p.unlit); }

std::string SizeKey(const std::string& name, const glm::vec3& size) {
    char buf[96];
    // Sizes are rounded to three decimals, so ones closer than that can share a mesh. A result
    // over 95 characters is cut at the end, where the sizes are, so names must stay short.
    std::snprintf(buf, sizeof buf, "%s/%.3f/%.3f/%.3f", name.c_str(), size.x, size.y, size.z);
    return buf;
}

glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    // Applied from right to left: scale, turn, then move. The position is therefore not scaled,
    // and the scale follows the piece's own axes.
    return glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(engine::Euler(eulerDegrees)) *
           glm::scale(glm::mat4(1.f), scale);
}

std::shared_ptr<engine::Mesh> Merge(std::initializer_list<Piece> pieces) {
    return Merge(std::vector<Piece>(pieces));
}

std::shared_ptr<engine::Mesh> Merge(const std::vector<Piece>& pieces) {
    auto m = std::make_shared<engine::Mesh>();
    for (const Piece& p : pieces) {
        // Indices of a piece count from its own first vertex: after a piece of 24 vertices, index
        // 0 of the next becomes 24.
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        // The inverse transpose keeps normals at right angles to the surface under uneven scale,
        // as with flattened spheres. It needs an inverse, so no scale may be zero.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(p.at));
        // Each vertex is copied, so the source mesh stays as it was and may be placed many times.
        for (engine::Vertex v : p.mesh->vertices) {
            v.position = glm::vec3(p.at * glm::vec4(v.position, 1.f));
            v.normal = glm::normalize(normalMatrix * v.normal);
            m->vertices.push_back(v);
        }
        // A mirroring placement turns the faces inside out unless their order turns too.
        const bool mirrored = glm::determinant(glm::mat3(p.at)) < 0.f;
        for (size_t i = 0; i + 2 < p.mesh->indices.size(); i += 3) {
            const std::uint32_t a = p.mesh->indices[i], b = p.mesh->indices[i + 1], c = p.mesh->indices[i + 2];
            if (mirrored) m->indices.insert(m->indices.end(), {base + a, base + c, base + b});
            else m->indices.insert(m->indices.end(), {base + a, base + b, base + c});
        }
    }
    m->Changed();
    return m;
}

std::shared_ptr<engine::Mesh> Cone(float bottomRadius, float topRadius, float height, int segments,
                                   engine::Shading s) {
    // The normal of the slope, outward part first. Equal radii give (1, 0), straight out; radii
    // 0.3 and 0 with height 0.4 give (0.8, 0.6).
    const glm::vec2 side = glm::normalize(glm::vec2(height, bottomRadius - topRadius));
    std::vector<Ring> profile;
    if (topRadius > 0.f) {
        profile.push_back({height, 0.f, {0, 1}});
        profile.push_back({height, topRadius, {0, 1}});
        // The rim is listed again with the wall's normal, which keeps a hard edge between the cap
        // and the side. The bottom rim below does the same.
        profile.push_back({height, topRadius, side, true});
    } else {
        // A cone that closes to a point has no cap, only one ring of radius 0.
        profile.push_back({height, 0.f, side});
    }
    profile.push_back({0.f, bottomRadius, side});
    profile.push_back({0.f, bottomRadius, {0, -1}, true});
    profile.push_back({0.f, 0.f, {0, -1}});
    return Finish(Lathe(profile, std::max(segments, 3)), s);
}

std::shared_ptr<engine::Mesh> Torus(float ringRadius, float tubeRadius, int segments, int sides) {
    // Clamped before the loop, which divides by it.
    sides = std::max(sides, 3);
    std::vector<Ring> profile;
    // From the top of the tube over its outside, under it and up its inside.
    for (int i = 0; i <= sides; ++i) {
        // Starts at the top and turns outward: with 8 sides, step 2 is the outermost ring. The
        // last step repeats the first position, which closes the tube.
        const float theta = glm::half_pi<float>() - glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec2 n{std::cos(theta), std::sin(theta)};
        profile.push_back({tubeRadius * n.y, ringRadius + tubeRadius * n.x, n});
    }
    return Finish(Lathe(profile, std::max(segments, 3)), engine::Shading::Smooth);
}

std::shared_ptr<engine::Mesh> Gem(float radius, int facets) {
    // Flat top, widest ring and lower point. For radius 1 the heights are 0.45, 0.15 and -0.95, so
    // the gem is 1.4 tall and its origin lies inside it.
    const std::vector<Ring> profile{
        {0.45f * radius, 0.f, {0, 1}},
        {0.45f * radius, 0.55f * radius, {0, 1}},
        {0.15f * radius, radius, {1, 0}},
        {-0.95f * radius, 0.f, {0, -1}},
    };
    return Finish(Lathe(profile, std::max(facets, 3)), engine::Shading::Flat);
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                         const glm::quat& rotation) {
    // Makes a new child on each call, even if one of that name exists, so dressing an object twice
    // doubles its parts.
    engine::GameObject* go = engine::NewObject(name, &parent.transform());
    go->transform().localPosition(position);
    go->transform().localRotation(rotation);
    return *go;
}

engine::MeshRenderer* Draw(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                           engine::MaterialPtr material, const glm::vec3& position, const glm::quat& rotation,
                           const glm::vec3& scale) {
    engine::GameObject& go = Node(parent, name, position, rotation);
    go.transform().localScale(scale);
    return go.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
    // Null when there is no such child; dressers then fall back on default sizes.
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

engine::BoxCollider* BoxOf(engine::GameObject& go) { return go.GetComponent<engine::BoxCollider>(); }

}  // namespace gulliver::art
