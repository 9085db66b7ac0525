#pragma once
// Small physics scenes for the tests: an engine with its world, spies that log contact hooks.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace physics_test {

struct ContactLog {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    void Clear() { lines.clear(); }
    // The lines that are not Stays: what began and ended.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find("Stay") == std::string::npos) out.push_back(l);
        return out;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
};

// Logs "<id>:<Hook>:<other object's name>".
class ContactSpy : public engine::Component {
public:
    ContactLog* log = nullptr;
    std::string id;
    std::function<void(const engine::Collision&)> onStay;  // a test's action inside a hook

    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c.gameObject()); }
    void OnCollisionStay(const engine::Collision& c) override {
        Add("CollisionStay", c.gameObject());
        if (onStay) onStay(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c.gameObject()); }
    void OnTriggerEnter(engine::Collider& o) override { Add("TriggerEnter", o.gameObject()); }
    void OnTriggerStay(engine::Collider& o) override { Add("TriggerStay", o.gameObject()); }
    void OnTriggerExit(engine::Collider& o) override { Add("TriggerExit", o.gameObject()); }

private:
    void Add(const char* what, const engine::GameObject& other) {
        if (log) log->Add(id + ":" + what + ":" + other.name());
    }
};

inline ContactSpy* Spy(engine::GameObject* go, ContactLog& log, std::string id = "") {
    auto* s = go->AddComponent<ContactSpy>();
    s->log = &log;
    s->id = id.empty() ? go->name() : std::move(id);
    return s;
}

// One engine and its physics world; Step() runs exactly one fixed step.
struct World {
    ContactLog log;  // outlives the engine, whose teardown may still report exits
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(0.02);
    }
};

inline engine::GameObject* StaticBox(const std::string& name, glm::vec3 pos, glm::vec3 size,
                                     const std::string& tag = "Ground") {
    engine::BuildScope scope;
    auto* go = engine::NewObject(name);
    go->tag(tag);
    go->transform().position(pos);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
}

// A static slab, width wide and 1 thick, whose top is at y = 0.
inline engine::GameObject* Ground(const std::string& name = "ground", float width = 400) {
    return StaticBox(name, {0, -0.5f, 0}, {width, 1, width});
}

// A character: capsule of radius 0.5 and height 2 standing on its origin (feet pivot), upright.
inline engine::GameObject* Character(const std::string& name, glm::vec3 feet, float scale = 1,
                                     glm::vec3 center = {0, 1, 0}) {
    engine::BuildScope scope;
    auto* go = engine::NewObject(name);
    go->tag("Player");
    go->transform().position(feet);
    go->transform().localScale(glm::vec3(scale));
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->constraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* cap = go->AddComponent<engine::CapsuleCollider>();
    cap->center = center;
    return go;
}

inline engine::GameObject* DynamicBox(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1),
                                      float mass = 1, const std::string& tag = "Box") {
    engine::BuildScope scope;
    auto* go = engine::NewObject(name);
    go->tag(tag);
    go->transform().position(pos);
    go->AddComponent<engine::Rigidbody>()->mass = mass;
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
}

// Every body made above has a rigidbody; asking for one that does not is a fault of the test.
inline engine::Rigidbody* Body(engine::GameObject* go) {
    auto* body = go->GetComponent<engine::Rigidbody>();
    if (!body) throw std::logic_error(go->name() + " has no Rigidbody");
    return body;
}

}  // namespace physics_test
