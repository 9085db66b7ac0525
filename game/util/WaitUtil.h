#pragma once
// Timed and condition callbacks driven from one hidden component (CoroutineMediator) in its
// late update. Events are shared objects: make them with std::make_shared and keep the pointer
// to remove them.
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace gulliver {

using ConditionalDelegate = std::function<bool()>;
using UpdateAction = std::shared_ptr<std::function<void(float)>>;  // per-frame callback, told apart by pointer

class WaitUtil {
public:
    class CountdownEvent : public std::enable_shared_from_this<CountdownEvent> {
    public:
        int id = 0;                               // 0: anonymous; otherwise replaces an event of the same id
        std::function<void(float)> doSomething;   // called with the overshoot when the time is up
        ConditionalDelegate breakCondition;       // may be empty; true ends the event without a call
        float waitTime = 0;                       // seconds
        bool unscaledTime = false;                // counts real time
        bool autoRestart = false;                 // starts over when it ends instead of being removed
        float mElapsed = 0;
        float mElapsedOffset = 0;                 // kept for the caller; the managers don't read it

        CountdownEvent() = default;
        explicit CountdownEvent(int pId) : id(pId) {}

        float Elapsed() const { return mElapsed; }
        float ElapsedOffset() const { return mElapsedOffset; }
        bool IsTimeOut() const { return mElapsed >= waitTime; }
        float Remain() const { return waitTime - mElapsed > 0 ? waitTime - mElapsed : 0; }
        void Set(const CountdownEvent& other);  // everything but autoRestart
        void AddElapsedTime(float v) { mElapsed += v; }
        void Restart() { mElapsed = 0; mElapsedOffset = 0; }
        void SetElapsedOffset(float v) { mElapsedOffset = v; }
        void SetId(int pId) { id = pId; }
        void Run();  // from 0, registered through WaitUtil::Start
    };

    class ConditionEvent : public std::enable_shared_from_this<ConditionEvent> {
    public:
        int id = 0;
        ConditionalDelegate triggerCondition;
        std::function<void()> onTrigger;
        std::function<void()> onUpdate;  // may be empty; called every frame until the trigger

        ConditionEvent() = default;
        explicit ConditionEvent(int pId) : id(pId) {}

        void Set(const ConditionEvent& other);
        void Start();
    };

    static std::shared_ptr<CountdownEvent> Start(std::shared_ptr<CountdownEvent> pScheduleEvent);
    static std::shared_ptr<CountdownEvent> Start(float pTime, std::function<void(float)> pDoSomething);
    static std::shared_ptr<CountdownEvent> Start(float pTime, bool pUnscaledTime, std::function<void(float)> pDoSomething);
    static void RemoveCountdownEvent(int pId);
    static void RemoveCountdownEvent(const std::shared_ptr<CountdownEvent>& pEvent);

    static std::shared_ptr<ConditionEvent> Start(std::shared_ptr<ConditionEvent> pScheduleEvent);
    static std::shared_ptr<ConditionEvent> Start(ConditionalDelegate pTriggerCondition, std::function<void()> pDoSomething);
    static void RemoveConditionEvent(int pId);
    static void RemoveConditionEvent(const std::shared_ptr<ConditionEvent>& pEvent);

    static void AddUpdate(const UpdateAction& pUpdate);
    static void RemoveUpdate(const UpdateAction& pUpdate);

    // Runs on the main thread, one queued action per frame. Wakes the mediator.
    static void Enqueue(std::function<void()> pDoSomething);

    template <class T>
    static std::shared_ptr<ConditionEvent> WaitTask(std::shared_future<T> pTask, std::function<void()> pOnTaskFinished) {
        return Start([pTask] { return pTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                     std::move(pOnTaskFinished));
    }
};

}  // namespace gulliver
