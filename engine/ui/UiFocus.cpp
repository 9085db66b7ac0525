/*
 * Moves a highlight from button to button by keys, pads and sticks, and turns a press into the
 * pointer events a tap would give. Update matches the frame's control events to actions, and Act
 * hands each on to Next, Move or Press, which choose a button that a raycast at its centre can
 * reach. A focused button and a shown flag are kept apart: hiding the focus leaves the button
 * remembered, so the next action brings it back there if it is still reachable. The raycasts test
 * screen rects, so the layout must be up to date before Update runs.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Not 0, so Dispatch drops this pointer's record and its hover once the Up is handled.
constexpr int kFocusPointer = 98;  // the pointer a focused press goes through
constexpr float kStickOn = 0.6f, kStickOff = 0.3f;
constexpr float kRowSlack = 24;  // pixels: centres this close in height read as one row

void CollectButtons(GameObject& go, std::vector<Button*>& out) {
    if (!go.activeInHierarchy()) return;
    for (auto* b : go.GetComponents<Button>()) out.push_back(b);
    for (Transform* ch : go.transform().children()) CollectButtons(ch->gameObject(), out);
}

bool Within(const GameObject* go, const GameObject& ancestor) {
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

glm::vec2 CentreOf(const Button& b) {
    const auto* r = b.gameObject().GetComponent<RectTransform>();
    return r ? r->screenRect().center() : glm::vec2(0.f);
}

}  // namespace

Button* UiFocus::focused() const { return focused_.get(); }

bool UiFocus::Reachable(Button& b) {
    if (!b.gameObject().activeInHierarchy() || !b.IsInteractable()) return false;
    if (!b.gameObject().GetComponent<RectTransform>()) return false;
    // The hit is often a child of the button, such as its label, hence the climb in Within. Only
    // the centre is tested: a button covered there is out even if its edges are clear.
    const Graphic* top = ui_.Raycast(CentreOf(b));
    return top && Within(&top->gameObject(), b.gameObject());
}

std::vector<Button*> UiFocus::Candidates() {
    // Collected in full before the first Reachable, whose raycast refills the very list that
    // Canvases returns.
    std::vector<Button*> all;
    for (Canvas* c : ui_.Canvases()) CollectButtons(c->gameObject(), all);
    std::vector<Button*> out;
    for (Button* b : all)
        if (Reachable(*b)) out.push_back(b);
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        const glm::vec2 pa = CentreOf(*a), pb = CentreOf(*b);
        if (std::abs(pa.y - pb.y) > kRowSlack) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

void UiFocus::Focus(Button* b) {
    focused_ = b;
    shown_ = b != nullptr;
}

// Keeps a focus that is still reachable, else takes the first candidate. It leaves shown_ alone,
// so callers decide whether the focus appears.
bool UiFocus::Settle() {
    if (Button* b = focused_.get(); b && Reachable(*b)) return true;
    const std::vector<Button*> c = Candidates();
    focused_ = c.empty() ? nullptr : c.front();
    return focused_ != nullptr;
}

void UiFocus::Next() {
    const std::vector<Button*> c = Candidates();
    if (c.empty()) return Focus(nullptr);
    const auto it = std::find(c.begin(), c.end(), focused_.get());
    // The last button wraps to the first, and so does a focus that is no longer among the
    // candidates.
    Focus(it == c.end() || it + 1 == c.end() ? c.front() : *(it + 1));
}

void UiFocus::Move(const glm::vec2& direction) {
    Button* from = focused_.get();
    // With nothing shown, or the focused button gone, the move only reveals a focus and goes no
    // further.
    if (!shown_ || !from || !Reachable(*from)) {
        shown_ = Settle();
        return;
    }
    // The direction must not be zero, as normalising divides by its length.
    const glm::vec2 at = CentreOf(*from), dir = glm::normalize(direction);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : Candidates()) {
        if (b == from) continue;
        const glm::vec2 d = CentreOf(*b) - at;
        const float along = glm::dot(d, dir);
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Leaves out what lies behind or level with the focused button.
        if (along <= 1) continue;
        // Straight ahead beats a little nearer but off to the side.
        const float score = along + 2 * across;
        // Moving right, a button at (100, 0) scores 100 and one at (80, 30) scores 80 + 60 = 140,
        // so the first wins.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

void UiFocus::Press() {
    // The first press only shows where the focus is: nothing is pressed unseen.
    if (!shown_) {
        shown_ = Settle();
        return;
    }
    if (!Settle()) return;
    const glm::vec2 at = CentreOf(*focused_);
    // Dispatch is called directly, past the loop in PreUpdate that hides the focus, so it stays
    // visible. The Up reuses the saved point, whatever the Down's handlers did to the button.
    ui_.Dispatch({PointerEvent::Type::Down, kFocusPointer, at});
    ui_.Dispatch({PointerEvent::Type::Up, kFocusPointer, at});
}

void UiFocus::Act(std::string_view action) {
    if (action == actions::kFocusNext) {
        if (!shown_) shown_ = Settle();
        else Next();
    } else if (action == actions::kFocusLeft) Move({-1, 0});
    else if (action == actions::kFocusRight) Move({1, 0});
    else if (action == actions::kFocusUp) Move({0, 1});
    else if (action == actions::kFocusDown) Move({0, -1});
    else if (action == actions::kPress) Press();
}

void UiFocus::Update(const std::vector<ControlEvent>& controls) {
    const InputMap& map = Input::map();
    for (const ControlEvent& e : controls) {
        if (claims && claims(e)) continue;
        if (e.type == ControlEvent::Type::Down) {
            for (std::string_view a : {actions::kFocusNext, actions::kFocusLeft, actions::kFocusRight, actions::kFocusUp,
                                       actions::kFocusDown, actions::kPress})
                if (map.Has(a, e.control)) {
                    Act(a);
                    // A control bound to several of these actions does only the first in the list.
                    break;
                }
        } else if (e.type == ControlEvent::Type::Axis) {
            const bool x = map.Has(actions::kFocusX, e.control), y = map.Has(actions::kFocusY, e.control);
            bool& armed = x ? stickX_ : stickY_;
            if (!x && !y) continue;
            if (std::abs(e.value) < kStickOff) armed = false;
            else if (!armed && std::abs(e.value) >= kStickOn) {
                armed = true;
                if (x) Act(e.value > 0 ? actions::kFocusRight : actions::kFocusLeft);
                else Act(e.value > 0 ? actions::kFocusDown : actions::kFocusUp);
            }
        }
    }
    // Checked even in a frame without events. If no button is left, shown_ stays true, and the
    // focus reappears at a later update that finds one.
    if (shown_ && !Settle()) focused_ = nullptr;
}

void UiFocus::Draw(UiMeshBuilder& out) {
    Button* b = focused_.get();
    if (!shown_ || !b || !b->gameObject().activeInHierarchy()) return;
    const auto* r = b->gameObject().GetComponent<RectTransform>();
    if (!r) return;
    const Rect s = r->screenRect();
    // Half a percent of the screen height, at least 3 pixels: 1080 gives 5.
    const float w = std::max(3.f, std::round(static_cast<float>(Screen::height()) * 0.005f));
    const glm::vec2 lo = s.min() - glm::vec2(w), hi = s.max() + glm::vec2(w);
    const glm::vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    auto bar = [&](glm::vec2 a, glm::vec2 c) {
        const glm::vec2 pos[4] = {{a.x, a.y}, {a.x, c.y}, {c.x, c.y}, {c.x, a.y}};
        out.Quad(nullptr, pos, uv, color);
    };
    bar(lo, {hi.x, lo.y + w});          // bottom
    bar({lo.x, hi.y - w}, hi);          // top
    // The side bars stop short of the other two, so a translucent colour is not laid twice at the
    // corners.
    bar({lo.x, lo.y + w}, {lo.x + w, hi.y - w});  // left
    bar({hi.x - w, lo.y + w}, {hi.x, hi.y - w});  // right
}

}  // namespace engine
