/*
 * Gives UI tests a running engine with a canvas, pointer input and a record of what arrives. Boxes
 * go under the canvas unless a parent is given; a test pushes pointer events, then steps a frame.
 * Spies write to a log that belongs to the test, so several spies sharing one log show the order
 * of events across objects.
 */
#pragma once
// An engine with a UI system and a full-screen overlay canvas on a given screen size.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

struct UiWorld {
    engine::Engine engine;
    // Built from engine, so it must stay declared after it; destruction then runs the other way
    // round, ui first.
    engine::UiSystem ui{engine};
    engine::Canvas* canvas = nullptr;

    explicit UiWorld(int w = 1080, int h = 1920) {
        engine::Screen::Set(w, h);
        engine::GameObject* go = engine::NewObject("Canvas");
        canvas = go->AddComponent<engine::Canvas>();
    }
    // The screen size is static and outlives the world, so a test with another size must put the
    // default back.
    ~UiWorld() { engine::Screen::Set(1080, 1920); }

    // A box of the given size whose lower-left corner sits at (x, y) of its parent's lower left.
    engine::RectTransform* Box(const std::string& name, glm::vec2 pos, glm::vec2 size,
                               engine::Transform* parent = nullptr) {
        engine::RectTransform* rt = engine::NewUiObject(name, parent ? parent : &canvas->transform());
        // With both anchors and the pivot at zero, anchoredPosition is the offset between
        // lower-left corners and sizeDelta is the whole size: pos (10, 20) with size (100, 50)
        // covers x 10 to 110 and y 20 to 70.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.f);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    engine::Image* ImageBox(const std::string& name, glm::vec2 pos, glm::vec2 size,
                            engine::Transform* parent = nullptr) {
        return Box(name, pos, size, parent)->gameObject().AddComponent<engine::Image>();
    }

    void Push(engine::PointerEvent::Type t, glm::vec2 p, int id = 1) { engine.PushInput({t, id, p}); }
    void Frame() { engine.Step(1.0 / 60); }
};

// Appends "name:Event" for every pointer event it receives.
struct PointerSpy : engine::Component, engine::IPointerDownHandler, engine::IPointerUpHandler,
                    engine::IPointerClickHandler, engine::IPointerExitHandler, engine::IBeginDragHandler,
                    engine::IDragHandler, engine::IEndDragHandler {
    // Not owned. It must be set before the first event, since Add writes through it, and must
    // outlive the spy.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // One position for each "Drag" entry of this spy, in the same order.
    std::vector<glm::vec2> dragAt;

    void Add(const char* what) { log->push_back(name + ":" + what); }
    void OnPointerDown(const engine::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Add("Click"); }
    void OnPointerExit(const engine::PointerEventData&) override { Add("Exit"); }
    void OnBeginDrag(const engine::PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(const engine::PointerEventData& e) override {
        Add("Drag");
        dragAt.push_back(e.position);
    }
    void OnEndDrag(const engine::PointerEventData&) override { Add("EndDrag"); }
};

inline PointerSpy* AddPointerSpy(engine::GameObject& go, std::vector<std::string>& log, std::string name) {
    auto* s = go.AddComponent<PointerSpy>();
    s->log = &log;
    s->name = std::move(name);
    return s;
}

}  // namespace ui_test
