/*
 * Turns held keys, pad controls and pointer presses into values of the size slider while the play
 * screen is open. Start gives the UI focus a claim test, so a control used here does not also
 * drive the buttons. Each Update checks PlayScreenOpen, then runs Keys or OneButton by the stored
 * setting, and both act through the slider alone. Claims asks the same PlayScreenOpen, so controls
 * go back to the focus as soon as something covers the drag area.
 */
#include "game/play/SizeInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "game/data/Config.h"
#include "game/play/Controls.h"
#include "game/play/GameManager.h"
#include "game/play/TouchController.h"

namespace gulliver {

namespace {

// Walks up the parents; the ancestor itself counts as within, and a null object gives false.
bool Within(const engine::GameObject* go, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Never the one button: these leave, pause or move between buttons.
bool Reserved(const std::string& control) {
    const engine::InputMap& m = engine::Input::map();
    for (std::string_view a : {engine::actions::kBack, actions::kPause, engine::actions::kFocusNext,
                               engine::actions::kFocusUp, engine::actions::kFocusDown})
        if (m.Has(a, control)) return true;
    // The D-pad moves between buttons; the stick's and triggers' axes are no button.
    return control.starts_with("pad:dp");
}

}  // namespace

void SizeInput::Start() {
    // The stored test holds a Ref and checks it first, so an empty Ref claims nothing.
    if (auto* ui = engine::UiSystem::Current())
        ui->focus().claims = [self = engine::Ref<SizeInput>(this)](const engine::ControlEvent& e) {
            return self && self->Claims(e);
        };
}

void SizeInput::OnDestroy() {
    if (auto* ui = engine::UiSystem::Current()) ui->focus().claims = nullptr;
}

bool SizeInput::PlayScreenOpen() const {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->isEnd || !slider || !touch || !touch->gameObject().activeInHierarchy()) return false;
    if (engine::Time::timeScale() == 0 || engine::Engine::Current().paused()) return false;
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return false;
    // The screen's centre stands for the whole drag area: the topmost graphic there must be the
    // area or one of its descendants, and hitting nothing counts as closed.
    const engine::Graphic* top = ui->Raycast({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
    return top && Within(&top->gameObject(), touch->gameObject());
}

bool SizeInput::SizeControl(const std::string& c) const {
    const engine::InputMap& m = engine::Input::map();
    for (std::string_view a : {actions::kShrink, actions::kGrow, actions::kSmallest, actions::kLargest, actions::kSizeSteps,
                               actions::kSizeStick, actions::kGrowTrigger, actions::kShrinkTrigger})
        if (m.Has(a, c)) return true;
    return false;
}

bool SizeInput::Claims(const engine::ControlEvent& e) const {
    if (!PlayScreenOpen()) return false;
    if (!Config::GetOneButton()) return SizeControl(e.control);
    if (e.type == engine::ControlEvent::Type::Axis) return false;
    // With the focus shown on a home button, its press key presses it.
    const engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui && ui->focus().shown() && engine::Input::map().Has(engine::actions::kPress, e.control))
        return false;
    return !Reserved(e.control);
}

// Makes the same exceptions as Claims, so a key that presses the focused button does not grow the
// runner too. A followed pointer is enough by itself.
bool SizeInput::holding() const {
    if (touch && touch->pointer()) return true;
    for (const std::string& c : engine::Engine::Current().HeldControls()) {
        if (Reserved(c)) continue;
        const engine::UiSystem* ui = engine::UiSystem::Current();
        if (ui && ui->focus().shown() && engine::Input::map().Has(engine::actions::kPress, c))
            continue;
        return true;
    }
    return false;
}

void SizeInput::Update() {
    if (!PlayScreenOpen()) return;
    const float dt = engine::Time::deltaTime();
    if (Config::GetOneButton()) OneButton(dt);
    else Keys(dt);
}

void SizeInput::Keys(float dt) {
    using engine::Input;
    const float lo = slider->minValue(), hi = slider->maxValue();
    float v = slider->value();
    // Grow and shrink held together cancel to 0. At the default rate of 6, one key held for a 0.02
    // s frame moves the slider by 0.12.
    const float keys = (Input::actionHeld(actions::kGrow) ? 1.f : 0.f) - (Input::actionHeld(actions::kShrink) ? 1.f : 0.f);
    v += keys * keyRate * dt;
    if (const float x = Input::actionAxis(actions::kSizeStick); std::abs(x) > stickDeadZone) v += x * stickRate * dt;
    const engine::InputMap& m = Input::map();
    const auto steps = m.actions.find(actions::kSizeSteps);
    bool triggers = false;
    // Order matters from here: a jump key replaces what the rates added above, and a trigger
    // movement below replaces both.
    for (const engine::ControlEvent& e : Input::controls()) {
        if (e.type == engine::ControlEvent::Type::Down) {
            if (m.Has(actions::kSmallest, e.control)) v = lo;
            if (m.Has(actions::kLargest, e.control)) v = hi;
            // The k-th control in the list picks the k-th of evenly spaced values: with nine, k =
            // 4 gives the middle of the range. Fewer than two would divide by zero.
            if (steps != m.actions.end() && steps->second.size() > 1)
                for (size_t k = 0; k < steps->second.size(); ++k)
                    if (steps->second[k] == e.control)
                        v = lo + (hi - lo) * static_cast<float>(k) / static_cast<float>(steps->second.size() - 1);
        }
        if (e.type == engine::ControlEvent::Type::Axis &&
            (m.Has(actions::kGrowTrigger, e.control) || m.Has(actions::kShrinkTrigger, e.control)))
            triggers = true;
    }
    // Triggers count only in a frame with an axis event of theirs. Applied every frame, resting
    // triggers would pin the slider to restValue and undo the keys. With a range of 1 to 6 and a
    // rest of 2, a half-pulled grow trigger gives 4.
    if (triggers) {
        const float grow = std::max(0.f, Input::actionAxis(actions::kGrowTrigger));
        const float shrink = std::max(0.f, Input::actionAxis(actions::kShrinkTrigger));
        v = restValue + grow * (hi - restValue) - shrink * (restValue - lo);
    }
    // An idle frame must not write, since a slider change is what starts the run.
    if (v != slider->value()) slider->value(v);
}

void SizeInput::OneButton(float dt) {
    const GameManager* gm = GameManager::Instance.get();
    const float v = slider->value();
    if (holding()) slider->value(v + oneButtonGrowRate * dt);
    // Let go, the runner comes back to its resting size, no smaller.
    else if (gm && gm->isStart && v > restValue) slider->value(std::max(restValue, v - oneButtonShrinkRate * dt));
}

}  // namespace gulliver
