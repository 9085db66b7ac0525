#pragma once
// What every model is made of: meshes and materials made once and shared by every copy, and
// the child objects ("Model...") that draw them.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
class BoxCollider;
}  // namespace engine

namespace gulliver::art {

// The mesh made by `make` the first time `key` is asked for; the same one after that.
engine::MeshPtr SharedMesh(const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make);
// The material of that name, made with its colour the first time.
engine::MaterialPtr SharedMaterial(const std::string& name, const glm::vec4& color, bool unlit = false);

// A cache key for a mesh whose shape follows a size (a collider's, read from the tuning).
std::string SizeKey(const std::string& name, const glm::vec3& size);

// A local placement: translation, rotation (Euler degrees), scale.
glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.f),
             const glm::vec3& scale = glm::vec3(1.f));

struct Piece {
    engine::MeshPtr mesh;
    glm::mat4 at{1.f};
};
// One mesh out of several placed ones, so a part made of many shapes is one draw.
std::shared_ptr<engine::Mesh> Merge(std::initializer_list<Piece> pieces);
std::shared_ptr<engine::Mesh> Merge(const std::vector<Piece>& pieces);

// A cone or a cut cone along y, base at y = 0, with flat caps where the radius is not 0.
std::shared_ptr<engine::Mesh> Cone(float bottomRadius, float topRadius, float height, int segments,
                                   engine::Shading s = engine::Shading::Smooth);
// A ring lying in the x-z plane around the y axis.
std::shared_ptr<engine::Mesh> Torus(float ringRadius, float tubeRadius, int segments, int sides);
// A cut gem: a flat table on a sloped crown above the girdle, a pointed pavilion below.
std::shared_ptr<engine::Mesh> Gem(float radius, int facets);

// An empty child that positions the ones below it.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, const glm::vec3& position = {},
                         const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
// A child that draws a mesh.
engine::MeshRenderer* Draw(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                           engine::MaterialPtr material, const glm::vec3& position = {},
                           const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f),
                           const glm::vec3& scale = glm::vec3(1.f));

// A direct child by name, or null.
engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name);
// The first box collider on the object, or null.
engine::BoxCollider* BoxOf(engine::GameObject& go);

}  // namespace gulliver::art
