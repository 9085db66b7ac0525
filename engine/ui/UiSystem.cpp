/*
 * Lays out the canvases, routes pointer events to the objects under them and builds the list of
 * triangles to draw. PreUpdate does the layout first, since hit testing reads the rects, then the
 * pointers, then the focus controls. Raycast and BuildDrawList go through the same canvas order
 * and the same Walk, so of the graphics that take presses, the one drawn last at a point is the
 * one hit. Each pointer id has its own record of what it hovers, presses and drags; it is updated
 * event by event in Dispatch, and its references are tested again after handlers have run.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

// The first object from go upwards with an enabled component implementing H, and those components.
template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
    // Looks at this object alone; FindHandler does the climbing. Gathering the handlers before
    // calling them means one that adds a component does not upset the loop over components().
    std::vector<H*> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

// Returns the nearest object, from go upwards, that has an active handler, so a press on a label
// reaches the button around it. Null when there is none up to the root.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (!HandlersOn<H>(g).empty()) return g;
    return nullptr;
}

template <class H, class F>
void Send(GameObject* go, F&& f) {
    for (H* h : HandlersOn<H>(go)) f(*h);
}

struct Visit {
    Graphic* graphic;
    float alpha;
    bool blocks;
    float scale;
};

// Depth first in sibling order: the order of drawing (later on top).
void Walk(GameObject& go, float alpha, bool blocks, float scale, std::vector<Visit>& out) {
    if (!go.activeInHierarchy()) return;
    for (auto* g : go.GetComponents<CanvasGroup>())
        if (g->enabled()) {
            // Groups multiply on the way down: 0.5 inside 0.5 draws at 0.25. Once a group stops
            // blocking raycasts, nothing below it can turn that on again.
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    // An object's own graphics come before its children's, so a panel lies under its contents.
    for (auto* g : go.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back({g, alpha, blocks, scale});
    for (Transform* ch : go.transform().children()) Walk(ch->gameObject(), alpha, blocks, scale, out);
}

// Top down, each element given its parent's rect: one visit per element.
void SyncTree(GameObject& go, const RectTransform* parent, const Rect& parentRect) {
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    // An object without a RectTransform hands its children a null parent and an empty rect, not
    // those of its grandparent.
    const Rect own = rt ? rt->SyncUnder(parent, parentRect) : Rect{};
    for (Transform* ch : go.transform().children()) SyncTree(ch->gameObject(), rt, own);
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) { engine_.SetSystem(SystemSlot::Ui, this); }

UiSystem::~UiSystem() {
    // Clears the slot only while it still holds this system, so one installed later is left in
    // place.
    if (engine_.system(SystemSlot::Ui) == this) engine_.SetSystem(SystemSlot::Ui, nullptr);
}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->system<UiSystem>(SystemSlot::Ui) : nullptr;
}

// The result is one shared list, refilled at each call. A loop over it must not call Canvases,
// Layout or Raycast on the way.
const std::vector<Canvas*>& UiSystem::Canvases() const {
    // Canvases keep a list of themselves, so no frame walks every object of the scene.
    std::vector<Canvas*>& out = canvases_;
    out.clear();
    for (Canvas* c : Canvas::Live()) {
        if (c->gameObject().destroyPending()) continue;
        auto* rt = c->gameObject().GetComponent<RectTransform>();
        // A canvas inside another's rect is left out, because the walk from the outer one already
        // reaches it and it would be drawn twice.
        if (!(rt && rt->parentRect())) out.push_back(c);
    }
    // Order of creation first, so equal sort orders draw as the scene lists them.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->instanceId() < b->instanceId(); });
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UiSystem::Layout() {
    for (Canvas* c : Canvases()) {
        c->Fit();
        SyncTree(c->gameObject(), nullptr, Rect{});
    }
}

void UiSystem::PreUpdate() {
    Layout();
    for (const PointerEvent& e : engine_.input()) {
        // Only presses from the input hide the focus; those that UiFocus makes go straight to
        // Dispatch.
        if (e.type == PointerEvent::Type::Down) focus_.PointerPressed();
        Dispatch(e);
    }
    focus_.Update(engine_.controls());
}

Graphic* UiSystem::Raycast(const glm::vec2& screen) {
    Graphic* top = nullptr;
    for (Canvas* c : Canvases()) {
        static std::vector<Visit> visits;  // reused: the steady frame allocates nothing
        visits.clear();
        Walk(c->gameObject(), 1, true, c->scaleFactor(), visits);
        // There is no early exit: each later match replaces the one before, which leaves the
        // topmost.
        for (const Visit& v : visits)
            if (v.graphic->raycastTarget && v.blocks && v.graphic->rectTransform()->ContainsScreenPoint(screen))
                top = v.graphic;
    }
    return top;
}

const UiDrawList& UiSystem::BuildDrawList() {
    list_.Clear();
    // Batches point at images without owning them, so the images are let go only together with the
    // list that names them. The returned list holds until the next call.
    keep_.clear();
    UiMeshBuilder out(list_, keep_);
    for (Canvas* c : Canvases()) {
        c->Fit();
        static std::vector<Visit> visits;  // reused: the steady frame allocates nothing
        visits.clear();
        Walk(c->gameObject(), 1, true, c->scaleFactor(), visits);
        for (const Visit& v : visits) v.graphic->Populate(out, v.alpha, v.scale);
    }
    // Drawn after every canvas, so nothing covers the outline.
    focus_.Draw(out);
    return list_;
}

// Hover covers the hit object and all its parents, and only the differences are reported. Going
// from button A to button B in one panel, A gets an exit and B an enter, while the panel hears
// nothing. Exits run from the innermost outwards, enters from the outermost inwards.
void UiSystem::UpdateHover(Pointer& p, GameObject* hit) {
    std::vector<Ref<GameObject>> now;
    for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        now.emplace_back(g);
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    };
    // The old chain is copied and the new one stored before any handler runs, so the loops work on
    // local lists.
    const auto before = p.hovered;
    p.hovered = now;
    p.data.pointerEnter = hit;
    for (const auto& old : before)
        if (GameObject* g = old.get(); g && !contains(now, g))
            Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (GameObject* g = it->get(); g && !contains(before, g))
            Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void UiSystem::Dispatch(const PointerEvent& e) {
    Pointer& p = pointers_[e.id];
    p.data.pointerId = e.id;
    // Taken before the position is overwritten below. A press counts as no movement, however far
    // it is from the pointer's last place.
    p.data.delta = e.type == PointerEvent::Type::Down ? glm::vec2(0.f) : e.position - p.data.position;
    p.data.position = e.position;
    Graphic* g = Raycast(e.position);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    UpdateHover(p, hit);

    switch (e.type) {
        case PointerEvent::Type::Down: {
            p.down = true;
            p.data.pressPosition = e.position;
            p.data.dragging = false;
            // If nothing takes the Down, the nearest click handler becomes the pressed object, so
            // an element that only listens for clicks still gets them.
            GameObject* press = FindHandler<IPointerDownHandler>(hit);
            if (press)
                Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
            else
                press = FindHandler<IPointerClickHandler>(hit);
            p.press = press;
            // Searched from the hit, not from the pressed object, so a list around a button can
            // take the drag while the button has the press.
            p.drag = FindHandler<IDragHandler>(hit);
            p.data.pointerPress = p.press.get();
            p.data.pointerDrag = p.drag.get();
            break;
        }
        case PointerEvent::Type::Move: {
            if (!p.down || !p.drag) break;
            if (!p.data.dragging) {
                const glm::vec2 d = e.position - p.data.pressPosition;
                // Compares squares: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
                // and starts the drag.
                if (glm::dot(d, d) < static_cast<float>(pixelDragThreshold * pixelDragThreshold)) break;
                p.data.dragging = true;
                Send<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
                // A drag taken by another element cancels the press (no click on release).
                if (p.press && p.press.get() != p.drag.get()) {
                    Send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
                    p.press = nullptr;
                    p.data.pointerPress = nullptr;
                }
            }
            // The event that begins a drag also delivers its first OnDrag, provided p.drag
            // outlived the handlers above.
            if (p.drag) Send<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(p.data); });
            break;
        }
        case PointerEvent::Type::Up: {
            if (!p.down) break;
            p.down = false;
            if (GameObject* press = p.press.get()) {
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
                // A click needs the release to be over the pressed object or its children; let go
                // elsewhere, it gets the Up alone. p.press is read again because OnPointerUp may
                // have removed the object.
                if (p.press && FindHandler<IPointerClickHandler>(hit) == p.press.get())
                    Send<IPointerClickHandler>(p.press.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
            }
            if (p.data.dragging && p.drag)
                Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
            // Cleared only after the handlers, which can still read the press and the drag from
            // the event data.
            p.press = p.drag = nullptr;
            p.data.pointerPress = p.data.pointerDrag = nullptr;
            p.data.dragging = false;
            // A lifted finger leaves whatever it was over; the mouse stays where it is.
            if (e.id != 0) {
                UpdateHover(p, nullptr);
                // Must stay the last use of p, which refers to the record erased here.
                pointers_.erase(e.id);
            }
            break;
        }
    }
}

}  // namespace engine
