#pragma once
// What the templates are made of: the recipe itself, tagged children, box shapes and bodies.
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/Tags.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace gulliver::kit {

// A template: its name, its own placement and the recipe that builds a copy's parts.
engine::TemplateRef Make(std::string name, glm::vec3 position, glm::quat rotation,
                         std::function<void(engine::GameObject&)> build);

engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          const std::string& tag = tags::Untagged);
engine::BoxCollider* AddBox(engine::GameObject& go, const glm::vec3& center, const glm::vec3& size);
// A child holding one box, tagged; static unless a body up its parents takes it.
engine::BoxCollider* Box(engine::GameObject& parent, const std::string& name, const std::string& tag,
                         const glm::vec3& center, const glm::vec3& size, bool trigger = false);
engine::Rigidbody* AddBody(engine::GameObject& go, float mass, bool kinematic, engine::RigidbodyConstraints c);

// A child "Shape" that cancels the placement's rotation, so the shapes below it lie along the
// world's axes whatever rotation the builder places the piece with.
engine::GameObject& WorldAligned(engine::GameObject& root, const glm::quat& placement);

}  // namespace gulliver::kit
