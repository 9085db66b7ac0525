/*
 * Arranges the active children in a row by writing their anchored positions. Both ways of
 * arranging first refresh the child cache, then compute target positions for that many children.
 * The immediate way assigns the targets; the animated one records where the children stand now and
 * lets a coroutine move them there, while a second coroutine calls back after the same time.
 */
#include "game/widgets/HorizontalAlignmentUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace gulliver {

void HorizontalAlignmentUI::Start() {
    if (autoWhenStart) Align();
}

// The three lists run in parallel, one slot per active child in sibling order, and are cut to the
// returned count. Comparing instance ids limits the component lookup to slots whose child changed
// or whose reference is empty.
int HorizontalAlignmentUI::CollectChildren() {
    std::vector<engine::GameObject*> kids;
    for (engine::Transform* t : transform().children())
        if (t->gameObject().activeSelf()) kids.push_back(&t->gameObject());
    const int n = static_cast<int>(kids.size());
    for (int k = 0; k < n; ++k) {
        if (static_cast<int>(mChildren.size()) < k + 1) {
            mChildren.emplace_back();
            mIndexesChanged.push_back(true);
            mChildrenId.push_back(0);
        }
        const std::uint64_t id = kids[static_cast<size_t>(k)]->instanceId();
        if (mChildrenId[static_cast<size_t>(k)] != id) {
            mChildrenId[static_cast<size_t>(k)] = id;
            mIndexesChanged[static_cast<size_t>(k)] = true;
        } else {
            mIndexesChanged[static_cast<size_t>(k)] = false;
        }
    }
    // Going backwards lets surplus slots be erased without shifting the indexes still to be
    // visited.
    for (int i = static_cast<int>(mChildren.size()) - 1; i >= 0; --i) {
        const auto k = static_cast<size_t>(i);
        if (i >= n) {
            mChildren.erase(mChildren.begin() + i);
            mIndexesChanged.erase(mIndexesChanged.begin() + i);
            mChildrenId.erase(mChildrenId.begin() + i);
        } else if (mIndexesChanged[k] || !mChildren[k]) {
            mChildren[k] = kids[k]->GetComponent<engine::RectTransform>();
            mIndexesChanged[k] = false;
        }
    }
    return n;
}

std::vector<glm::vec2> HorizontalAlignmentUI::Positions(int n) {
    const float width = std::abs(cellDistance * static_cast<float>(n));
    // The width counts n cells, not n - 1 gaps. Four children at 100 with a limit of 300 measure
    // 400, so the spacing becomes 75 and stays 75 for later, shorter rows.
    if (maxContainerWidth > 0 && maxContainerWidth < width) cellDistance *= maxContainerWidth / width;
    const float s = cellDistance;
    std::vector<glm::vec2> out;
    for (int i = 0; i < n; ++i) {
        const auto fi = static_cast<float>(i), back = static_cast<float>(n - 1 - i);
        // For three children at spacing 100, x runs 0, 100, 200 for Left, -200, -100, 0 for Right
        // and -100, 0, 100 for Center.
        switch (alignmentType) {
            case Alignment::Left: out.emplace_back(s * fi, yOffset * fi); break;
            case Alignment::Right: out.emplace_back(-s * back, -yOffset * back); break;
            case Alignment::Center:
                out.emplace_back(s * fi - s * static_cast<float>(n - 1) / 2, yOffset * (fi + 1));
                break;
        }
    }
    return out;
}

void HorizontalAlignmentUI::Align() {
    const int n = CollectChildren();
    const std::vector<glm::vec2> pos = Positions(n);
    for (int i = 0; i < n; ++i)
        if (engine::RectTransform* r = mChildren[static_cast<size_t>(i)].get()) r->anchoredPosition = pos[static_cast<size_t>(i)];
}

void HorizontalAlignmentUI::AlignByTweener(std::function<void()> onFinish) {
    const int n = CollectChildren();
    std::vector<glm::vec2> starts;
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* r = mChildren[static_cast<size_t>(i)].get();
        starts.push_back(r ? r->anchoredPosition : glm::vec2(0.f));
    }
    std::vector<glm::vec2> targets = Positions(n);
    // Two arrangements at once would both write the same positions. The new one starts from
    // wherever the stopped one left the children.
    if (arranging_) StopCoroutine(arranging_);
    arranging_ = StartCoroutine(Arrange(std::move(starts), std::move(targets), tweenTime));
    StartCoroutine(FinishAfter(tweenTime, std::move(onFinish)));
}

engine::Coroutine HorizontalAlignmentUI::Arrange(std::vector<glm::vec2> starts, std::vector<glm::vec2> targets, float d) {
    float t = 0;
    while (true) {
        co_await engine::NextFrame();
        t = std::min(t + engine::Time::deltaTime(), d);
        const float k = std::min(t / d, 1.f);
        // The cache can shrink while this runs, if another arrangement collects fewer children, so
        // its size is checked on each frame too.
        for (size_t i = 0; i < targets.size() && i < mChildren.size(); ++i)
            if (engine::RectTransform* r = mChildren[i].get()) r->anchoredPosition = starts[i] + (targets[i] - starts[i]) * k;
        if (k >= 1) co_return;
    }
}

engine::Coroutine HorizontalAlignmentUI::FinishAfter(float seconds, std::function<void()> onFinish) {
    co_await engine::Wait(seconds);
    if (onFinish) onFinish();
}

}  // namespace gulliver
