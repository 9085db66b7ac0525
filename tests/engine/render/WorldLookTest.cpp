// The drawn-only looks of the world: the bend, the view's nudges, the ground under the sky, and
// materials shaded at their corners. Pixels of frames drawn offscreen by the GL renderer.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Themes.h"
#include "tests/support/OffscreenFrame.h"

namespace engine {
namespace {

class WorldLookTest : public gvtest::OffscreenFrame {
protected:
    void SetUp() override {
        OffscreenFrame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine = std::make_unique<Engine>();
        engine->SetSystem(SystemSlot::Render, gl);
        RenderSettings::Reset();
        RenderSettings::fog = false;
        gl->SetView(View::LookAt({0, 0, -10}, {0, 0, 0}));
        gl->SetUiSource(nullptr);
    }
    void TearDown() override {
        RenderSettings::Reset();
        if (engine) engine->SetSystem(SystemSlot::Render, nullptr);
        engine.reset();
        OffscreenFrame::TearDown();
    }
    MeshRenderer* Add(const MeshPtr& mesh, const MaterialPtr& mat, glm::vec3 pos = {}) {
        GameObject* go = NewObject("Thing");
        go->transform().position(pos);
        return go->AddComponent<MeshRenderer>(mesh, mat);
    }
    void Frame() {
        engine->Step(1.0 / 60.0);
        ASSERT_TRUE(gl->ReadPixels(pixels, width, height));
        window->SwapBuffers();
    }
    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The columns of row y where the colour is red.
    std::pair<int, int> RedSpan(int y) const {
        int lo = -1, hi = -1;
        for (int x = 0; x < width; ++x) {
            const glm::ivec3 c = At(x, y);
            if (c.r > 200 && c.g < 60 && c.b < 60) {
                if (lo < 0) lo = x;
                hi = x;
            }
        }
        return {lo, hi};
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(WorldLookTest, TheBendMovesFarThingsSidewaysAndDownAndLeavesNearOnesWhereTheyAre) {
    const auto red = MakeMaterial("red", {1, 0, 0, 1}, true);
    gl->SetView(View::LookAt({0, 0, 0}, {0, 0, 1}));
    Add(meshes::Box({1, 1, 1}), red, {0, 0, 30});
    Frame();
    const auto [lo0, hi0] = RedSpan(height / 2);
    ASSERT_GE(lo0, 0) << "the box is seen straight ahead";
    // Past fromZ = 10 the box is 20 further: 0.01 * 400 = 4 units to the right, 0.005 * 400 = 2 down.
    RenderSettings::bend = {10.f, 0.01f, 0.005f};
    Frame();
    EXPECT_EQ(RedSpan(height / 2).first, -1) << "the box has left the middle row";
    // 4 units right at 30 away is about 0.13 of the half width further at this 60-degree view.
    bool seenRightBelow = false;
    for (int y = height / 2; y < height && !seenRightBelow; ++y) {
        const auto [lo, hi] = RedSpan(y);
        seenRightBelow = lo > hi0;
    }
    EXPECT_TRUE(seenRightBelow) << "the box is drawn to the right and lower";
    // A box nearer than fromZ is not moved at all.
    RenderSettings::bend = {40.f, 0.01f, 0.005f};
    Frame();
    EXPECT_EQ(RedSpan(height / 2), std::make_pair(lo0, hi0));
}

TEST_F(WorldLookTest, AThingBentIntoTheViewIsDrawnAndOneBentOutOfItIsCulled) {
    const auto red = MakeMaterial("red", {1, 0, 0, 1}, true);
    gl->SetView(View::LookAt({0, 0, 0}, {0, 0, 1}));
    Add(meshes::Box({1, 1, 1}), red, {-60, 0, 50});  // far to the left: outside the view
    Frame();
    EXPECT_EQ(gl->stats().instances, 0);
    RenderSettings::bend = {0.f, 60.f / 2500.f, 0.f};  // brings it back to the middle
    Frame();
    EXPECT_EQ(gl->stats().instances, 1);
    EXPECT_GE(RedSpan(height / 2).first, 0);
    RenderSettings::bend = {0.f, -60.f / 2500.f, 0.f};  // further out
    Frame();
    EXPECT_EQ(gl->stats().instances, 0);
}

TEST_F(WorldLookTest, TheViewNudgesMoveWhatIsDrawnButNotTheCamera) {
    GameObject* camGo = NewObject("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform().position({0, 0, -10});
    cam->fieldOfView = 40;
    Add(meshes::Box({1, 1, 1}), MakeMaterial("red", {1, 0, 0, 1}, true));
    Frame();
    const auto [lo0, hi0] = RedSpan(height / 2);
    ASSERT_GE(lo0, 0);
    RenderSettings::viewOffset = {1.f, 0.f, 0.f};  // the view one unit to the right: the box to the left
    Frame();
    EXPECT_LT(RedSpan(height / 2).second, hi0);
    EXPECT_EQ(camGo->transform().position(), glm::vec3(0, 0, -10));
    RenderSettings::viewOffset = glm::vec3(0.f);
    RenderSettings::fieldOfViewOffset = 20.f;  // a wider lens: the box smaller
    Frame();
    const auto [lo2, hi2] = RedSpan(height / 2);
    EXPECT_LT(hi2 - lo2, hi0 - lo0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);
}

TEST_F(WorldLookTest, TheGroundFillsTheViewBelowTheHorizonAndFadesIntoTheSkyFarAway) {
    auto sky = std::make_shared<SkyMaterial>(*themes::Sky(1));
    sky->ground = true;
    sky->groundHeight = -20.f;
    sky->groundBelow = sky->groundColor = {0.f, 1.f, 0.f};
    sky->groundNear = 100.f;
    sky->groundFade = 2000.f;
    RenderSettings::skybox = sky;
    gl->SetView(View::LookAt({0, 0, 0}, {0, -1, 1}));  // looking 45 degrees down: the ground 28 away
    Frame();
    const glm::ivec3 below = At(width / 2, height / 2);
    EXPECT_LT(below.r, 20);
    EXPECT_GT(below.g, 230);
    EXPECT_LT(below.b, 20);
    // Looking up the sky is as it was.
    gl->SetView(View::LookAt({0, 0, 0}, {0, 1, 1}));
    Frame();
    const glm::vec3 up = sky->ColorAt({0, 1, 1});
    const glm::ivec3 want = glm::ivec3(glm::round(up * 255.f));
    EXPECT_NEAR(At(width / 2, height / 2).g, want.g, 3);
    // Under the eye but seen from below the ground (the camera under it), no ground is drawn.
    gl->SetView(View::LookAt({0, -30, 0}, {0, -31, 1}));
    Frame();
    EXPECT_GT(At(width / 2, height / 2).r, 100);
}

TEST_F(WorldLookTest, AFlatFaceShadedAtItsCornersMatchesOneShadedPerPixel) {
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 5.f;
    RenderSettings::fogEndDistance = 60.f;
    RenderSettings::skybox = themes::Sky(1);
    NewObject("Sun")->AddComponent<Light>()->transform().rotation(Euler(50, -30, 0));
    gl->SetView(View::LookAt({0, 0, -10}, {0, 0, 0}));
    auto exact = MakeMaterial("exact", {0.9f, 0.5f, 0.3f, 1});
    auto corners = MakeMaterial("corners", {0.9f, 0.5f, 0.3f, 1});
    corners->shadedAtCorners = true;
    // Two small cubes side by side, 10 away: in the fog, lit from the side.
    Add(meshes::Box({1, 1, 1}), exact, {-1, 0, 0});
    Add(meshes::Box({1, 1, 1}), corners, {1, 0, 0});
    Frame();
    int compared = 0;
    for (int dy = -6; dy <= 6; dy += 3)
        for (int dx = -6; dx <= 6; dx += 3) {
            // The same place on each cube's front face.
            const int xl = width / 2 - width / 10 + dx, xr = width / 2 + width / 10 + dx, y = height / 2 + dy;
            const glm::ivec3 a = At(xl, y), b = At(xr, y);
            EXPECT_NEAR(a.r, b.r, 3);
            EXPECT_NEAR(a.g, b.g, 3);
            EXPECT_NEAR(a.b, b.b, 3);
            ++compared;
        }
    EXPECT_EQ(compared, 25);
    EXPECT_NE(At(width / 2 + width / 10, height / 2), At(0, 0)) << "the cube is drawn, not the sky";
}

}  // namespace
}  // namespace engine
