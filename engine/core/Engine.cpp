/*
 * Runs the game frame and owns the lifetime of scene objects and their components. Step takes the
 * real time passed, turns queued input into this frame's input, runs the fixed steps, then the
 * per-frame hooks, timers, tweens and systems, and lastly carries out the destroys and the scene
 * load asked for meanwhile. Components register through OnAttached into one list of all and one
 * list per hook, so a pass visits only classes that override that hook. Destruction empties slots
 * in those lists, and ProcessDestroys closes the gaps later. The free functions and static facades
 * at the end forward to the engine created last.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

// Splits one frame into whole fixed steps and a remainder carried to the next. With 0.015 s
// carried over, a 0.05 s frame and 0.02 s steps, 0.065 s gives 3 steps and leaves 0.005 s.
// fixedDelta must be above zero, since it divides.
FixedStepPlan PlanFixedSteps(double accumulator, double realFrameSeconds, double timeScale,
                             double fixedDelta, double maxFrameSeconds, int maxSteps) {
    FixedStepPlan p;
    // Real time counts in full; only the game's step is clamped, so a stall is not played out.
    p.unscaledDelta = std::max(0.0, realFrameSeconds);
    // The cap applies before the scale, so at a time scale of 2 the game may advance by twice
    // maxFrameSeconds. A negative scale counts as a pause.
    p.scaledDelta = std::min(p.unscaledDelta, maxFrameSeconds) * std::max(0.0, timeScale);
    double acc = accumulator + p.scaledDelta;
    // The epsilon keeps 3 x 0.02 s from counting as 2.999... steps.
    int steps = static_cast<int>(std::floor(acc / fixedDelta + 1e-9));
    if (steps > maxSteps) {
        steps = maxSteps;
        // With a cap of 4 steps of 0.02 s, 0.13 s would need 6; 4 run and only the 0.01 s short of
        // a whole step is kept.
        acc = std::fmod(acc, fixedDelta);  // time past the cap is dropped, not owed
    } else {
        acc -= steps * fixedDelta;
    }
    p.steps = steps;
    // The epsilon can round up to a step not quite filled, which leaves a tiny negative remainder.
    p.accumulator = std::max(0.0, acc);
    return p;
}

// The newest engine becomes the current one and remembers its predecessor, so engines can nest;
// they have to be destroyed in reverse order of creation for the restore to be right.
Engine::Engine(EngineOptions opts) : opts_(opts), rng_(opts.seed) {
    previous_ = gCurrent;
    gCurrent = this;
    active_ = std::make_unique<Scene>("Untitled", -1);
}

// Objects go first, while the engine is still current, because their OnDisable and OnDestroy may
// use the static facades.
Engine::~Engine() {
    DestroyAllObjects();
    gCurrent = previous_;
}

void Engine::DestroyAllObjects() {
    // Through the normal path, so sequences and hooks end in order.
    std::vector<Ref<GameObject>> roots;
    for (Scene* s : {active_.get(), &persistent_})
        for (auto& go : s->objects_)
            if (!go->transform().parent()) roots.emplace_back(go.get());
    // Destroying one root runs hooks that may end another; the Ref then reads as null and the root
    // is skipped.
    for (auto& r : roots)
        if (r) DestroyNow(r.get());
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}
Engine* Engine::CurrentOrNull() { return gCurrent; }

void Engine::SetSystem(SystemSlot slot, EngineSystem* s) { systems_[static_cast<int>(slot)] = s; }

template <class F>
void Engine::ForEachSystem(F&& f) {
    for (EngineSystem* s : systems_)
        if (s) f(*s);
}

template <class F>
void Engine::ForEachLive(std::vector<Component*>& list, F&& f) {
    // The list is indexed rather than iterated because a hook may attach components and make it
    // reallocate.
    const size_t n = list.size();  // components added during the pass wait for the next
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked at each turn, not up front: an earlier hook in the same pass may have disabled,
        // deactivated or destroyed this component, the last leaving a null slot.
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_)
            f(c);
    }
}

void Engine::Step(double realSeconds) {
    ++frameCount_;
    const auto plan = PlanFixedSteps(accumulator_, realSeconds, paused_ ? 0.0 : timeScale_, opts_.fixedDeltaTime,
                                     opts_.maximumDeltaTime, opts_.maxFixedStepsPerFrame);
    accumulator_ = plan.accumulator;
    unscaledDeltaTime_ = static_cast<float>(plan.unscaledDelta);
    deltaTime_ = static_cast<float>(plan.scaledDelta);
    unscaledTime_ += plan.unscaledDelta;

    // Swapping and then clearing makes what arrived since the last Step visible for exactly this
    // frame; anything queued during the frame waits for the next.
    input_.swap(pendingInput_);
    pendingInput_.clear();
    back_ = std::exchange(pendingBack_, false);
    controls_.swap(pendingControls_);
    pendingControls_.clear();
    // Events last one frame, but controlState_ carries over: a control stays in it until an Up or
    // a zero value arrives. The flag tells an axis (true) from a button (false), and the key holds
    // the device, so two devices can hold the same control independently.
    for (const ControlEvent& c : controls_) {
        const auto key = std::make_pair(c.device, c.control);
        if (c.type == ControlEvent::Type::Down) {
            controlState_[key] = {1, false};
            if (Input::map().Has(actions::kBack, c.control)) back_ = true;
        } else if (c.type == ControlEvent::Type::Up || c.value == 0) {
            controlState_.erase(key);
        } else {
            controlState_[key] = {c.value, true};
        }
    }
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
    text_ = std::exchange(pendingText_, std::string());
    wheel_ = std::exchange(pendingWheel_, 0.f);
    MainThreadDispatcher::Drain();
    ForEachSystem([](EngineSystem& s) { s.PreUpdate(); });
    RunStarts();

    // time_ moves only after this loop, so during the fixed steps it still holds the previous
    // frame's value, however many steps run.
    for (int k = 0; k < plan.steps; ++k) {
        inFixed_ = true;
        ForEachLive(hooks_.fixedUpdate, [](Component* c) { c->FixedUpdate(); });
        ForEachSystem([this](EngineSystem& s) { s.FixedStep(static_cast<float>(opts_.fixedDeltaTime)); });
        scheduler_.ResumeFixedStep();
        inFixed_ = false;
        ++fixedSteps_;
    }

    time_ += plan.scaledDelta;
    // A second round, so that components added during the fixed steps get Start before their first
    // Update.
    RunStarts();
    ForEachLive(hooks_.update, [](Component* c) { c->Update(); });
    scheduler_.RunDue(time_);
    scheduler_.ResumeFrame(time_, unscaledTime_, frameCount_);
    // Tweens move after Update and before LateUpdate, so LateUpdate hooks see this frame's tweened
    // values.
    tweens_.Advance(deltaTime_, unscaledDeltaTime_);
    ForEachLive(hooks_.lateUpdate, [](Component* c) { c->LateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.LateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });

    // Destroys wait until every hook and the drawing are done, so an object destroyed in Update
    // stays valid for the rest of the frame. A requested scene load follows them.
    ProcessDestroys();
    if (pendingLoad_ >= 0) DoLoad(pendingLoad_);
    ForEachSystem([](EngineSystem& s) { s.EndOfFrame(); });
}

// Releases whatever the device still holds by queuing ordinary events, so the next Step handles
// them like real ones. controlState_ is left alone here, and a zero axis value erases its entry
// there.
void Engine::ReleaseDevice(int device) {
    for (const auto& [key, state] : controlState_)
        if (key.first == device)
            pendingControls_.push_back({state.axis ? ControlEvent::Type::Axis : ControlEvent::Type::Up, key.second, 0, device});
}

bool Engine::ControlHeld(std::string_view control) const {
    for (const auto& [key, state] : controlState_)
        if (key.second == control && !state.axis) return true;
    return false;
}

std::vector<std::string> Engine::HeldControls() const {
    std::vector<std::string> out;
    for (const auto& [key, state] : controlState_)
        if (!state.axis) out.push_back(key.second);
    return out;
}

// The strongest deflection over all devices wins with its sign kept: -0.8 on one and 0.5 on
// another give -0.8. A held button counts as 1, and an unknown control gives 0.
float Engine::ControlAxis(std::string_view control) const {
    float best = 0;
    for (const auto& [key, state] : controlState_)
        if (key.second == control && std::abs(state.value) > std::abs(best)) best = state.value;
    return best;
}

void Engine::SendApplicationFocus(bool focused) {
    // Collected as Refs before any call, since a handler may add or destroy components. Disabled
    // components are told too, as long as they are awake and their object is active.
    std::vector<Ref<Component>> all;
    for (Component* c : components_)
        if (c && c->awoken_ && c->gameObject_->activeInHierarchy_) all.emplace_back(c);
    for (auto& c : all)
        if (c) c->OnApplicationFocus(focused);
}

void Engine::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> all;
    for (Component* c : components_)
        if (c && c->awoken_ && c->gameObject_->activeInHierarchy_) all.emplace_back(c);
    for (auto& c : all)
        if (c) c->OnApplicationPause(paused);
}

// A child joins its parent's scene, so a child made under a persistent object is persistent as
// well; without a parent the active scene owns it. The returned pointer does not own the object.
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : active_.get();
    auto go = std::make_unique<GameObject>(std::move(name), scene);
    GameObject* raw = go.get();
    scene->objects_.push_back(std::move(go));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

// Records the component's slot in each list so DestroyComponentNow can empty it without searching.
// hooks_ has to be set before this call, as it decides which lists the component enters. During a
// build the wake-up is put off to EndBuild.
void Engine::OnAttached(Component* c) {
    ++componentLists_;
    c->regIndex_ = components_.size();
    components_.push_back(c);
    hooks_.ForEach([c](unsigned bit, std::vector<Component*>& list, size_t Component::HookSlots::*slot) {
        if (!(c->hooks_ & bit)) return;
        c->hookIndex_.*slot = list.size();
        list.push_back(c);
    });
    if (building_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject_->activeInHierarchy_) Activate(c);
}

void Engine::EndBuild() {
    // Builds nest, and only the outermost end wakes the components.
    if (--building_ > 0) return;
    // Awake and OnEnable run once the whole object tree exists, in the order of creation.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c && !c->destroyed_ && c->gameObject_->activeInHierarchy_) Activate(c);
    }
    pendingAwake_.clear();
}

// Brings a component to life as far as its state allows, and may be called again on each
// reactivation: Awake runs once, OnEnable once per matching OnDisable, and Start is queued once. A
// disabled component still gets Awake and a place in the Start queue.
void Engine::Activate(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        if (building_ > 0) return;  // EndBuild wakes it
        // Set before the hook, so a nested Activate from within Awake does not run it twice.
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or deactivated its object; OnEnable must not
        // follow then.
        if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
    }
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.push_back(c);
    }
}

void Engine::Deactivate(Component* c) {
    if (c->destroyed_) return;
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    // Sequences stop on deactivation, but scheduler_.Cancel is not called here as it is in
    // DestroyComponentNow.
    scheduler_.StopAll(c);
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> waiting;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {  // Start may add more
        Component* c = pendingStart_[i];
        if (!c || c->destroyed_ || c->started_) continue;
        if (c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->startQueued_ = false;
            c->Start();
        } else {
            // Inactive or disabled components keep their place in the queue and are tried again on
            // each later round.
            waiting.push_back(c);
        }
    }
    pendingStart_.swap(waiting);
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->destroyPending_) return;
    if (delay > 0) {
        // The delay runs on scaled time, so it stands still while the game is paused. The object
        // is not marked pending yet, so an immediate Destroy can still overtake it.
        delayedDestroy_.push_back({Ref<GameObject>(go), time_ + delay});
        return;
    }
    // From here repeated calls do nothing and Find no longer returns the object, though it lives
    // until ProcessDestroys.
    go->destroyPending_ = true;
    pendingDestroy_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyPending_ || c->destroyed_) return;
    c->destroyPending_ = true;
    pendingComponentDestroy_.emplace_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    while (go->transform().parent()) go = &go->transform().parent()->gameObject();
    if (go->scene_ == &persistent_) return;
    // The whole tree has to move, as a child left in the old scene would be destroyed with it.
    // Only the owning pointers change hands; the objects stay at their addresses.
    std::vector<GameObject*> tree{go};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* ch : tree[i]->transform().children()) tree.push_back(&ch->gameObject());
    Scene* from = go->scene_;
    for (GameObject* g : tree) {
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [g](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
        if (it == from->objects_.end()) continue;
        persistent_.objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        g->scene_ = &persistent_;
        g->dontDestroyOnLoad_ = true;
    }
}

// Ends a component's life but does not free it; the caller drops the owning pointer. OnDisable
// comes before OnDestroy, and a component that never woke gets no OnDestroy.
void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    scheduler_.StopAll(c);
    scheduler_.Cancel(c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    c->MarkDead();
    tweens_.KillTarget(c);
    // Emptied rather than erased, because a pass may be walking these lists and other components'
    // stored slots must stay right.
    components_[c->regIndex_] = nullptr;
    componentHoles_ = true;
    hooks_.ForEach([c](unsigned bit, std::vector<Component*>& list, size_t Component::HookSlots::*slot) {
        if (c->hooks_ & bit) list[c->hookIndex_.*slot] = nullptr;
    });
    std::erase(pendingStart_, c);
    std::erase(pendingAwake_, c);
}

void Engine::DestroyNow(GameObject* root) {
    std::vector<GameObject*> tree{root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* ch : tree[i]->transform().children()) tree.push_back(&ch->gameObject());
    // Marked before any hook runs, so a Destroy call from one of them on an object of this tree is
    // ignored.
    for (GameObject* g : tree) g->destroyPending_ = true;
    // Every component in the tree finishes its hooks before any object is marked dead or freed, so
    // OnDestroy can still reach parents and children.
    for (GameObject* g : tree)
        for (auto& c : g->components_) DestroyComponentNow(c.get());
    for (GameObject* g : tree) {
        tweens_.KillTarget(g);
        g->MarkDead();
    }
    root->transform().DetachFromParent();
    // The links are cut first, because the objects are freed one by one below and none should
    // point to a neighbour already gone.
    for (GameObject* g : tree) {
        g->transform().children_.clear();
        g->transform().parent_ = nullptr;
    }
    for (GameObject* g : tree) {
        auto& objs = g->scene_->objects_;
        auto it = std::find_if(objs.begin(), objs.end(),
                               [g](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
        if (it != objs.end()) objs.erase(it);
    }
}

void Engine::ProcessDestroys() {
    for (auto& d : delayedDestroy_)
        if (d.go && time_ >= d.at) {
            // Due objects join the ordinary queue and go in this same call. One asked for at 2.0 s
            // with a 0.5 s delay goes on the first frame whose time reaches 2.5 s.
            Destroy(d.go.get());
            d.go = nullptr;
        }
    std::erase_if(delayedDestroy_, [](const Delayed& d) { return !d.go; });

    // OnDestroy may destroy more: loop until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapped out so that hooks can queue more destroys without disturbing this loop; the
        // outer loop picks those up.
        comps.swap(pendingComponentDestroy_);
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || c->destroyed_) continue;
            GameObject* g = c->gameObject_;
            DestroyComponentNow(c);
            std::erase_if(g->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            ++componentLists_;
        }
        std::vector<Ref<GameObject>> gos;
        gos.swap(pendingDestroy_);
        for (auto& r : gos)
            if (r) DestroyNow(r.get());
    }
    // Keep the update list dense.
    if (componentHoles_) {
        componentHoles_ = false;
        std::erase(components_, nullptr);
        // Slots have to be rewritten after closing gaps: from [A, null, B], B moves from 2 to 1,
        // and a stale index would later empty another component's slot.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->regIndex_ = i;
        hooks_.ForEach([](unsigned, std::vector<Component*>& list, size_t Component::HookSlots::*slot) {
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i) list[i]->hookIndex_.*slot = i;
        });
    }
}

// Searches the active scene before the persistent one and returns the first match, or null.
// Inactive objects and those waiting to be destroyed are passed over.
GameObject* Engine::Find(const std::string& name) const {
    for (const Scene* s : {static_cast<const Scene*>(active_.get()), &persistent_})
        for (auto& go : s->objects_)
            if (go->name() == name && go->activeInHierarchy() && !go->destroyPending()) return go.get();
    return nullptr;
}

// The returned position is the build index. Names are not checked for duplicates; loading by name
// takes the first one registered.
int Engine::RegisterScene(const std::string& name, SceneManager::Builder b) {
    registry_.push_back({name, std::move(b)});
    return static_cast<int>(registry_.size()) - 1;
}

void Engine::LoadScene(const std::string& name) {
    for (size_t i = 0; i < registry_.size(); ++i)
        if (registry_[i].name == name) {
            // Only noted here; Step loads it at the end of the frame, and a later request before
            // then replaces this one.
            pendingLoad_ = static_cast<int>(i);
            return;
        }
    throw std::invalid_argument("no scene named \"" + name + "\" is registered");
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registry_.size()))
        throw std::out_of_range("no scene at build index " + std::to_string(buildIndex));
    pendingLoad_ = buildIndex;
}

// Loads before returning, so every object of the active scene is gone afterwards and pointers to
// them must not be kept.
void Engine::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    DoLoad(pendingLoad_);
}

void Engine::LoadSceneNow(int buildIndex) {
    LoadScene(buildIndex);
    DoLoad(pendingLoad_);
}

void Engine::DoLoad(int index) {
    // Cleared first, so a load requested by a hook or builder during this one is kept for a later
    // Step.
    pendingLoad_ = -1;
    // The fixed steps of a new scene fall on its frames as on a program's first scene's: the time
    // the last scene left short of a step would shift every step of this one.
    accumulator_ = 0;
    // And its draws are a first scene's: what the last scenes drew would change this one's.
    rng_.Seed(opts_.seed);
    // Only the active scene's roots are taken; objects moved by DontDestroyOnLoad belong to
    // persistent_ and survive.
    std::vector<Ref<GameObject>> roots;
    for (auto& go : active_->objects_)
        if (!go->transform().parent()) roots.emplace_back(go.get());
    for (auto& r : roots)
        if (r) DestroyNow(r.get());
    // Flushes what the hooks queued and closes the list gaps before systems hear of the unload.
    ProcessDestroys();
    ForEachSystem([](EngineSystem& s) { s.OnSceneUnloaded(); });
    active_ = std::make_unique<Scene>(registry_[static_cast<size_t>(index)].name, index);
    ForEachSystem([this](EngineSystem& s) { s.OnSceneWillBuild(*active_); });
    // Holds back Awake until the builder has finished, so it can find objects created later in the
    // same scene.
    BeginBuild();
    registry_[static_cast<size_t>(index)].builder(*active_);
    EndBuild();
    // Listeners run after Awake and OnEnable; the new components' Start waits for the next
    // RunStarts.
    for (auto& f : sceneLoaded_) f(*active_);
}

GameObject* NewObject(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}
void Destroy(GameObject* go, float delay) { Engine::Current().Destroy(go, delay); }
void Destroy(Component* c) { Engine::Current().Destroy(c); }
void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }

// Static facades over the current engine.
float Time::time() { return static_cast<float>(Engine::Current().time()); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::timeScale(float s) { Engine::Current().timeScale(s); }
int Time::frameCount() { return Engine::Current().frameCount(); }

int SceneManager::Register(const std::string& name, Builder b) {
    return Engine::Current().RegisterScene(name, std::move(b));
}
void SceneManager::LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
void SceneManager::LoadScene(int i) { Engine::Current().LoadScene(i); }
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return Engine::Current().sceneCount(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->transform().parent()) out.push_back(go.get());
    return out;
}

namespace detail {
// Stays in double, where Time::time narrows to float: at 100000 s a float resolves only about
// 0.008 s.
double NowScaled() { return Engine::Current().time(); }
double NowRealtime() { return Engine::Current().unscaledTime(); }
int NowFrame() { return Engine::Current().frameCount(); }
}  // namespace detail

}  // namespace engine
