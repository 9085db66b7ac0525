/*
 * Assembles templates from small steps: Make pairs a placement with a build recipe, and a recipe
 * can use the other helpers to hang tagged children, boxes and bodies on the object it is given.
 * Each helper returns what it made, so the caller can go on setting it up.
 */
#include "game/kit/TemplateKit.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace gulliver::kit {

engine::TemplateRef Make(std::string name, glm::vec3 position, glm::quat rotation,
                         std::function<void(engine::GameObject&)> build) {
    auto t = std::make_shared<engine::Template>();
    t->name = std::move(name);
    t->build = std::move(build);
    t->position = position;
    t->rotation = rotation;
    return t;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, const std::string& tag) {
    engine::GameObject* go = engine::NewObject(name, &parent.transform());
    go->tag(tag);
    return *go;
}

engine::BoxCollider* AddBox(engine::GameObject& go, const glm::vec3& center, const glm::vec3& size) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->center = center;
    box->size = size;
    return box;
}

engine::BoxCollider* Box(engine::GameObject& parent, const std::string& name, const std::string& tag,
                         const glm::vec3& center, const glm::vec3& size, bool trigger) {
    engine::BoxCollider* box = AddBox(Child(parent, name, tag), center, size);
    // Without the flag the collider keeps its own default.
    if (trigger) box->isTrigger(true);
    return box;
}

engine::Rigidbody* AddBody(engine::GameObject& go, float mass, bool kinematic, engine::RigidbodyConstraints c) {
    auto* rb = go.AddComponent<engine::Rigidbody>();
    rb->mass = mass;
    rb->isKinematic(kinematic);
    rb->constraints(c);
    return rb;
}

engine::GameObject& WorldAligned(engine::GameObject& root, const glm::quat& placement) {
    engine::GameObject& go = Child(root, "Shape");
    // Undoes the turn of a root placed with this rotation: a quarter turn times its inverse is no
    // turn. It holds only while root has exactly that rotation and nothing above it adds another.
    go.transform().localRotation(glm::inverse(placement));
    return go;
}

}  // namespace gulliver::kit
