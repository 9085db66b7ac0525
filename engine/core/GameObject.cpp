/*
 * Attaches components and spreads activation changes down the transform tree. Both jobs report to
 * Engine::Current(), so an engine must be alive when they run. An object counts as active in the
 * hierarchy when its own flag is set and its parent, if it has one, is active too.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::tag(std::string t) { tag_ = std::move(t); }
void GameObject::layer(int l) { layer_ = l; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set before OnAttached, so the engine receives a component that already knows
    // its object.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    Engine::Current().OnAttached(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Children depend on this combined flag alone, so the walk can end here. Switching on an
    // object under an inactive parent changes only activeSelf_.
    if (now == activeInHierarchy_) {
        return;
    }
    // Stored before the hooks and the children run, since each child reads its parent's flag.
    activeInHierarchy_ = now;
    auto& e = Engine::Current();
    // Copies: hooks may add components or children while we walk.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    if (now) {
        for (Component* c : comps) e.Activate(c);
    } else {
        for (Component* c : comps) e.Deactivate(c);
    }
    std::vector<Transform*> kids = transform_.children();
    for (Transform* k : kids) k->gameObject().UpdateActiveInHierarchy();
}

}  // namespace engine
