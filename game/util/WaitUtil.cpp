/*
 * The entry points for delayed and repeated work: each Start, AddUpdate or Enqueue hands its
 * callback to the shared CoroutineMediator and enables it, and the mediator's late update runs it.
 * The overloads that take loose arguments build an event and pass it to the overload that
 * registers it. The returned pointer serves as the handle for removing the event later.
 */
#include "game/util/WaitUtil.h"

#include <algorithm>

#include "game/util/CoroutineMediator.h"

namespace gulliver {

// Takes over the elapsed time along with the settings, so this event goes on from the other's
// progress. It registers nothing.
void WaitUtil::CountdownEvent::Set(const CountdownEvent& other) {
    id = other.id;
    doSomething = other.doSomething;
    breakCondition = other.breakCondition;
    waitTime = other.waitTime;
    unscaledTime = other.unscaledTime;
    mElapsed = other.mElapsed;
    mElapsedOffset = other.mElapsedOffset;
}

// Clears the progress first, so the full wait runs again. The event must already be owned by a
// shared_ptr, or shared_from_this throws.
void WaitUtil::CountdownEvent::Run() {
    mElapsed = 0;
    mElapsedOffset = 0;
    WaitUtil::Start(shared_from_this());
}

void WaitUtil::ConditionEvent::Set(const ConditionEvent& other) {
    id = other.id;
    triggerCondition = other.triggerCondition;
    onTrigger = other.onTrigger;
    onUpdate = other.onUpdate;
}

void WaitUtil::ConditionEvent::Start() { WaitUtil::Start(shared_from_this()); }

// The event must not be null, as Register reads its id. Enabling matters because an idle mediator
// has switched itself off and would not count the event down.
std::shared_ptr<WaitUtil::CountdownEvent> WaitUtil::Start(std::shared_ptr<CountdownEvent> pScheduleEvent) {
    CoroutineMediator& m = CoroutineMediator::Instance();
    m.mCountdownEventsManager.Register(pScheduleEvent);
    m.enabled(true);
    return pScheduleEvent;
}

// Counts in scaled time, so the wait follows the game's time scale.
std::shared_ptr<WaitUtil::CountdownEvent> WaitUtil::Start(float pTime, std::function<void(float)> pDoSomething) {
    return Start(pTime, false, std::move(pDoSomething));
}

std::shared_ptr<WaitUtil::CountdownEvent> WaitUtil::Start(float pTime, bool pUnscaledTime,
                                                          std::function<void(float)> pDoSomething) {
    auto e = std::make_shared<CountdownEvent>();
    e->waitTime = pTime;
    e->unscaledTime = pUnscaledTime;
    e->doSomething = std::move(pDoSomething);
    return Start(e);
}

// Removing an id that is not registered does nothing, though Instance still creates the mediator
// if there is none yet.
void WaitUtil::RemoveCountdownEvent(int pId) { CoroutineMediator::Instance().mCountdownEventsManager.UnRegister(pId); }

void WaitUtil::RemoveCountdownEvent(const std::shared_ptr<CountdownEvent>& pEvent) {
    CoroutineMediator::Instance().mCountdownEventsManager.UnRegister(pEvent);
}

std::shared_ptr<WaitUtil::ConditionEvent> WaitUtil::Start(std::shared_ptr<ConditionEvent> pScheduleEvent) {
    CoroutineMediator& m = CoroutineMediator::Instance();
    m.mConditionEventsManager.Register(pScheduleEvent);
    m.enabled(true);
    return pScheduleEvent;
}

std::shared_ptr<WaitUtil::ConditionEvent> WaitUtil::Start(ConditionalDelegate pTriggerCondition,
                                                          std::function<void()> pDoSomething) {
    auto e = std::make_shared<ConditionEvent>();
    e->triggerCondition = std::move(pTriggerCondition);
    e->onTrigger = std::move(pDoSomething);
    return Start(e);
}

void WaitUtil::RemoveConditionEvent(int pId) { CoroutineMediator::Instance().mConditionEventsManager.UnRegister(pId); }

// Matches by pointer, so it also reaches events with id 0. A removal from inside a callback takes
// effect within the same pass.
void WaitUtil::RemoveConditionEvent(const std::shared_ptr<ConditionEvent>& pEvent) {
    CoroutineMediator::Instance().mConditionEventsManager.UnRegister(pEvent);
}

// Adding an equal action again does not make it run twice a frame.
void WaitUtil::AddUpdate(const UpdateAction& pUpdate) {
    CoroutineMediator& m = CoroutineMediator::Instance();
    if (std::find(m.mUpdateList.begin(), m.mUpdateList.end(), pUpdate) == m.mUpdateList.end())
        m.mUpdateList.push_back(pUpdate);
    m.enabled(true);
}

void WaitUtil::RemoveUpdate(const UpdateAction& pUpdate) { std::erase(CoroutineMediator::Instance().mUpdateList, pUpdate); }

// Actions run in the order they were added, one per frame, so a long queue delays the later ones.
void WaitUtil::Enqueue(std::function<void()> pDoSomething) {
    CoroutineMediator& m = CoroutineMediator::Instance();
    m.mListQueueActions.push_back(std::move(pDoSomething));
    // An idle mediator would otherwise hold the action until some other registration woke it.
    m.enabled(true);
}

}  // namespace gulliver
