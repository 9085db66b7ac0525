#pragma once
// Lays out the active children in a row, left-, right- or centre-aligned, at a fixed spacing
// that shrinks (for good) to fit a maximum width; at once or with a short linear animation.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/MyAlignment.h"

namespace gulliver {

enum class Alignment { Left = 0, Right = 1, Center = 2 };

class HorizontalAlignmentUI : public MyAlignment {
public:
    float maxContainerWidth = 0;        // 0 or less: no limit
    Alignment alignmentType = Alignment::Left;
    float cellDistance = 0;             // between neighbours; shrinks when the row must fit
    float tweenTime = 0.25f;            // seconds of the animated arrangement
    bool autoWhenStart = false;         // arrange at once on start
    float yOffset = 0;                  // vertical step per child
    std::vector<engine::Ref<engine::RectTransform>> mChildren;  // cached children
    std::vector<bool> mIndexesChanged;  // per index: changed since the last collection
    std::vector<std::uint64_t> mChildrenId;  // per index: the child object's instance id

    void Start() override;
    void Align() override;
    void AlignByTweener(std::function<void()> onFinish) override;

    // The anchored positions of a row of n children (after the shrink to fit).
    std::vector<glm::vec2> Positions(int n);

private:
    int CollectChildren();
    engine::Coroutine Arrange(std::vector<glm::vec2> starts, std::vector<glm::vec2> targets, float d);
    engine::Coroutine FinishAfter(float seconds, std::function<void()> onFinish);

    engine::CoroutineHandle arranging_;  // the running arrangement animation
};

}  // namespace gulliver
