#include "engine/core/Template.h"

#include "engine/core/Engine.h"

namespace engine {

TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build, glm::vec3 scale) {
    auto t = std::make_shared<Template>();
    t->name = std::move(name);
    t->build = std::move(build);
    t->scale = scale;
    return t;
}

GameObject* Instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    auto& e = Engine::Current();
    BuildScope scope;  // Awake runs once the copy is complete
    GameObject* go = e.CreateObject(t->name, nullptr);
    if (parent) go->transform().SetParent(parent, false);
    go->transform().localScale(t->scale);
    go->transform().position(position);
    go->transform().rotation(rotation);
    go->sourceTemplate(t);
    if (t->build) t->build(*go);
    return go;
}

GameObject* Instantiate(const TemplateRef& t, Transform* parent) {
    auto& e = Engine::Current();
    BuildScope scope;
    GameObject* go = e.CreateObject(t->name, parent);
    go->transform().localPosition(t->position);
    go->transform().localRotation(t->rotation);
    go->transform().localScale(t->scale);
    go->sourceTemplate(t);
    if (t->build) t->build(*go);
    return go;
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    if (!original.sourceTemplate()) return nullptr;
    return Instantiate(original.sourceTemplate(), position, rotation, parent);
}

}  // namespace engine
