/*
 * Holds one object's identity, activation state, transform and components, and answers typed
 * searches over them. The object owns its components, while the searches hand out raw pointers.
 * Searches match by dynamic_cast, so a base class finds its derived components, and they pass over
 * components marked destroyed. Tree searches go through the transform's children or parents and
 * repeat the single-object search at each step.
 */
#pragma once
// A scene object: name, tag, layer, activation, a transform and its components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
struct Template;

class GameObject : public Object {
public:
    // Made through World / Scene; see engine::NewObject.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void tag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void layer(int l);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The object's own switch, which can be on while an inactive parent keeps activeInHierarchy()
    // false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Scene* scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }
    // Null unless a template was set. When it is set, copying the object runs the template again
    // instead of cloning its components.
    const std::shared_ptr<const Template>& sourceTemplate() const { return template_; }
    void sourceTemplate(std::shared_ptr<const Template> t) { template_ = std::move(t); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Filled in before Attach, which passes the component to the engine: the hook set comes
        // from the concrete type T, known only here.
        raw->hooks_ = Component::HooksOf<T>();
        Attach(std::move(c));
        return raw;
    }
    // The first match in the order of attachment, or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, starting with this object. An inactive object ends the search of its whole
    // branch unless includeInactive is set.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object and climbs to the root. Activation plays no part, so a component on
    // an inactive parent is found too.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent() ? &g->transform_.parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // The unfiltered list: unlike the searches above, it can still hold components already marked
    // destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    // Adds to one shared vector in depth-first order: this object's matches come first, then each
    // child's branch in turn.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    Scene* scene_;
    // Declared before components_, so it is destroyed after them: members go in reverse order.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const Template> template_;
};

}  // namespace engine
