/*
 * Pins the money, time, padding and text helpers with literal inputs and expected strings, then
 * covers the weighted random draws and the object pools. The formatting tests call static
 * functions without an engine, while the random and pool tests get a fresh engine::Engine from
 * their fixture. Where a result hangs on the generator, the draw is repeated over many seeds or
 * calls, and the checks ask which results turn up or how often. The pool tests pass GetClone a
 * vector that it may append to, so each step depends on the pool as the previous step left it.
 */
#include "game/util/Ez.h"
#include "game/util/Randomize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/util/IDcomponent.h"

namespace {

using gulliver::Ez;
using gulliver::Randomize;

// With KM set, shortening starts above 10,000, and the digit after the point is cut, not rounded:
// 999999 gives 999.9K, where rounding would reach 1000.0K. A sign appears only when change is set,
// so without it a negative amount prints as its magnitude, even at -2147483648, whose positive
// value does not fit in 32 bits.
TEST(Ez, ConvertMoney) {
    const struct {
        long long value;
        bool KM, change;
        const char* text;
    } rows[] = {
        {0, false, false, "0"},
        {0, false, true, "+0"},
        {999, false, false, "999"},
        {1000, false, false, "1,000"},
        {10000, true, false, "10,000"},
        {10001, true, false, "10.0K"},
        {12345, true, false, "12.3K"},
        {999999, true, false, "999.9K"},
        {1234567, true, false, "1.2M"},
        {1234567, false, false, "1,234,567"},
        {1999999999, true, false, "1.9B"},
        {2147483647, false, false, "2,147,483,647"},
        {-50, false, true, "-50"},
        {50, false, true, "+50"},
        {-12345, true, true, "-12.3K"},
        {-2147483648LL, false, false, "2,147,483,648"},
    };
    // The cast names std::int64_t exactly, because long long is a distinct type on platforms where
    // std::int64_t is long. The streamed value tells which row failed.
    for (const auto& r : rows) EXPECT_EQ(Ez::ConvertMoney(static_cast<std::int64_t>(r.value), r.KM, r.change), r.text) << r.value;
    // Fractions are dropped toward zero; rounding down would give -1,235.
    EXPECT_EQ(Ez::ConvertMoney(-1234.9f, false, true), "-1,234");
    EXPECT_EQ(Ez::ConvertMoney(12345, true), "12.3K");  // the int form
}

// Without flags the minutes run on past 59: 3725 s is 62 * 60 + 5. The h flag splits off hours,
// and d splits off days and brings the hours along even when h is false: 90125 is 86400 + 3725, so
// 1D 01:02:05. Negative times show as zero.
TEST(Ez, ConvertTime) {
    const struct {
        long long value;
        bool h, d;
        const char* text;
    } rows[] = {
        {125, false, false, "02:05"},
        {0, false, false, "00:00"},
        {-30, false, false, "00:00"},
        {599, false, false, "09:59"},
        {600, false, false, "10:00"},
        {3725, false, false, "62:05"},
        {3725, true, false, "01:02:05"},
        {45296, true, false, "12:34:56"},
        {35999, true, false, "09:59:59"},
        {90125, false, true, "1D 01:02:05"},
        {90125, true, true, "1D 01:02:05"},
        {59, false, true, "0D 00:00:59"},
    };
    for (const auto& r : rows) EXPECT_EQ(Ez::ConvertTime(static_cast<std::int64_t>(r.value), r.h, r.d), r.text) << r.value;
    EXPECT_EQ(Ez::ConvertTime(125.9f), "02:05");
    EXPECT_EQ(Ez::ConvertTime(3725.5, true), "01:02:05");
}

// The result has exactly n digits: short numbers get leading zeros, and long ones lose their
// leading digits, so 123 at n = 2 keeps "23".
TEST(Ez, ToStringPadsAndCuts) {
    const struct {
        int value, n;
        const char* text;
    } rows[] = {{7, 3, "007"}, {5, 2, "05"}, {123, 2, "23"}, {0, 1, "0"}, {42, 6, "000042"}, {99, 2, "99"}};
    for (const auto& r : rows) EXPECT_EQ(Ez::ToString(r.value, r.n), r.text) << r.value << ", " << r.n;
}

TEST(Ez, TextHelpers) {
    // A text over the limit n keeps n - 1 characters and then gets three dots, so the result can
    // be longer than n: here 7 characters for a limit of 5. A text of exactly n characters stays
    // whole.
    EXPECT_EQ(Ez::StringShorten("abcdefghij", 5), "abcd...");
    EXPECT_EQ(Ez::StringShorten("abcde", 5), "abcde");
    EXPECT_EQ(Ez::StringShorten({}, 3), "");
    // In UTF-8 é takes two bytes, so the five characters kept are six bytes; a cut after five
    // bytes would leave "héll...".
    EXPECT_EQ(Ez::StringShorten("héllo wörld", 6), "héllo...");  // cut between characters, not bytes
    // Signs, spaces, commas and the point are skipped and the remaining digits joined, so ".5"
    // adds a digit instead of a fraction and a minus is lost. A letter, as in 12K, turns the whole
    // result into 0.
    EXPECT_EQ(Ez::GetMoneyValue("+1,234.5"), 12345);
    EXPECT_EQ(Ez::GetMoneyValue("- 2 000"), 2000);
    EXPECT_EQ(Ez::GetMoneyValue("12K"), 0);
    EXPECT_FALSE(Ez::nonUnicode("plain text"));
    EXPECT_TRUE(Ez::nonUnicode("café"));
}

class RandomTest : public testing::Test {
protected:
    engine::Engine e;
};

TEST_F(RandomTest, GetRandomListFairKeepsWholePartsAndDrawsTheRest) {
    // The outcome is the same for every seed: weight 2 gives index 0 two places, and the third is
    // drawn from the fractions left, 0 and 0.5, which only index 1 can win. Only the order varies,
    // hence the sorted copy.
    for (int seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        std::vector<float> w{2, 0.5f};
        std::vector<int> r = Ez::GetRandomListFair(w, 3);
        std::vector<int> sorted = r;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 0, 1})) << "seed " << seed;
        EXPECT_EQ(w, (std::vector<float>{0, 0}));  // the weights it is given are spent
    }
    // Shuffled: index 1 is not always last.
    std::map<size_t, int> whereIsOne;
    // The single 1 can land in three places, and over 60 seeds each should occur at least once.
    // The weights are rebuilt in every pass because the call empties them.
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        std::vector<float> w{2, 0.5f};
        const auto r = Ez::GetRandomListFair(w, 3);
        ++whereIsOne[static_cast<size_t>(std::find(r.begin(), r.end(), 1) - r.begin())];
    }
    EXPECT_EQ(whereIsOne.size(), 3u);

    // The whole parts are 1 + 3 + 0 = 4, so all four entries come back although only 2 were asked
    // for: count is no upper limit.
    std::vector<float> many{1.5f, 3, 0.25f};
    EXPECT_EQ(Ez::GetRandomListFair(many, 2).size(), 4u);  // whole parts alone exceed count
    // Index 0 comes from its whole part and index 1 from its fraction; an index drawn for its
    // fraction is not drawn again, so the list stops at 2 of 5.
    std::vector<float> spent{1, 0.5f};
    EXPECT_EQ(Ez::GetRandomListFair(spent, 5).size(), 2u);  // nothing left to draw from
}

TEST_F(RandomTest, GetRandomIndexOfChances) {
    // Negative chances count as zero. With no chance above zero, or an empty list, the answer is
    // index 0, so a caller cannot take 0 as proof that the element exists or may be drawn.
    const struct {
        std::vector<int> chances;
        std::map<int, bool> possible;  // index -> may be drawn
    } rows[] = {
        {{0, 0, 5}, {{2, true}}},
        {{0, 0, 0}, {{0, true}}},
        {{}, {{0, true}}},
        {{3, -2, 0, 4}, {{0, true}, {3, true}}},
        {{1}, {{0, true}}},
    };
    for (const auto& r : rows) {
        std::map<int, int> seen;
        for (int i = 0; i < 400; ++i) ++seen[Randomize::GetRandomIndexOfChances(r.chances)];
        // This catches an index that must not be drawn; the size check below catches a possible
        // one that never came up in 400 draws.
        for (auto [index, n] : seen) EXPECT_TRUE(r.possible.count(index)) << "index " << index;
        EXPECT_EQ(seen.size(), r.possible.size());
    }
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[Randomize::GetRandomIndexOfChances(std::vector<float>{0, 0.5f, 0, 1.5f})];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[3], seen[1]);  // three times the chance
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Randomize::GetRandomIndexOfChances(std::vector<float>{0, 0, 0}), 0);
}

TEST_F(RandomTest, GetRandomWithRatioNeverPicksAWeightOfZero) {
    for (int i = 0; i < 300; ++i) {
        const int k = Ez::GetRandomWithRatio(std::vector<float>{0, 2, 0, 1, 0});
        ASSERT_TRUE(k == 1 || k == 3) << k;
    }
    // Here a list without any weight gives -1, unlike GetRandomIndexOfChances, which gives 0.
    EXPECT_EQ(Ez::GetRandomWithRatio(std::vector<float>{0, 0}), -1);
    EXPECT_FALSE(Ez::GetRandom(std::vector<int>{}).has_value());
    EXPECT_EQ(Ez::GetRandom(std::vector<int>{7}), 7);
}

// Pools of objects made in code and of objects made from a template.
class PoolTest : public testing::Test {
protected:
    // The object is named after its id, so a copy's name shows which model it came from.
    gulliver::IDcomponent* Item(int id, engine::Transform* parent) {
        auto* c = engine::NewObject("Item" + std::to_string(id), parent)->AddComponent<gulliver::IDcomponent>();
        c->ID = id;
        return c;
    }
    // Members are initialised in declaration order, so the engine must stay above the two objects
    // created in it.
    engine::Engine e;
    engine::GameObject* shelf = engine::NewObject("Shelf");
    engine::GameObject* other = engine::NewObject("Other");
};

TEST_F(PoolTest, GetCloneReusesAHiddenObjectElseCopiesTheModel) {
    std::vector<engine::GameObject*> pool{&Item(1, &shelf->transform())->gameObject(),
                                          &Item(2, &other->transform())->gameObject()};
    // The scale marks element 1 as the model, just as its separate parent does, so a copy of
    // element 0 would fail the checks below.
    pool[1]->transform().localScale(glm::vec3(3.f));
    engine::GameObject* copy = Ez::GetClone(pool, 1);  // all shown: a copy of element 1
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[2], copy);
    EXPECT_NE(copy, pool[1]);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &other->transform());  // element 1's parent
    EXPECT_EQ(copy->transform().localScale(), glm::vec3(3.f));
    ASSERT_NE(copy->GetComponent<gulliver::IDcomponent>(), nullptr);
    EXPECT_EQ(copy->GetComponent<gulliver::IDcomponent>()->ID, 2);

    // Element 0 sits under shelf, so finding it under other afterwards proves that reuse also
    // moves the object. The pool does not grow.
    pool[0]->SetActive(false);
    EXPECT_EQ(Ez::GetClone(pool, 1), pool[0]);  // the hidden one, moved under element 1's parent
    EXPECT_TRUE(pool[0]->activeSelf());
    EXPECT_EQ(pool[0]->transform().parent(), &other->transform());
    EXPECT_EQ(pool.size(), 3u);
}

TEST_F(PoolTest, GetCloneByIdCopiesCarryTheirModelsId) {
    // Made in code.
    std::vector<gulliver::IDcomponent*> pool{Item(1, nullptr), Item(2, nullptr)};
    // The number is an ID here, not a position: ID 2 sits at position 1. Both objects are shown,
    // so a copy has to be made.
    gulliver::IDcomponent* made = Ez::GetClone(pool, 2, &shelf->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ID, 2);
    EXPECT_EQ(made->gameObject().name(), "Item2");
    EXPECT_EQ(made->transform().parent(), &shelf->transform());
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[2], made);
    EXPECT_EQ(Ez::GetClone(pool, 5, nullptr)->ID, 1);  // no element 5: a copy of element 0

    // Made from a template, labelled afterwards: the copy keeps the label, not the template's.
    auto tpl = engine::MakeTemplate("Coin", [](engine::GameObject& g) { g.AddComponent<gulliver::IDcomponent>(); });
    gulliver::IDcomponent* coin = engine::Instantiate(tpl)->GetComponent<gulliver::IDcomponent>();
    // Set on the instance only; a copy built from the template alone would lack the 7.
    coin->ID = 7;
    std::vector<gulliver::IDcomponent*> coins{coin};
    gulliver::IDcomponent* coinCopy = Ez::GetClone(coins, 7, nullptr);
    ASSERT_NE(coinCopy, nullptr);
    EXPECT_NE(coinCopy, coin);
    EXPECT_EQ(coinCopy->ID, 7);

    // A template that makes no label cannot give a labelled copy: a clear error, not a null.
    auto bare = engine::MakeTemplate("Bare", [](engine::GameObject&) {});
    engine::GameObject* b = engine::Instantiate(bare);
    // The label is added to the instance after it was made, so the template still produces objects
    // without one.
    std::vector<gulliver::IDcomponent*> bares{b->AddComponent<gulliver::IDcomponent>()};
    EXPECT_THROW(Ez::GetClone(bares, 0, nullptr), std::logic_error);
    // The failed call must leave no entry behind in the pool.
    EXPECT_EQ(bares.size(), 1u);
}

TEST_F(PoolTest, AClassBuiltOnIdcomponentMustGiveItsOwnCopy) {
    struct Labelled : gulliver::IDcomponent {
        int extra = 0;
    };
    auto* c = engine::NewObject("Labelled")->AddComponent<Labelled>();
    std::vector<gulliver::IDcomponent*> pool{c};
    EXPECT_THROW(Ez::GetClone(pool, 0, nullptr), std::logic_error);  // never a bare IDcomponent passed off as one
    EXPECT_EQ(pool.size(), 1u);
}

}  // namespace
