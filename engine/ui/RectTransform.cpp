/*
 * Computes UI rectangles from anchors, pivot and size, and keeps each Transform's local position
 * in step with anchoredPosition. RectIn and LocalPositionIn do the arithmetic for a given parent
 * rectangle; SyncUnder applies it and remembers in written_ what it wrote, which is how it notices
 * a Transform moved by other code. The screen queries all go through localToScreenMatrix, which
 * fits the root canvas and syncs the chain of parents first, so even these const calls can change
 * Transforms.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The root canvas of a chain: the topmost canvas without a parent rectangle.
Canvas* RootCanvas(const RectTransform& rt) {
    Canvas* found = nullptr;
    for (Transform* t = &rt.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}
}  // namespace

RectTransform* NewUiObject(std::string name, Transform* parent) {
    GameObject* go = NewObject(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    // Looks at the direct parent alone: under a plain object without a RectTransform, an element
    // is laid out as if it had no parent rectangle.
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

glm::vec2 RectTransform::ParentRectSize() const {
    if (RectTransform* p = parentRect()) return p->rect().size();
    return glm::vec2(0.f);
}

Rect RectTransform::rect() const { return RectIn(ParentRectSize()); }

Rect RectTransform::RectIn(glm::vec2 ps) const {
    // Anchors 0 to 1 in a parent 400 wide with a sizeDelta of -20 give a width of 380. With equal
    // anchors the parent's size cancels out.
    const glm::vec2 size = (anchorMax - anchorMin) * ps + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::ComputeLocalPosition() const {
    const RectTransform* p = parentRect();
    return LocalPositionIn(p ? p->rect() : Rect{});
}

glm::vec3 RectTransform::LocalPositionIn(const Rect& parent) const {
    const glm::vec2 pmin = parent.min(), ps = parent.size();
    const glm::vec2 aMin = pmin + anchorMin * ps, aMax = pmin + anchorMax * ps;
    // The reference point lies between the anchors at the pivot's fraction. In a parent running
    // from -200 to 200, anchors 0 to 1, pivot 0 and an anchored x of 10 give -190.
    const glm::vec2 p = aMin + (aMax - aMin) * pivot + anchoredPosition;
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::Awake() { Sync(); }

void RectTransform::Sync() {
    const RectTransform* p = parentRect();
    SyncUnder(p, p ? p->rect() : Rect{});
}

Rect RectTransform::SyncUnder(const RectTransform* parent, const Rect& parentRect) {
    const Rect own = RectIn(parentRect.size());
    // The root canvas places itself on the screen.
    if (!parent && gameObject().GetComponent<Canvas>()) return own;
    const glm::vec3 cur = transform().localPosition();
    // A position that differs from the last one written was set from outside, so the difference
    // goes into anchoredPosition before the layout is computed. Written 50 and found 60 adds 10;
    // without this step the move would be undone below.
    if (hasWritten_ && (cur.x != written_.x || cur.y != written_.y))
        anchoredPosition += glm::vec2(cur.x - written_.x, cur.y - written_.y);
    const glm::vec3 want = LocalPositionIn(parentRect);
    if (want != cur) transform().localPosition(want);
    written_ = want;
    hasWritten_ = true;
    return own;
}

glm::vec3 RectTransform::localPosition() const {
    // Reading can first have to write the position, hence the cast.
    const_cast<RectTransform*>(this)->Sync();
    return transform().localPosition();
}

void RectTransform::localPosition(const glm::vec3& p) {
    // Takes in any pending outside move first, so that cur is the true starting point.
    Sync();
    const glm::vec3 cur = transform().localPosition();
    anchoredPosition += glm::vec2(p.x - cur.x, p.y - cur.y);
    // Only z is written here. With x at 50 and a target of 80, anchoredPosition grows by 30 and
    // the final Sync moves the Transform. Writing 80 directly would look like an outside move to
    // that Sync, and the 30 would be added twice.
    transform().localPosition({cur.x, cur.y, p.z});
    written_.z = p.z;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const glm::vec2 ps = ParentRectSize();
    // The inverse of RectIn: a size of 300 with anchors 0 to 1 in a parent of 400 stores -100.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * ps[i];
}

glm::mat4 RectTransform::localToScreenMatrix() const {
    // Bring the whole chain in step first, top down, so parents' positions are current.
    std::vector<RectTransform*> chain;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) chain.push_back(r);
    Canvas* root = RootCanvas(*this);
    // The canvas is fitted before the elements are synced, since their positions derive from its
    // rectangle.
    if (root) root->Fit();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();

    const glm::mat4 world = transform().localToWorldMatrix();
    // Without a canvas, world units are taken as screen pixels.
    if (!root) return world;
    const float s = root->scaleFactor();
    const glm::mat4 screen = glm::scale(glm::translate(glm::mat4(1.f), {Screen::width() * 0.5f, Screen::height() * 0.5f, 0.f}),
                                        {s, s, 1.f});
    // Read from right to left: to the world, back into the root canvas's own space, then scaled
    // and centred on the screen. The canvas's own place in the world therefore cancels out.
    return screen * root->transform().worldToLocalMatrix() * world;
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const glm::mat4 m = localToScreenMatrix();
    const Rect r = rect();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<glm::vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = glm::vec2(m * glm::vec4(local[i], 0.f, 1.f));
    return out;
}

Rect RectTransform::screenRect() const {
    const auto c = GetScreenCorners();
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& p) const {
    const glm::mat4 inv = glm::inverse(localToScreenMatrix());
    return glm::vec2(inv * glm::vec4(p, 0.f, 1.f));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& p) const {
    const glm::mat4 m = localToScreenMatrix();
    // A zero determinant means the matrix has no inverse to take the point back with.
    if (glm::determinant(glm::mat2(m)) == 0.f) return false;  // scaled to nothing
    return rect().Contains(glm::vec2(glm::inverse(m) * glm::vec4(p, 0.f, 1.f)));
}

}  // namespace engine
