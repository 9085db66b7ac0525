#pragma once
// A template (prefab): a named recipe plus its own default local transform.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;
    // Fills in a fresh root object (its transform already placed): components, children.
    std::function<void(GameObject& root)> build;
    glm::vec3 scale{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 position{0.f};
};
using TemplateRef = std::shared_ptr<const Template>;

TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build,
                         glm::vec3 scale = glm::vec3(1.f));

// Builds a copy at a world position and rotation under parent (null: a root object).
GameObject* Instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr);  // template's own pose
// Copies a live object. One made from a template is rebuilt from it; one made in code is copied
// as it stands: name, tag, layer, activation, local scale, each component (Component::CloneRecipe)
// and each child with its local pose, by the same rule. Throws std::logic_error naming the object
// and the class when a component cannot be copied; nothing is made then.
GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

}  // namespace engine
