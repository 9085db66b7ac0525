// The cameras frame the runner at every size, in the drawn play scene's geometry: the runner
// whole on screen, the road ahead seen over its head with little sky, in a race the bot at the
// side, and at the finish the runner whole with its chest in view.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/levels/Road.h"
#include "game/play/CameraController.h"
#include "game/play/CameraFraming.h"
#include "game/play/GameManager.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

const float kSizes[] = {0.65f, 1.f, 2.6f, 5.f, 9.f, 13.f};

struct Box {
    glm::vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    void Add(const glm::vec3& p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
    std::array<glm::vec3, 8> Corners() const {
        std::array<glm::vec3, 8> c;
        for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        return c;
    }
    // Does the segment a-b pass through the box?
    bool Cuts(const glm::vec3& a, const glm::vec3& b) const {
        float t0 = 0, t1 = 1;
        for (int i = 0; i < 3; ++i) {
            const float d = b[i] - a[i];
            if (std::abs(d) < 1e-6f) {
                if (a[i] < lo[i] || a[i] > hi[i]) return false;
                continue;
            }
            float ta = (lo[i] - a[i]) / d, tb = (hi[i] - a[i]) / d;
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta), t1 = std::min(t1, tb);
            if (t0 > t1) return false;
        }
        return true;
    }
};

// What a character draws, in the world.
Box Drawn(engine::GameObject& go) {
    Box b;
    for (auto* r : go.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh) continue;
        const glm::mat4& m = r->transform().localToWorldMatrix();
        for (const auto& v : r->mesh->vertices) b.Add(glm::vec3(m * glm::vec4(v.position, 1.f)));
    }
    return b;
}

// The drawn frame's camera, as the renderer sets it up for the portrait screen.
struct Shot {
    glm::vec3 eye{0.f}, ahead{0.f, 0.f, 1.f};
    glm::mat4 viewProjection{1.f};
    explicit Shot(const engine::Camera& cam) {
        engine::View v;
        v.position = eye = cam.transform().position();
        v.rotation = cam.transform().rotation();
        ahead = v.rotation * glm::vec3(0, 0, 1);
        v.fieldOfView = cam.fieldOfView;
        viewProjection = engine::Renderer::Projection(v.fieldOfView, engine::Renderer::kReferenceAspect, cam.nearClip,
                                                      cam.farClip) *
                         engine::Renderer::ViewMatrix(v);
    }
    // Normalised screen position: -1 .. 1 each way, y up; behind the camera reads far off.
    glm::vec2 At(const glm::vec3& p) const {
        const glm::vec4 c = viewProjection * glm::vec4(p, 1.f);
        if (c.w <= 1e-4f) return glm::vec2(9.f);
        return glm::vec2(c) / c.w;
    }
    // The nearest depth of a box's corners in front of the camera (negative: behind it).
    float NearestDepth(const Box& b) const {
        float nearest = std::numeric_limits<float>::max();
        for (const auto& c : b.Corners()) nearest = std::min(nearest, glm::dot(c - eye, ahead));
        return nearest;
    }
    // Whether the near plane cuts the box where it is drawn: the box meets the near face of
    // the view (separating axes: a box and a rectangle, both convex).
    bool CutByNearPlane(const Box& b) const {
        const glm::mat4 inv = glm::inverse(viewProjection);
        std::array<glm::vec3, 4> face;
        const glm::vec2 at[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // The near face is at -1 in the projection's depth; found through the inverse.
        for (int i = 0; i < 4; ++i) {
            const glm::vec4 w = inv * glm::vec4(at[i], -1, 1);
            face[static_cast<size_t>(i)] = glm::vec3(w) / w.w;
        }
        const glm::vec3 right = face[1] - face[0], up = face[3] - face[0];
        std::vector<glm::vec3> axes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, glm::cross(right, up), right, up};
        for (const glm::vec3 a : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
            for (const glm::vec3& e : {right, up}) axes.push_back(glm::cross(a, e));
        const auto corners = b.Corners();
        for (const glm::vec3& axis : axes) {
            if (glm::dot(axis, axis) < 1e-12f) continue;
            float bl = std::numeric_limits<float>::max(), bh = -bl, fl = bl, fh = -bl;
            for (const auto& c : corners) bl = std::min(bl, glm::dot(axis, c)), bh = std::max(bh, glm::dot(axis, c));
            for (const auto& c : face) fl = std::min(fl, glm::dot(axis, c)), fh = std::max(fh, glm::dot(axis, c));
            if (bh < fl || fh < bl) return false;
        }
        return true;
    }
    // Whether any of the box shows: it is not wholly beyond one of the view's planes.
    bool Shows(const Box& b) const {
        const glm::mat4 m = glm::transpose(viewProjection);
        const glm::vec4 planes[5] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2]};
        for (const glm::vec4& p : planes) {
            bool allOut = true;
            for (const auto& c : b.Corners()) allOut = allOut && glm::dot(glm::vec3(p), c) + p.w < 0;
            if (allOut) return false;
        }
        return true;
    }
    // The screen rectangle a box covers.
    std::pair<glm::vec2, glm::vec2> Extent(const Box& b) const {
        glm::vec2 lo(9.f), hi(-9.f);
        for (const auto& c : b.Corners()) {
            const glm::vec2 s = At(c);
            lo = glm::min(lo, s), hi = glm::max(hi, s);
        }
        return {lo, hi};
    }
};

// Above the slider and below the progress bar, within the screen's sides.
void ExpectOnScreen(const Shot& shot, const Box& b, const std::string& what) {
    const auto [lo, hi] = shot.Extent(b);
    EXPECT_GE(lo.x, -0.97f) << what;
    EXPECT_LE(hi.x, 0.97f) << what;
    EXPECT_GE(lo.y, -0.72f) << what << ": into the slider";
    EXPECT_LE(hi.y, 0.8f) << what << ": under the top bar";
}

// The step back a camera takes to fit boxes, checked against the renderer's own projection: at
// that step every corner lies in the rectangle and past the near plane, half a unit short of it
// one does not; a box already inside takes no step. Wide and narrow windows alike.
TEST(StepBackToFrame, FitsTheBoxesAsTheRendererDrawsThem) {
    struct Case {
        float aspect;
        glm::vec3 eye, look;
        WorldBox box;
    };
    const Case cases[] = {
        {9.f / 16.f, {-5, 40, -40}, {-6.5f, 3, 28}, RunnerRoom({-13, 0, -15}, 10.5f)},  // a big rival just behind
        {9.f / 16.f, {-9, 17, -39}, {-6.5f, 0.4f, 3}, RunnerRoom({-13, 0, -30}, 2.6f)},
        {9.f / 16.f, {-9, 17, -39}, {-6.5f, 0.4f, 3}, RunnerRoom({-13, 0, 40}, 1)},      // ahead: in view already
        {16.f / 9.f, {-5, 40, -40}, {-6.5f, 3, 28}, RunnerRoom({-13, 0, -15}, 10.5f)},
        {0.4f, {-5, 40, -40}, {-6.5f, 3, 28}, RunnerRoom({-13, 0, -15}, 10.5f)},         // narrower than a phone
    };
    for (const Case& c : cases) {
        const FramingLens lens{70, c.aspect, 0.3f, {-0.95f, -0.7f}, {0.95f, 0.78f}};
        const WorldBox boxes[] = {c.box};
        const float back = StepBackToFrame(lens, c.eye, c.look, boxes, 1);
        const glm::vec3 away = glm::normalize(c.eye - c.look);
        // Every corner inside, by the renderer's matrices.
        auto fits = [&](float by) {
            engine::View v;
            v.position = c.eye + away * by;
            v.rotation = glm::quatLookAtLH(glm::normalize(c.look - v.position), glm::vec3(0, 1, 0));
            const glm::mat4 view = engine::Renderer::ViewMatrix(v);
            const glm::mat4 vp = engine::Renderer::Projection(70, c.aspect, 0.3f, 1000) * view;
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 p{i & 1 ? c.box.hi.x : c.box.lo.x, i & 2 ? c.box.hi.y : c.box.lo.y, i & 4 ? c.box.hi.z : c.box.lo.z};
                const glm::vec4 clip = vp * glm::vec4(p, 1);
                const float depth = (view * glm::vec4(p, 1)).z;
                if (depth < 1.3f - 1e-3f) return false;
                const glm::vec2 at = glm::vec2(clip) / clip.w;
                if (at.x < -0.95f - 1e-4f || at.x > 0.95f + 1e-4f || at.y < -0.7f - 1e-4f || at.y > 0.78f + 1e-4f) return false;
            }
            return true;
        };
        SCOPED_TRACE(::testing::Message() << "aspect " << c.aspect << ", box at z " << c.box.lo.z << ": back " << back);
        EXPECT_TRUE(fits(back));
        EXPECT_TRUE(WholeInView(lens, c.eye + away * back, c.look, c.box));
        EXPECT_TRUE(PartlyInView(lens, c.eye + away * back, c.look, c.box));
        if (back > 0.5f) {
            EXPECT_FALSE(fits(back - 0.5f)) << "no farther than it takes";
            EXPECT_FALSE(WholeInView(lens, c.eye + away * (back - 0.5f), c.look, c.box));
        } else {
            EXPECT_EQ(back, 0);
        }
    }
    // Wholly behind the camera or below its view, a box shows nowhere.
    const FramingLens lens{70, 9.f / 16.f, 0.3f, {-1, -1}, {1, 1}};
    EXPECT_FALSE(PartlyInView(lens, {-5, 40, -40}, {-6.5f, 3, 28}, RunnerRoom({-13, 0, -120}, 10.5f)));
    EXPECT_FALSE(PartlyInView(lens, {-5, 40, -40}, {-6.5f, 3, 28}, RunnerRoom({-13, 0, -45}, 1)));
    EXPECT_TRUE(PartlyInView(lens, {-5, 40, -40}, {-6.5f, 3, 28}, RunnerRoom({-13, 0, 0}, 1)));
}

class CameraFraming : public ::testing::TestWithParam<float> {
protected:
    // The run under way at the size, the camera settled on it.
    void RunAt(float size, std::vector<Road> level) {
        play.Load(std::move(level));
        GameManager& gm = *GameManager::Instance;
        gm.slider->maxValue(10);  // the biggest size the size model allows
        // The first change starts the run; the start size itself is no change.
        gm.slider->value(SliderValueForSize(tuning, size == tuning.playerStartSize ? 2 * size : size));
        for (int i = 0; i < 10; ++i) play.engine().Step(1.0 / 60);
        gm.slider->value(SliderValueForSize(tuning, size));
        for (int i = 0; i < 90; ++i) play.engine().Step(1.0 / 60);
        player = PlayerController::Instance.get();
        ASSERT_NEAR(player->transform().localScale().x, size, 1e-3f);
    }
    engine::Camera& Drawing() { return *engine::Camera::main(); }

    testing::PlaySceneHarness play;
    CharacterTuning tuning = LoadCharacterTuning();
    PlayerController* player = nullptr;
};

TEST_P(CameraFraming, TheRunnerIsWholeAndTheRoadAheadShowsOverItsHead) {
    const float s = GetParam();
    RunAt(s, testing::ModelLevel({}, 60, 350));
    const Shot shot(Drawing());
    const Box runner = Drawn(player->gameObject());
    ExpectOnScreen(shot, runner, "the runner");
    const auto [lo, hi] = shot.Extent(runner);
    EXPECT_GT(hi.y - lo.y, 0.15f) << "big enough to see";
    // The horizon sits high: the sky takes at most a quarter of the screen.
    const glm::vec3 ahead = glm::normalize(glm::vec3(Drawing().transform().forward().x, 0, Drawing().transform().forward().z));
    EXPECT_GT(shot.At(shot.eye + ahead * 5000.f).y, 0.5f) << "sky";
    // The road just past the runner is seen over it, and the next obstacle (a wall's top,
    // 3 s or so ahead) is on screen.
    const glm::vec3 feet = player->transform().position();
    const glm::vec3 road = feet + glm::vec3(0, 0, 2 * s + 14);
    EXPECT_FALSE(runner.Cuts(shot.eye, road)) << "the road " << road.z - feet.z << " ahead hidden behind the runner";
    const glm::vec2 onRoad = shot.At(road);
    EXPECT_LT(std::abs(onRoad.x), 0.9f);
    EXPECT_LT(onRoad.y, 0.8f);
    const glm::vec2 wall = shot.At(feet + glm::vec3(0, 6, 25 + 3 * s));
    EXPECT_LT(std::abs(wall.x), 0.9f);
    EXPECT_LT(wall.y, 0.92f) << "the next obstacle";
    EXPECT_GT(wall.y, onRoad.y);
}

TEST_P(CameraFraming, InARaceTheBotStaysAtTheSide) {
    const float s = GetParam();
    RunAt(s, testing::ModelLevel({{static_cast<int>(LevelEntry::Kind), {kRaceLevel}}}, 60, 350));
    ASSERT_TRUE(GameManager::Instance->cam_2->gameObject().activeInHierarchy()) << "the race camera";
    const Shot shot(Drawing());
    ExpectOnScreen(shot, Drawn(player->gameObject()), "the runner");
    // Wherever the bot runs near the runner and whatever its size, it is whole and clear of
    // the lower left corner.
    BotController& bot = *BotController::Instance;
    const glm::vec3 feet = player->transform().position();
    for (float botSize : {2.6f, 6.f})
        for (float dz : {-5.f, 0.f, 12.f}) {
            bot.transform().position({-13, feet.y, feet.z + dz});
            bot.transform().localScale(glm::vec3(botSize));
            ExpectOnScreen(shot, Drawn(bot.gameObject()),
                           "bot of " + std::to_string(botSize) + " at " + std::to_string(dz));
        }
}

// The race camera frames the rival too. Within reach, wherever the rival runs and whatever its
// size, both runners' drawn figures lie whole in the screen (clear of the slider and the top
// bar) and beyond the near plane; far behind, the rival is off the screen, nowhere cut by the
// near plane, and the camera back at its table's place.
TEST_P(CameraFraming, InARaceBothRunnersStayWholeWhileTheRivalIsWithinReach) {
    const float s = GetParam();
    RunAt(s, testing::ModelLevel({{static_cast<int>(LevelEntry::Kind), {kRaceLevel}}}, 125, 700));
    ASSERT_TRUE(GameManager::Instance->cam_2->gameObject().activeInHierarchy()) << "the race camera";
    BotController& bot = *BotController::Instance;
    // Holds the rival at dz from the runner, at its size, for the frames (the camera settles).
    auto hold = [&](float botSize, float dz, int frames) {
        for (int i = 0; i < frames; ++i) {
            const glm::vec3 feet = player->transform().position();
            bot.transform().position({-13, feet.y, feet.z + dz});
            bot.transform().localScale(glm::vec3(botSize));
            play.engine().Step(1.0 / 60);
        }
    };
    const float sizes[] = {0.65f, 2.6f, 6.f, 10.5f, 13.f};
    for (float botSize : sizes)
        for (float dz : {12.f, 0.f, -6.f}) {
            const std::string what = "bot of " + std::to_string(botSize) + " at " + std::to_string(dz);
            hold(botSize, dz, 60);
            const Shot shot(Drawing());
            ExpectOnScreen(shot, Drawn(player->gameObject()), what + ": the runner");
            const Box rival = Drawn(bot.gameObject());
            ExpectOnScreen(shot, rival, what);
            EXPECT_GT(shot.NearestDepth(rival), Drawing().nearClip) << what << ": reaching the near plane";
        }
    for (float botSize : sizes) {
        const std::string what = "bot of " + std::to_string(botSize) + " far behind";
        hold(botSize, -200, 150);
        const Shot shot(Drawing());
        EXPECT_FALSE(shot.Shows(Drawn(bot.gameObject()))) << what;
        ExpectOnScreen(shot, Drawn(player->gameObject()), what + ": the runner");
        const auto at = FramingAt(CameraController::Instance->race.table, s);
        const glm::vec3 want = player->transform().position() + at.offset;
        EXPECT_LT(glm::length(Drawing().transform().position() - want), 0.05f) << what << ": the camera's own place";
    }
}

// The rival dropping back from beside the runner to far behind and catching up again, frame by
// frame: while it shows at all it is never cut by the near plane, and the runner stays whole.
TEST_P(CameraFraming, ARivalDroppingBackAndCatchingUpIsNeverCutByTheNearPlane) {
    const float s = GetParam();
    RunAt(s, testing::ModelLevel({{static_cast<int>(LevelEntry::Kind), {kRaceLevel}}}, 120, 700));
    BotController& bot = *BotController::Instance;
    // The bot grows no bigger than about 10 (its last step may pass that by 0.3).
    for (float botSize : {2.6f, 6.f, 10.5f}) {
        int shown = 0, cut = 0, runnerOff = 0;
        // The runner back at the start of the road, which is long enough for one sweep.
        glm::vec3 start = player->transform().position();
        player->transform().position({start.x, start.y, 20});
        // Back to 110 behind and forward again at 6 units a second, the most one runner
        // outruns the other by.
        float dz = 10, step = -6.f / 60;
        for (int i = 0; dz <= 10; ++i) {
            dz += step;
            if (dz < -110) step = -step;
            const glm::vec3 feet = player->transform().position();
            bot.transform().position({-13, feet.y, feet.z + dz});
            bot.transform().localScale(glm::vec3(botSize));
            play.engine().Step(1.0 / 60);
            const Shot shot(Drawing());
            const Box rival = Drawn(bot.gameObject());
            if (shot.Shows(rival)) {
                ++shown;
                cut += shot.CutByNearPlane(rival);
            }
            const auto [lo, hi] = shot.Extent(Drawn(player->gameObject()));
            runnerOff += lo.x < -1 || hi.x > 1 || lo.y < -1 || hi.y > 1;
        }
        EXPECT_GT(shown, 60 * 4) << "bot of " << botSize << ": seen for a while";
        EXPECT_EQ(cut, 0) << "bot of " << botSize << ": frames with the rival cut by the near plane";
        EXPECT_EQ(runnerOff, 0) << "bot of " << botSize << ": frames with the runner off the screen";
    }
}

TEST_P(CameraFraming, AtTheChestTheRunnerIsWholeAndTheChestInView) {
    const float s = GetParam();
    RunAt(s, testing::ModelLevel({}, 30, 40));
    GameManager& gm = *GameManager::Instance;
    for (int i = 0; i < 60 * 20 && !gm.isEnd; ++i) play.engine().Step(1.0 / 60);
    ASSERT_TRUE(gm.isEnd);
    ASSERT_TRUE(gm.win);
    for (int i = 0; i < 90; ++i) play.engine().Step(1.0 / 60);  // the cut to the end camera
    const Shot shot(Drawing());
    Box runner = Drawn(player->gameObject());
    runner.hi.y += 0.4f * s;  // the win dance's hands over the head
    ExpectOnScreen(shot, runner, "the runner");
    // The chest behind the runner shows past its body, head and limbs.
    engine::GameObject& chest = gm.chestAnim->gameObject();
    std::vector<Box> parts;
    for (auto* r : player->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh) continue;
        Box part;
        const glm::mat4& m = r->transform().localToWorldMatrix();
        for (const auto& v : r->mesh->vertices) part.Add(glm::vec3(m * glm::vec4(v.position, 1.f)));
        parts.push_back(part);
    }
    const Box box = Drawn(chest);
    int seen = 0, points = 0;
    for (float fx : {0.1f, 0.5f, 0.9f})
        for (float fy : {0.2f, 0.6f, 0.95f})
            for (float fz : {0.05f, 0.5f}) {
                const glm::vec3 p = box.lo + (box.hi - box.lo) * glm::vec3(fx, fy, fz);
                const glm::vec2 at = shot.At(p);
                ++points;
                const bool hidden = std::any_of(parts.begin(), parts.end(), [&](const Box& b) { return b.Cuts(shot.eye, p); });
                seen += std::abs(at.x) < 1 && std::abs(at.y) < 1 && !hidden;
            }
    EXPECT_GE(seen * 4, points) << "of the chest's points, seen: " << seen << " of " << points;
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraFraming, ::testing::ValuesIn(kSizes),
                         [](const auto& p) { return "size_" + std::to_string(static_cast<int>(p.param * 100)); });

}  // namespace
}  // namespace gulliver
