#pragma once
// Behaviour attached to a scene object; the engine calls its hooks in a fixed order.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collision;  // physics: a contact with another collider
class Collider;
class Coroutine;
struct CoroutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // enabled gates the per-frame hooks; changing it calls OnEnable / OnDisable when active.
    bool enabled() const { return enabled_; }
    void enabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Copying a live object made in code copies each of its components through this. A class
    // that can be copied returns a step adding one copy of it, with its current settings, to the
    // new object; the default, empty, says it cannot, and copying an object holding it fails.
    virtual std::function<void(GameObject& copy)> CloneRecipe() const { return {}; }

    // Timed sequences owned by this component; stopped when it is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine&& seq);
    void StopCoroutine(const CoroutineHandle& h);
    void StopAllCoroutines();

    // Scheduled calls of a member on game time, keyed by the member.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        Schedule(KeyOf(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds, -1.f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
        Schedule(KeyOf(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds,
                 repeatRate);
    }
    void CancelInvoke();
    template <class T>
    void CancelInvoke(void (T::*method)()) { CancelKey(KeyOf(method)); }
    bool IsInvoking() const;
    template <class T>
    bool IsInvoking(void (T::*method)()) const { return IsInvokingKey(KeyOf(method)); }

    // The per-frame and contact hooks a class overrides, found at compile time so the engine
    // calls only those.
    enum Hook : unsigned {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kCollisionEnter = 8,
        kCollisionStay = 16,
        kCollisionExit = 32,
        kTriggerEnter = 64,
        kTriggerStay = 128,
        kTriggerExit = 256,
    };
    template <class T>
    static constexpr unsigned HooksOf() {
        using Hit = void (Component::*)(const Collision&);
        using Overlap = void (Component::*)(Collider&);
        unsigned h = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), Hit>) h |= kCollisionEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), Hit>) h |= kCollisionStay;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), Hit>) h |= kCollisionExit;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Overlap>) h |= kTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Overlap>) h |= kTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Overlap>) h |= kTriggerExit;
        return h;
    }
    unsigned hooks() const { return hooks_; }

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class GameObject;
    friend class Engine;

    template <class M>
    static std::string KeyOf(M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        std::string k(sizeof(M), '\0');
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    void Schedule(std::string key, std::function<void()> fn, float delay, float repeat);
    void CancelKey(const std::string& key);
    bool IsInvokingKey(const std::string& key) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
    size_t regIndex_ = 0;                 // slot in the engine's list of all components
    unsigned hooks_ = ~0u;                // which per-frame hooks the class overrides
    struct HookSlots {
        size_t fixedUpdate = 0, update = 0, lateUpdate = 0;
    };
    HookSlots hookIndex_;                 // slots in the engine's per-hook lists
};

}  // namespace engine
