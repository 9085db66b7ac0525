/*
 * Passes a component's calls on to its object and to the current engine, whose scheduler files
 * sequences and timed calls under the component as owner. Switching enabled runs the hooks at once
 * if the component is awake on an active object; otherwise only the flag changes, and
 * Engine::Activate reads it later.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_ || destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    auto& e = Engine::Current();
    if (on)
        e.Activate(this);
    else if (onEnableCalled_) {
        // Cleared before the hook runs, so that destroying the component from inside OnDisable
        // does not call it a second time.
        onEnableCalled_ = false;
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine&& seq) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return {};
    return Engine::Current().scheduler().Start(this, std::move(seq));
}

void Component::StopCoroutine(const CoroutineHandle& h) { Engine::Current().scheduler().Stop(h); }
void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(this); }

void Component::Schedule(std::string key, std::function<void()> fn, float delay, float repeat) {
    if (destroyed_) return;
    auto& e = Engine::Current();
    // The scheduler takes an absolute game time: at 10 s, a delay of 2 makes the call due at 12.
    e.scheduler().Schedule(this, std::move(key), std::move(fn), e.time() + delay, repeat);
}

void Component::CancelInvoke() { Engine::Current().scheduler().Cancel(this); }
void Component::CancelKey(const std::string& key) { Engine::Current().scheduler().Cancel(this, key); }
bool Component::IsInvoking() const { return Engine::Current().scheduler().IsScheduled(this, nullptr); }
bool Component::IsInvokingKey(const std::string& key) const {
    return Engine::Current().scheduler().IsScheduled(this, &key);
}

}  // namespace engine
