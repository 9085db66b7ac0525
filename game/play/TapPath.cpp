/*
 * Resolves a written button path to a live button and presses it through the UI's pointer events.
 * A path is parsed into steps, the steps are matched against an object and its ancestors from the
 * bottom up, and the matching buttons are narrowed to those active and interactable. Only a single
 * remaining button whose centre is not covered gets the press; the other outcomes carry a reason.
 * Every tap leaves one line of its own in the run log.
 */
#include "game/play/TapPath.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/play/RunLog.h"

namespace gulliver {

namespace {

// Far from the run's finger and the mouse: a tap never takes over the drag.
constexpr int kTapPointer = 97;

// Null at the top of a scene, which is what ends the upward walks below.
engine::GameObject* ParentOf(const engine::GameObject& go) {
    engine::Transform* p = go.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

// Position of go among the objects of its name that share its parent (or, at the top, its scene).
int IndexAmongNamesakes(const engine::GameObject& go) {
    int k = 0;
    // Returns true on reaching go itself, which stops the walk, so k counts just the namesakes
    // before it: for siblings A, B, A, the last one gets 1.
    auto count = [&](const engine::GameObject& other) {
        if (&other == &go) return true;
        if (other.name() == go.name()) ++k;
        return false;
    };
    if (const engine::GameObject* parent = ParentOf(go)) {
        for (engine::Transform* c : parent->transform().children())
            if (count(c->gameObject())) break;
    } else if (go.scene()) {
        for (engine::GameObject* root : go.scene()->GetRootGameObjects())
            if (count(*root)) break;
    }
    return k;
}

// The siblings are walked only when the name fits and the step has a number.
bool StepMatches(const engine::GameObject& go, const TapStep& s) {
    return go.name() == s.name && (!s.index || IndexAmongNamesakes(go) == *s.index);
}

// An object counts as within itself, so a button's own graphic passes as well as one on a child.
bool Within(const engine::GameObject* go, const engine::GameObject& ancestor) {
    for (; go; go = ParentOf(*go))
        if (go == &ancestor) return true;
    return false;
}

}  // namespace

std::optional<std::vector<TapStep>> ParseTapPath(std::string_view path, std::string* error) {
    std::vector<TapStep> steps;
    size_t at = 0;
    for (;;) {
        const size_t slash = path.find('/', at);
        const std::string_view element = path.substr(at, slash == std::string_view::npos ? path.npos : slash - at);
        TapStep s;
        const size_t hash = element.find('#');
        s.name = std::string(element.substr(0, hash));
        if (s.name.empty()) {
            *error = "\"" + std::string(path) + "\" has an empty name";
            return std::nullopt;
        }
        if (hash != std::string_view::npos) {
            const std::string k(element.substr(hash + 1));
            char* end = nullptr;
            errno = 0;
            const long v = std::strtol(k.c_str(), &end, 10);
            // strtol alone would take leading spaces and a sign, so the first character must be a
            // digit; *end refuses a tail, as in "3x". The upper bound keeps the cast to int in
            // range.
            if (k.empty() || *end != '\0' || errno != 0 || v < 0 || v > 1'000'000 || !std::isdigit(k[0])) {
                *error = "\"" + std::string(element) + "\": after # comes the number of the object, from 0";
                return std::nullopt;
            }
            s.index = static_cast<int>(v);
        }
        steps.push_back(std::move(s));
        // Leaves only after an element without a slash behind it. A path ending in a slash goes
        // round once more, finds an empty name and fails.
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return steps;
}

bool MatchesTapPath(const engine::GameObject& go, const std::vector<TapStep>& path) {
    if (path.empty() || !StepMatches(go, path.back())) return false;
    // The nearest ancestor that matches each earlier step: a match there leaves the most room above.
    const engine::GameObject* at = &go;
    // The last step is already matched, so i starts at the one before it; a path of one step skips
    // the loop. For A/B and an object B under X under A, the walk passes X and stops at A.
    for (size_t i = path.size() - 1; i-- > 0;) {
        at = ParentOf(*at);
        while (at && !StepMatches(*at, path[i])) at = ParentOf(*at);
        if (!at) return false;
    }
    return true;
}

std::vector<engine::Button*> FindTapButtons(const std::vector<TapStep>& path) {
    std::vector<engine::Button*> out;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return out;
    // Buttons of the active scene come before those of the persistent one, and this order decides
    // which is found.front() in Tap.
    for (const engine::Scene* scene : {&e->activeScene(), &e->persistentScene()})
        for (const auto& go : scene->objects())
            if (!go->destroyPending() && MatchesTapPath(*go, path))
                if (auto* b = go->GetComponent<engine::Button>()) out.push_back(b);
    return out;
}

TapResult Tap(std::string_view path, const std::vector<TapStep>& steps) {
    const std::string name(path);
    TapResult r;
    const std::vector<engine::Button*> found = FindTapButtons(steps);
    std::vector<engine::Button*> live;
    // Buttons that share the path but are hidden or disabled do not make a tap ambiguous.
    for (engine::Button* b : found)
        if (b->gameObject().activeInHierarchy() && b->IsInteractable()) live.push_back(b);
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (live.size() > 1) {
        r.outcome = TapOutcome::Ambiguous;
        r.why = std::to_string(live.size()) + " buttons of that path are shown and enabled";
    } else if (live.empty()) {
        // When several candidates exist and none is live, the reason describes the first one
        // found.
        r.why = found.empty() ? "no button has that path"
                              : "its button is " + std::string(found.front()->gameObject().activeInHierarchy()
                                                                   ? "disabled"
                                                                   : "hidden");
    } else if (!ui) {
        r.why = "no UI takes presses";
    } else {
        engine::Button& b = *live.front();
        // The layout runs before the centre is read, so the point and the raycast use the places
        // of this moment.
        ui->Layout();
        auto* rect = b.gameObject().GetComponent<engine::RectTransform>();
        const glm::vec2 at = rect ? rect->screenRect().center() : glm::vec2(0.f);
        const engine::Graphic* top = ui->Raycast(at);
        // The topmost graphic may be a child of the button, such as its label, so being inside the
        // button is enough.
        if (!rect || !top || !Within(&top->gameObject(), b.gameObject())) {
            r.why = top ? "\"" + top->gameObject().name() + "\" lies over it" : "nothing takes presses at its centre";
        } else {
            // Logged first: what the press sets off comes after it in the log.
            RunLog::Emit("tap " + name);
            // Down and up share one pointer and one point, so together they make a click without
            // movement.
            ui->Dispatch({engine::PointerEvent::Type::Down, kTapPointer, at});
            ui->Dispatch({engine::PointerEvent::Type::Up, kTapPointer, at});
            r.outcome = TapOutcome::Pressed;
            return r;
        }
    }
    // The outcome starts as Ignored, so the branches above that only set a reason end up here as
    // ignored.
    RunLog::Emit((r.outcome == TapOutcome::Ambiguous ? "tap ambiguous " : "tap ignored ") + name);
    return r;
}

}  // namespace gulliver
