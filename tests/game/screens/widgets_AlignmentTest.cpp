/*
 * Checks how a row component places its child cells along x and y, at once or blended over time.
 * The fixture builds a canvas, a row and four cells 100 apart for each test, so spacing or active
 * flags changed by one test do not reach the next. Tests set the row's public fields, call Align
 * or AlignByTweener or step the engine, then read the cells' anchored positions.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/HorizontalAlignmentUI.h"

using namespace engine;
using gulliver::Alignment;
using gulliver::HorizontalAlignmentUI;

namespace {

class Row : public testing::Test {
protected:
    // Must exist before SetUp runs, which creates its objects without naming an engine.
    Engine e;
    HorizontalAlignmentUI* row = nullptr;
    std::vector<RectTransform*> kids;

    void SetUp() override {
        GameObject* canvas = NewObject("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform* parent = NewUiObject("row", &canvas->transform());
        row = parent->gameObject().AddComponent<HorizontalAlignmentUI>();
        row->cellDistance = 100;
        for (int i = 0; i < 4; ++i) kids.push_back(NewUiObject("cell" + std::to_string(i), &parent->transform()));
    }
    std::vector<float> Xs() const {
        std::vector<float> out;
        // Inactive cells are left out, so with one switched off the result holds three values,
        // still in creation order.
        for (RectTransform* k : kids)
            if (k->gameObject().activeSelf()) out.push_back(k->anchoredPosition.x);
        return out;
    }
};

TEST_F(Row, PlacesFourChildrenForEachAlignment) {
    // Left counts up from 0, Right ends at 0, and Center starts at -(4 - 1) * 100 / 2 = -150.
    const struct {
        Alignment type;
        std::vector<float> x;
    } cases[] = {{Alignment::Left, {0, 100, 200, 300}},
                 {Alignment::Center, {-150, -50, 50, 150}},
                 {Alignment::Right, {-300, -200, -100, 0}}};
    for (const auto& c : cases) {
        row->alignmentType = c.type;
        row->Align();
        EXPECT_EQ(Xs(), c.x) << static_cast<int>(c.type);
    }
}

TEST_F(Row, AMaximumWidthShrinksTheSpacingForGood) {
    // Four cells at 100 exceed 200, so the spacing becomes 200 / 4 = 50 and overwrites the field.
    row->maxContainerWidth = 200;
    row->Align();
    EXPECT_FLOAT_EQ(row->cellDistance, 50);
    EXPECT_EQ(Xs(), (std::vector<float>{0, 50, 100, 150}));

    kids[3]->gameObject().SetActive(false);  // an inactive child takes no place
    row->Align();
    EXPECT_FLOAT_EQ(row->cellDistance, 50);
    EXPECT_EQ(Xs(), (std::vector<float>{0, 50, 100}));
    EXPECT_EQ(row->mChildren.size(), 3u);
    EXPECT_EQ(row->mChildrenId.size(), 3u);
}

TEST_F(Row, VerticalStepsPerAlignment) {
    // Cell i gets 10 * (i + 1) for Center, 10 * i for Left and 10 * (i - 3) for Right.
    row->yOffset = 10;
    const struct {
        Alignment type;
        std::vector<float> y;
    } cases[] = {{Alignment::Center, {10, 20, 30, 40}},
                 {Alignment::Left, {0, 10, 20, 30}},
                 {Alignment::Right, {-30, -20, -10, 0}}};
    for (const auto& c : cases) {
        row->alignmentType = c.type;
        row->Align();
        std::vector<float> y;
        for (RectTransform* k : kids) y.push_back(k->anchoredPosition.y);
        EXPECT_EQ(y, c.y) << static_cast<int>(c.type);
    }
}

TEST_F(Row, TheCacheFollowsChildrenThatChangePlace) {
    row->Align();
    // The cache index counts active children only, so switching off cell 1 moves cell 2 into slot
    // 1.
    EXPECT_EQ(row->mChildren[1].get(), kids[1]);
    kids[1]->gameObject().SetActive(false);
    row->Align();
    EXPECT_EQ(row->mChildren[1].get(), kids[2]);
    EXPECT_EQ(row->mChildrenId[1], kids[2]->gameObject().instanceId());
    EXPECT_FLOAT_EQ(kids[2]->anchoredPosition.x, 100);
}

TEST_F(Row, TheAnimatedArrangementBlendsLinearlyThenCallsBack) {
    row->tweenTime = 0.25f;
    int finished = 0;
    row->AlignByTweener([&] { ++finished; });
    EXPECT_FLOAT_EQ(kids[3]->anchoredPosition.x, 0);  // the frame it starts in only waits
    // 0.05 s of a 0.25 s tween is a fifth of the way, so 60 of 300.
    e.Step(0.05);
    EXPECT_NEAR(kids[3]->anchoredPosition.x, 300 * 0.2f, 1e-3);
    e.Step(0.05);
    EXPECT_NEAR(kids[3]->anchoredPosition.x, 300 * 0.4f, 1e-3);

    // A new arrangement stops the running one and starts from where the children are.
    row->alignmentType = Alignment::Right;
    row->AlignByTweener(nullptr);
    for (int i = 0; i < 10; ++i) e.Step(0.05);
    EXPECT_EQ(Xs(), (std::vector<float>{-300, -200, -100, 0}));
    // The second run passes no callback, so this one call belongs to the run that was stopped.
    EXPECT_EQ(finished, 1);
}

TEST_F(Row, ArrangesOnStartWhenAsked) {
    row->autoWhenStart = true;
    row->alignmentType = Alignment::Center;
    e.Step(0.02);
    EXPECT_EQ(Xs(), (std::vector<float>{-150, -50, 50, 150}));
}

}  // namespace
