#pragma once
// Keys and a pad driving the buttons' focus, as a player without a mouse does: Tab round the
// buttons (keys) or the D-pad steered towards a button (pad), then Enter or A.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

class FocusDriver {
public:
    explicit FocusDriver(engine::Engine& e) : e_(e) {}

    // Down, a frame, up, a frame.
    void Control(const std::string& control, bool pad) {
        e_.PushControl({engine::ControlEvent::Type::Down, control, 0, pad ? 1 : 0});
        e_.Step(1.0 / 60);
        e_.PushControl({engine::ControlEvent::Type::Up, control, 0, pad ? 1 : 0});
        e_.Step(1.0 / 60);
    }
    engine::UiFocus& Focus() { return engine::UiSystem::Current()->focus(); }
    std::string Focused() {
        engine::Button* b = Focus().focused();
        return Focus().shown() && b ? b->gameObject().name() : "";
    }
    bool Press(const std::string& name, bool pad) { return pad ? PadPress(name) : KeysPress(name); }
    void Back(bool pad) { Control(pad ? "pad:b" : "key:Escape", pad); }

private:
    bool KeysPress(const std::string& name) {
        for (int i = 0; i < 120 && Focused() != name; ++i) Control("key:Tab", false);
        if (Focused() != name) return false;
        Control("key:Return", false);
        return true;
    }
    static glm::vec2 Centre(engine::Button& b) {
        return b.gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    }
    // Steers as a player looking at the screen would: each step the D-pad direction whose move
    // ends nearest the button (looked at, not pressed, before the real press of that direction).
    bool PadPress(const std::string& name) {
        if (!Focus().shown()) Control("pad:dpdown", true);
        struct Way {
            const char* control;
            glm::vec2 dir;
        };
        const Way ways[] = {{"pad:dpup", {0, 1}}, {"pad:dpdown", {0, -1}}, {"pad:dpleft", {-1, 0}}, {"pad:dpright", {1, 0}}};
        for (int i = 0; i < 60 && Focused() != name; ++i) {
            engine::Button* target = nullptr;
            for (engine::Button* b : Focus().Candidates())
                if (b->gameObject().name() == name) target = b;
            engine::Button* at = Focus().focused();
            if (!target || !at) return false;
            const Way* best = nullptr;
            float bestDistance = glm::length(Centre(*target) - Centre(*at));
            for (const Way& w : ways) {
                Focus().Move(w.dir);
                if (engine::Button* to = Focus().focused(); to != at)
                    if (const float d = glm::length(Centre(*target) - Centre(*to)); d < bestDistance) {
                        best = &w;
                        bestDistance = d;
                    }
                Focus().Focus(at);
            }
            if (!best) return false;
            Control(best->control, true);
        }
        if (Focused() != name) return false;
        Control("pad:a", true);
        return true;
    }

    engine::Engine& e_;
};

}  // namespace testing_support
