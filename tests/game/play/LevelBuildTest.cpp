// The level builder on small fixture levels, with plain templates: each copy is an empty
// object named after its template, so only the builder's placement is under test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/play/LevelOverride.h"
#include "game/services/Services.h"
#include "tests/game/play/LevelFixture.h"

namespace gulliver {
namespace {

using testing::Level;

// What a copy looked like when Copies read it. The parent is null for an object at the scene's
// root.
struct Placed {
    glm::vec3 pos;
    glm::quat rot;
    engine::GameObject* parent;
};

// Makes a template that carries only a name and a pose, by default at the origin with the identity
// rotation (glm takes w first). The name is what the tests find the copies by.
engine::TemplateRef Plain(const std::string& name, glm::vec3 pos = {}, glm::quat rot = {1, 0, 0, 0}) {
    auto t = std::make_shared<engine::Template>();
    t->name = name;
    t->position = pos;
    t->rotation = rot;
    return t;
}

// Each test describes a level, has Build run it through the real loader and GameManager, then
// searches the scene by object name. gtest makes a fresh fixture per test, so saved values carry
// over between the builds of one test but not between tests.
class LevelBuild : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Bind(store_.get());
    }
    // The engine goes first, while the prefs are still bound. The store is unbound here because it
    // dies with the fixture right afterwards.
    void TearDown() override {
        e_.reset();
        LevelOverride::Clear();
        engine::Prefs::Bind(nullptr);
    }

    // Saves the player's data and sets the level before the scene loads, so the components find
    // both when they start. The returned reference lasts until the next Build, which destroys the
    // engine and everything in its scene.
    GameManager& Build(std::vector<Road> level, int userLevel = 2) {
        DataUseInGame::gameData = {};
        DataUseInGame::gameData.userLevel = userLevel;
        DataUseInGame::SaveData();
        LevelOverride::Set(std::move(level));
        e_.reset();  // the old engine first: engines nest, the newest being current
        e_ = std::make_unique<engine::Engine>(engine::EngineOptions{.seed = 7});
        e_->RegisterScene("GamePlay", [](engine::Scene&) {
            engine::NewObject("Data")->AddComponent<DataUseInGame>();
            engine::NewObject("Loader")->AddComponent<ReadData>();
            auto* rp1 = engine::NewObject("roadParent_1");
            auto* rp2 = engine::NewObject("roadParent_2");
            auto* hand = engine::NewObject("Hand");
            // The hand and the rating panel start hidden, so finding one active later means the
            // start sequence showed it.
            hand->SetActive(false);
            auto* rate = engine::NewObject("RateUs");
            rate->SetActive(false);
            auto* gm = engine::NewObject("GameManager")->AddComponent<GameManager>();
            gm->Road = Plain("Road");
            gm->bridge = Plain("Bridge");
            gm->water = Plain("Water");
            gm->curveRoad = Plain("Curve");
            // The poses from here on are deliberately uneven, to show which parts the builder
            // keeps and which it replaces. The wall, for example, keeps x 1.5 but is expected at
            // height 0 instead of 3 and turned by 0 instead of 45 degrees.
            gm->laid[ObstacleKind::Wall] = Plain("Wall", {1.5f, 3, 0}, engine::Euler(0, 45, 0));
            gm->laid[ObstacleKind::BigCar] = Plain("BigCar", {0.5f, 3, 0}, engine::Euler(0, 180, 0));
            gm->laid[ObstacleKind::MiniCar] = Plain("MiniCar", {-0.5f, 3, 0}, engine::Euler(0, 90, 0));
            gm->laid[ObstacleKind::BotHolder] = Plain("BotHolder", {0.25f, 1.5f, 0}, engine::Euler(0, 10, 0));
            gm->chest = Plain("Chest", {0.75f, 4, 0}, engine::Euler(0, 30, 0));
            gm->key = Plain("Key");
            gm->laid[ObstacleKind::JumpZone] = Plain("JumpZone", {1, 5, 0}, engine::Euler(0, 20, 0));
            gm->laid[ObstacleKind::Barrier] = Plain("Barrier", {0.1f, 2, 0}, engine::Euler(0, 5, 0));
            gm->laid[ObstacleKind::CircleSpin] = Plain("CircleSpin", {2, 1, 0}, engine::Euler(0, 0, 15));
            // The obstacle rows look copies up by this exact spelling, so the two must change
            // together.
            gm->laid[ObstacleKind::TripleSpin] = Plain("TrippleSpin", {2, 1.25f, 0}, engine::Euler(0, 0, 25));
            gm->laid[ObstacleKind::Stair] = Plain("Stair", {0.2f, 0.3f, 0}, engine::Euler(0, 0, 0));
            gm->laid[ObstacleKind::SpeedBoost] = Plain("SpeedBoost", {0.3f, 0.5f, 0}, engine::Euler(0, 60, 0));
            gm->coin = Plain("Coin");
            gm->roadParent_1 = rp1;
            gm->roadParent_2 = rp2;
            gm->handIcon = hand;
            gm->rateUsPanel = rate;
        });
        e_->LoadSceneNow("GamePlay");
        // One step runs the components' starts, and the level is built in them. The tests look at
        // the scene right after this frame.
        e_->Step(1.0 / 60);
        return *GameManager::Instance;
    }

    // Returns the copies in the scene's object order. ExpectAt compares by position in the list,
    // so the order in which the builder lays things is under test too; in a race the player's copy
    // comes before the bot's.
    std::vector<Placed> Copies(const std::string& name) const {
        std::vector<Placed> out;
        for (const auto& go : e_->activeScene().objects())
            if (go->name() == name) {
                auto* p = go->transform().parent();
                out.push_back({go->transform().position(), go->transform().rotation(), p ? &p->gameObject() : nullptr});
            }
        return out;
    }
    // Gives the first object of that name, hidden ones included, or null if there is none.
    engine::GameObject* Object(const std::string& name) const {
        for (const auto& go : e_->activeScene().objects())
            if (go->name() == name) return go.get();
        return nullptr;
    }
    // Whether the named object is active; a missing one fails the test.
    bool Active(const std::string& name) const {
        const engine::GameObject* go = Object(name);
        // ADD_FAILURE records the failure but does not return, so the line below still has to
        // guard against null.
        if (!go) ADD_FAILURE() << "no object named " << name;
        return go && go->activeSelf();
    }

    std::unique_ptr<engine::PrefsStore> store_ = engine::PrefsStore::InMemory();
    std::unique_ptr<engine::Engine> e_;
};

void ExpectAt(const std::vector<Placed>& got, const std::vector<glm::vec3>& want, const std::string& what) {
    // Protects the indexing below. A failed ASSERT leaves only this helper, not the test that
    // called it, so callers check the size again before they index the list themselves.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].pos.x, want[i].x, 1e-4) << what << " #" << i;
        EXPECT_NEAR(got[i].pos.y, want[i].y, 1e-4) << what << " #" << i;
        EXPECT_NEAR(got[i].pos.z, want[i].z, 1e-4) << what << " #" << i;
    }
}

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the limit lets through a difference of about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// Positions of n tiles in a row, 6 apart: Tiles(-10, 3) gives z -10, -4 and 2. A count of zero or
// less gives an empty list.
std::vector<glm::vec3> Tiles(float fromZ, int n, float x = 0) {
    std::vector<glm::vec3> v;
    for (int i = 0; i < n; ++i) v.push_back({x, -0.6f, fromZ + 6.f * static_cast<float>(i)});
    return v;
}

TEST_F(LevelBuild, RoadPiecesAdvanceByTheirLengths) {
    struct Case {
        const char* what;
        std::map<int, std::vector<int>> values;
        std::vector<glm::vec3> road, bridges, waters, curves;
        // Where the next piece would begin, compared with the manager's initRoadPos after the
        // build.
        float endZ;
    };
    auto cat = [](std::vector<glm::vec3> a, const std::vector<glm::vec3>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The road starts at z -10. A tile takes 6, a bridge 30, a water piece 30 and a curve 48.
    // Bridges stand at their section's start, water 12 past it and curves 9 past it. In the case
    // with all three, the bridge runs from -10 to 20, the water from 20 to 50 (placed at 32), the
    // curve from 50 to 98 (placed at 59), and the one tile ends at 104.
    const std::vector<Case> cases = {
        {"plain road", {{0, {3}}}, Tiles(-10, 3), {}, {}, {}, 8},
        {"bridge at tile 0", {{0, {2}}, {14, {0}}}, Tiles(20, 2), {{0, 0, -10}}, {}, {}, 32},
        {"water before tile 1", {{0, {2}}, {15, {1}}}, cat(Tiles(-10, 1), Tiles(26, 1)), {}, {{0, 0, 8}}, {}, 32},
        {"two curves at one tile", {{0, {2}}, {16, {1, 1}}}, cat(Tiles(-10, 1), Tiles(92, 1)), {}, {},
         {{0, 0.15f, 5}, {0, 0.15f, 53}}, 98},
        {"bridge, water and curve at one tile, in that order", {{0, {1}}, {14, {0}}, {15, {0}}, {16, {0}}},
         Tiles(98, 1), {{0, 0, -10}}, {{0, 0, 32}}, {{0, 0.15f, 59}}, 104},
        {"tiles outside the road lay nothing", {{0, {2}}, {14, {2, -1}}, {16, {5}}}, Tiles(-10, 2), {}, {}, {}, 2},
        {"no road at all", {{0, {0}}, {14, {0}}}, {}, {}, {}, {}, -10},
        {"a negative length", {{0, {-3}}, {15, {0}}}, {}, {}, {}, {}, -10},
    };
    for (const auto& c : cases) {
        GameManager& gm = Build(Level(c.values));
        ExpectAt(Copies("Road"), c.road, std::string(c.what) + ": road");
        ExpectAt(Copies("Bridge"), c.bridges, std::string(c.what) + ": bridges");
        ExpectAt(Copies("Water"), c.waters, std::string(c.what) + ": water");
        ExpectAt(Copies("Curve"), c.curves, std::string(c.what) + ": curves");
        EXPECT_FLOAT_EQ(gm.initRoadPos, c.endZ) << c.what;
        for (const auto& b : Copies("Bridge")) EXPECT_EQ(b.parent, Object("roadParent_1")) << c.what;
        // The templates of water and curve are unrotated, so these turns can only come from the
        // builder.
        for (const auto& w : Copies("Water")) EXPECT_TRUE(SameRotation(w.rot, engine::Euler(90, 0, 0)));
        for (const auto& k : Copies("Curve")) EXPECT_TRUE(SameRotation(k.rot, engine::Euler(90, 90, 0)));
    }
}

TEST_F(LevelBuild, ObstaclesTakeTheTablesPositionsAndRotations) {
    struct Row {
        const char* name;
        // Position in the 17-entry level, counted from 0.
        int entry;
        glm::vec3 at;  // for z = 50
        glm::quat rot;
        // In a race most of the bot's copies stand at x -13 whatever the template's x. The two
        // spinners keep theirs as an offset: 2 - 13 = -11.
        glm::vec3 botAt;
    };
    const Row rows[] = {
        {"Wall", 1, {1.5f, 0, 50}, engine::Euler(0, 0, 0), {-13, 0, 50}},
        {"BigCar", 2, {0.5f, 0, 50}, engine::Euler(0, 180, 0), {-13, 0, 50}},
        {"MiniCar", 3, {-0.5f, 0, 50}, engine::Euler(0, 90, 0), {-13, 0, 50}},
        {"BotHolder", 4, {0.25f, 1.5f, 50}, engine::Euler(0, 10, 0), {-13, 1.5f, 50}},
        {"JumpZone", 6, {1, 0.2f, 50}, engine::Euler(0, 0, 0), {-13, 0.2f, 50}},
        {"CircleSpin", 7, {2, 1, 50}, engine::Euler(0, 0, 15), {-11, 1, 50}},
        {"TrippleSpin", 8, {2, 1.25f, 50}, engine::Euler(0, 0, 25), {-11, 1.25f, 50}},
        {"Barrier", 10, {0.1f, 0, 50}, engine::Euler(0, 5, 0), {-13, 0, 50}},
        {"Stair", 12, {0.2f, 0.3f, 50}, engine::Euler(0, 90, 0), {-13, 0.3f, 50}},
        {"SpeedBoost", 13, {0.3f, 0.5f, 50}, engine::Euler(0, 60, 0), {-13, 0.5f, 50}},
    };
    std::map<int, std::vector<int>> one, race;
    for (const auto& r : rows) one[r.entry] = {50};
    race = one;
    // Kind 2 makes it a race, as Level leaves that entry's index at 10. The obstacles stay the
    // same, so the second build differs only by the bot's lane.
    race[9] = {2};

    Build(Level(one));
    for (const auto& r : rows) {
        const auto got = Copies(r.name);
        ExpectAt(got, {r.at}, r.name);
        if (got.size() == 1) {
            EXPECT_TRUE(SameRotation(got[0].rot, r.rot)) << r.name;
        }
    }
    EXPECT_FALSE(GameManager::Instance->haveBot);

    Build(Level(race));
    EXPECT_TRUE(GameManager::Instance->haveBot);
    for (const auto& r : rows) {
        const auto got = Copies(r.name);
        ExpectAt(got, {r.at, r.botAt}, std::string(r.name) + " in a race");
        if (got.size() == 2) {
            EXPECT_TRUE(SameRotation(got[1].rot, r.rot)) << r.name;
        }
    }
    ExpectAt(Copies("Chest"), {{0.75f, 0, 40}, {-13, 0, 40}}, "chests of a race");
    // Each step lays the player's tile and then the bot's at the same z, so the expected list
    // alternates between the lanes, which Tiles cannot express.
    ExpectAt(Copies("Road"), [] {
        std::vector<glm::vec3> v;
        for (int i = 0; i < 10; ++i) {
            v.push_back({0, -0.6f, -10 + 6.f * i});
            v.push_back({-13, -0.6f, -10 + 6.f * i});
        }
        return v;
    }(), "road of a race");
}

TEST_F(LevelBuild, ARaceNeedsIndexTenAndKindTwo) {
    struct Case {
        // The first value of entry 9. The field above is the index stored in that same entry, not
        // its position; both must match for a race.
        int index9;
        int kind;
        bool race;
    };
    for (const Case c : {Case{10, 2, true}, Case{9, 2, false}, Case{10, 1, false}, Case{10, 3, false}}) {
        // The single bridge before tile 1 shows the lanes: one copy without a race, two with it.
        Build(Level({{9, {c.kind}}, {14, {1}}}, c.index9));
        EXPECT_EQ(GameManager::Instance->haveBot, c.race) << c.index9 << "/" << c.kind;
        const auto bridges = Copies("Bridge");
        ASSERT_EQ(bridges.size(), c.race ? 2u : 1u);
        if (c.race) {
            EXPECT_FLOAT_EQ(bridges[1].pos.x, -13);
            EXPECT_EQ(bridges[1].parent, Object("roadParent_2"));
        }
    }
}

TEST_F(LevelBuild, KeyOnLevelsDividedByThreeButNotFour) {
    struct Case {
        int level;
        bool key;
    };
    // 12, 24 and 36 divide by three but also by four, so they get no key; 10 does not divide by
    // three.
    for (const Case c : {Case{3, true}, Case{15, true}, Case{39, true}, Case{12, false}, Case{24, false},
                         Case{36, false}, Case{1, false}, Case{10, false}}) {
        Build(Level({{5, {120}}}), c.level);
        const auto keys = Copies("Key");
        ASSERT_EQ(keys.size(), c.key ? 1u : 0u) << "level " << c.level;
        if (!c.key) continue;
        // The height is drawn at random, a whole number from 2 to 9, so the expected z is worked
        // out from the height found. With the chest at 120, height 2 puts the key at z 110 and
        // height 9 at z 75.
        const float h = keys[0].pos.y;
        EXPECT_EQ(h, std::floor(h));
        EXPECT_GE(h, 2);
        EXPECT_LE(h, 9);
        EXPECT_FLOAT_EQ(keys[0].pos.z, 120 - 5 * h);
        EXPECT_FLOAT_EQ(keys[0].pos.x, 0);
    }
}

TEST_F(LevelBuild, CoinPatternsOnlyOnCoinLevels) {
    struct Case {
        const char* what;
        // The groups are read in pairs of pattern and starting z: {1, 100, 3, 200} is a row from z
        // 100 and a column at z 200. A last value without a partner is skipped.
        std::vector<int> kind, groups;
        std::vector<glm::vec3> coins;
    };
    std::vector<glm::vec3> rowAndColumn;
    for (int k = 0; k < 5; ++k) rowAndColumn.push_back({0, 2, 100 + 3.f * k});
    for (int k = 0; k < 5; ++k) rowAndColumn.push_back({0, 2 + 1.5f * k, 200});
    std::vector<glm::vec3> diagonal;
    // The diagonal climbs 1.5 and advances 3 per coin, from height 2 at z 10 to height 8 at z 22.
    for (int k = 0; k < 5; ++k) diagonal.push_back({0, 2 + 1.5f * k, 10 + 3.f * k});
    const std::vector<Case> cases = {
        {"a row and a column", {3}, {1, 100, 3, 200}, rowAndColumn},
        {"a diagonal, the odd last value unread", {3}, {2, 10, 1}, diagonal},
        {"an unknown pattern", {3}, {4, 10}, {}},
        {"not a coin level", {1}, {1, 100}, {}},
    };
    for (const auto& c : cases) {
        Build(Level({{9, c.kind}, {11, c.groups}}));
        ExpectAt(Copies("Coin"), c.coins, c.what);
    }
}

TEST_F(LevelBuild, StartSequenceLeavesTheRunWaiting) {
    GameManager& gm = Build(Level({{5, {77, 5}}}), 1);
    EXPECT_EQ(gm.sceneName, "GamePlay");
    EXPECT_FALSE(gm.isStart);
    EXPECT_FALSE(gm.isEnd);
    // Only the first value of entry 5 places the chest; the 5 after it has no effect here.
    EXPECT_FLOAT_EQ(gm.chestPos, 77);
    EXPECT_TRUE(Active("Hand"));
    // The theme is picked during the start, so only its range can be checked.
    const int theme = DataUseInGame::gameData.material;
    EXPECT_GE(theme, 1);
    EXPECT_LE(theme, 3);
}

// Offered only where the game has a page to rate it on (assets/services.json's webPage).
TEST_F(LevelBuild, RateUsOnEveryTenthLevelUnlessRatedOrDeclinedOrThereIsNoPage) {
    struct Case {
        int level;
        int rate;
        bool newDay;  // the holder clears isRate on a new day of play and sets it otherwise
        const char* page;
        bool shown;
    };
    const int today = engine::Clock::Get().DayOfYear();
    const char* page = "https://page.test/gulliver";
    for (const Case c : {Case{10, 0, true, page, true}, Case{20, 0, true, page, true}, Case{10, 1, true, page, false},
                         Case{11, 0, true, page, false}, Case{10, 0, false, page, false}, Case{10, 0, true, "", false},
                         Case{20, 0, true, "", false}}) {
        // The services and the prefs are set before Build, because the start sequence decides
        // about the panel during the build's first frame.
        ServiceSet set;
        set.webPage = c.page;
        Services::Install(set);
        engine::Prefs::SetInt(Config::RATE, c.rate);
        // For a new day the stored day has to differ from today: it is 1, or 2 when today is
        // itself day 1. Otherwise today is stored, which makes it the same day of play.
        engine::Prefs::SetInt(Config::DAY_CHECK_ACTIVE, c.newDay ? (today == 1 ? 2 : 1) : today);
        Build(Level({}), c.level);
        EXPECT_EQ(Active("RateUs"), c.shown) << "level " << c.level << " page \"" << c.page << "\"";
        EXPECT_FALSE(Active("Hand"));
        Services::Clear();
    }
}

TEST_F(LevelBuild, BadLevelBuildsNothing) {
    std::vector<Road> level = Level({});
    // Entry 5 is the chest's. The road entry stays good at 10 tiles, so finding no road shows that
    // the whole level is refused, not just the chest left out.
    level[5].obstruct.clear();
    Build(level);
    EXPECT_TRUE(Copies("Road").empty());
    EXPECT_TRUE(Copies("Chest").empty());
}

}  // namespace
}  // namespace gulliver
