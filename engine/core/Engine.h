#pragma once
// The engine: one per run of the game or per test. Owns the scenes, the objects, game time,
// the sequences, the scheduled calls and the tweens, and steps them frame by frame.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sched/Scheduler.h"
#include "engine/core/Tween.h"

namespace engine {

// Physics, rendering, UI and other services plug into the frame through this.
// Each sits in its own slot; the frame visits the slots in this order, whatever order they were
// made in: physics before the UI (the UI routes pointers over a settled scene), sound after the
// frame's events, drawing last.
enum class SystemSlot { Physics, Ui, Audio, Render };
inline constexpr int kSystemSlotCount = 4;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnSceneWillBuild(Scene&) {}  // a new scene, before its builder runs
    virtual void OnSceneUnloaded() {}         // the old scene's objects are gone
    virtual void PreUpdate() {}               // after input, before the fixed steps
    virtual void FixedStep(float /*dt*/) {}   // after FixedUpdate: step, contacts, triggers
    virtual void LateUpdate() {}              // after the components' LateUpdate
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

struct EngineOptions {
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 0.25;  // a stall counts as this much at most
    int maxFixedStepsPerFrame = 8;
    std::uint64_t seed = 1;  // of the random generator, at the start and at every scene load
};

class Engine {
public:
    explicit Engine(EngineOptions opts = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // the engine made last and still alive
    static Engine* CurrentOrNull();

    // One frame, with the real time it took.
    void Step(double realSeconds);
    void PushInput(const PointerEvent& e) { pendingInput_.push_back(e); }
    void PushBack() { pendingBack_ = true; }  // the back button (Escape), for the next frame
    // This frame's back press, or a control of the "back" action that went down.
    bool backPressed() const { return back_; }
    // The first taker of the back press: it counts as not pressed for the rest of the frame.
    bool TakeBack() { return std::exchange(back_, false); }
    // A key or pad change, for the next frame; it also sets what is held from then on.
    void PushControl(ControlEvent e) { pendingControls_.push_back(std::move(e)); }
    // A pad unplugged: whatever it held is let go (in the next frame's changes).
    void ReleaseDevice(int device);
    const std::vector<ControlEvent>& controls() const { return controls_; }
    bool ControlHeld(std::string_view control) const;
    float ControlAxis(std::string_view control) const;
    std::vector<std::string> HeldControls() const;  // keys and buttons down, on every device
    // Keys, text and the wheel, for the next frame.
    void PushKey(const KeyEvent& k) { pendingKeys_.push_back(k); }
    void PushText(const std::string& t) { pendingText_ += t; }
    void PushWheel(float steps) { pendingWheel_ += steps; }
    const std::vector<KeyEvent>& keys() const { return keys_; }
    const std::string& text() const { return text_; }
    float wheel() const { return wheel_; }
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    // While the app is paused under something that covers it (a full-screen ad), game time stands
    // still whatever the time scale; frames, real time and the UI go on.
    void paused(bool on) { paused_ = on; }
    bool paused() const { return paused_; }
    // Called after each scene load, once its builder has run.
    void AddSceneLoadedListener(std::function<void(Scene&)> listener) { sceneLoaded_.push_back(std::move(listener)); }
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Puts a system in its slot (null empties it); a slot holds one system at a time.
    void SetSystem(SystemSlot slot, EngineSystem* s);
    EngineSystem* system(SystemSlot slot) const { return systems_[static_cast<int>(slot)]; }
    template <class T>
    T* system(SystemSlot slot) const { return static_cast<T*>(system(slot)); }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* go);
    void DestroyAllObjects();  // every scene's, at once (the engine's owner shutting down)
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Scene* s : {static_cast<const Scene*>(active_.get()), &persistent_})
            for (auto& go : s->objects_)
                if (!go->destroyPending() && (includeInactive || go->activeInHierarchy()))
                    if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    GameObject* Find(const std::string& name) const;  // an active object by name

    // Scene registry and loading.
    int RegisterScene(const std::string& name, SceneManager::Builder b);
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    void LoadSceneNow(const std::string& name);  // for tests and start-up, outside a frame
    void LoadSceneNow(int buildIndex);
    int sceneCount() const { return static_cast<int>(registry_.size()); }

    // Defers Awake/OnEnable of components added inside, until the outermost scope ends.
    void BeginBuild() { ++building_; }
    void EndBuild();

    // Time.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inFixed_ ? static_cast<float>(opts_.fixedDeltaTime) : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return static_cast<float>(opts_.fixedDeltaTime); }
    // Bumped whenever a component joins or leaves any object's list: what is cached from the
    // lists holds while it stays the same.
    std::uint64_t componentListsVersion() const { return componentLists_; }
    float timeScale() const { return timeScale_; }
    void timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int frameCount() const { return frameCount_; }
    std::uint64_t fixedStepCount() const { return fixedSteps_; }
    const EngineOptions& options() const { return opts_; }

    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    Rng& rng() { return rng_; }
    const std::vector<PointerEvent>& input() const { return input_; }

    // Component bookkeeping (GameObject calls these).
    void OnAttached(Component* c);
    void Activate(Component* c);
    void Deactivate(Component* c);
    bool building() const { return building_ > 0; }

private:
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    void RunStarts();
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DoLoad(int index);
    // The components that override each per-frame hook, in creation order (null once destroyed).
    struct HookLists {
        std::vector<Component*> fixedUpdate, update, lateUpdate;
        // f(hook bit, the list, the component's slot in it) for each of the three.
        template <class F>
        void ForEach(F&& f) {
            f(Component::kFixedUpdate, fixedUpdate, &Component::HookSlots::fixedUpdate);
            f(Component::kUpdate, update, &Component::HookSlots::update);
            f(Component::kLateUpdate, lateUpdate, &Component::HookSlots::lateUpdate);
        }
    };
    template <class F>
    void ForEachLive(std::vector<Component*>& list, F&& f);
    template <class F>
    void ForEachSystem(F&& f);

    EngineOptions opts_;
    Engine* previous_ = nullptr;
    std::vector<SceneEntry> registry_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad", -1};
    int pendingLoad_ = -1;

    std::vector<Component*> components_;  // creation order; null once destroyed
    std::uint64_t componentLists_ = 1;
    bool componentHoles_ = false;         // components_ holds a null to sweep out
    HookLists hooks_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    struct Delayed {
        Ref<GameObject> go;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;
    int building_ = 0;

    EngineSystem* systems_[kSystemSlotCount] = {};
    std::vector<PointerEvent> pendingInput_, input_;
    std::vector<ControlEvent> pendingControls_, controls_;
    struct ControlState {
        float value = 0;  // 1 held, or the axis's position
        bool axis = false;
    };
    std::map<std::pair<int, std::string>, ControlState> controlState_;  // by (device, control)
    bool pendingBack_ = false, back_ = false;
    std::vector<KeyEvent> pendingKeys_, keys_;
    std::string pendingText_, text_;
    float pendingWheel_ = 0, wheel_ = 0;
    Scheduler scheduler_;
    Tweens tweens_;
    Rng rng_;

    double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    int frameCount_ = 0;
    std::uint64_t fixedSteps_ = 0;
    bool inFixed_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
};

// Conveniences on the current engine, in the shape game code uses them.
GameObject* NewObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

// Defers Awake/OnEnable of everything added while it lives.
struct BuildScope {
    BuildScope() { Engine::Current().BeginBuild(); }
    ~BuildScope() { Engine::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
