#pragma once
// Triangle meshes on the CPU side and the procedural low-poly shapes the game is built from.
// Front faces: for a triangle (a, b, c), cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    Mesh();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    // Call after changing the data: recomputes the bounds and has the GPU copy refreshed.
    void Changed();

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    const glm::vec3& boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }
    const glm::vec3& boundsExtents() const { return boundsExtents_; }  // half the box around the vertices
    std::size_t triangleCount() const { return indices.size() / 3; }

private:
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    glm::vec3 boundsCenter_{0.f};
    float boundsRadius_ = 0.f;
    glm::vec3 boundsExtents_{0.f};
};
using MeshPtr = std::shared_ptr<const Mesh>;

// Smooth: normals follow the surface; Flat: one normal per face, the faceted low-poly look.
enum class Shading { Smooth, Flat };

// Sizes follow the usual primitives: a unit cube, a sphere of diameter 1, capsule and cylinder
// 2 high with radius 0.5, a 10 x 10 plane; all centred on the origin, the plane facing +y.
namespace meshes {
std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.f));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10, Shading s = Shading::Smooth);
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16, int capRings = 4,
                              Shading s = Shading::Smooth);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 16, Shading s = Shading::Smooth);
std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.f), int divisions = 1);
std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int cornerSegments = 3);

// One ring of a surface of revolution: height, radius, the normal in the (radial, up) plane.
// `seam`: same place as the previous ring with a new normal (an edge), so no band joins them.
struct ProfilePoint {
    float y, radius;
    glm::vec2 normal;  // (radial, y)
    bool seam = false;
};
// Sweeps a profile, listed from the top pole down to the bottom, around the y axis.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments);

// Every triangle gets its own vertices and its face normal.
std::shared_ptr<Mesh> Flatten(const Mesh& m);
}  // namespace meshes

}  // namespace engine
