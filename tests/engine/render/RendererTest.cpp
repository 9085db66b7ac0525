// The frame the renderer gathers, checked headless through the null renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/AllocationCounter.h"

namespace engine {
namespace {

// Steps the engine with the null renderer in its render slot, then inspects the batches, instances
// and stats gathered for the frame. Tests that add no camera look from z = -10 along +z, through
// the view set here.
class NullRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(540, 960);
        renderer = CreateNullRenderer();
        engine.SetSystem(SystemSlot::Render, renderer.get());
        renderer->SetView(View::LookAt({0, 0, -10}, {0, 0, 0}));
    }
    // The renderer is destroyed before the engine, being declared after it, so the engine has to
    // let go of it first.
    void TearDown() override { engine.SetSystem(SystemSlot::Render, nullptr); }

    MeshRenderer* Add(const MeshPtr& mesh, const MaterialPtr& mat, glm::vec3 pos = {0, 0, 0}) {
        GameObject* go = NewObject("Thing");
        go->transform().position(pos);
        return go->AddComponent<MeshRenderer>(mesh, mat);
    }
    void Frame() { engine.Step(1.0 / 60.0); }

    Engine engine;
    std::unique_ptr<Renderer> renderer;
    MeshPtr cube = meshes::Box();
    MeshPtr ball = meshes::Sphere();
    MaterialPtr red = MakeMaterial("red", {1, 0, 0, 1});
    MaterialPtr blue = MakeMaterial("blue", {0, 0, 1, 1});
    MaterialPtr glass = MakeMaterial("glass", {1, 1, 1, 0.5f});
};

TEST_F(NullRendererTest, BatchesByMaterialAndMeshWithSeeThroughLast) {
    // The row ends at x = 2.45, inside the half width of about 3.25 that the view has at this
    // depth, so culling leaves the counts alone.
    for (int i = 0; i < 50; ++i) Add(cube, red, {0.05f * static_cast<float>(i), 0, 0});
    for (int i = 0; i < 30; ++i) Add(cube, blue);
    for (int i = 0; i < 10; ++i) Add(ball, red);
    for (int i = 0; i < 5; ++i) Add(cube, glass);
    Add(cube, red);  // made after the others, still in the first batch
    Frame();

    const FrameData& f = renderer->frame();
    // The four are red cubes, blue cubes, red balls and glass cubes, with 51 + 30 + 10 + 5 = 96
    // instances between them. Three are solid, so the first see-through batch has index 3.
    ASSERT_EQ(f.batches.size(), 4u);
    EXPECT_EQ(f.instances.size(), 96u);
    EXPECT_EQ(f.firstTransparentBatch, 3u);
    EXPECT_EQ(f.batches[3].material, glass.get());
    int redCubes = 0;
    std::uint32_t next = 0;
    for (const MeshBatch& b : f.batches) {
        // Each batch has to start where the one before it ended, with no gap or overlap, since a
        // batch is just a range in the shared instance list.
        EXPECT_EQ(b.firstInstance, next) << "batches tile the instance list";
        next += b.instanceCount;
        if (b.material == red.get() && b.mesh == cube.get()) redCubes = static_cast<int>(b.instanceCount);
    }
    EXPECT_EQ(redCubes, 51);
    // A cube has 12 triangles. Taking the 10 balls out of the 96 instances leaves 86 cubes, or
    // 1032 triangles, and the balls' own count is added.
    EXPECT_EQ(renderer->stats().triangles, 96 * 12 - 10 * 12 + 10 * static_cast<long>(ball->triangleCount()));
}

// Solid things nearest first, within a batch and from batch to batch, so the depth test spares
// what they hide; see-through ones stay after them.
TEST_F(NullRendererTest, SolidBatchesAndTheirInstancesGoNearestFirst) {
    Add(cube, red, {0, 0, 30});
    Add(cube, red, {0, 0, 5});
    Add(cube, red, {0, 0, 20});
    Add(cube, blue, {0, 0, 1});  // the nearest solid thing: its batch goes first
    Add(ball, red, {0, 0, 40});
    // Nearest of all to the camera, 5 away, and still drawn last because see-through batches
    // follow the solid ones.
    Add(cube, glass, {0, 0, -5});
    Frame();

    const FrameData& f = renderer->frame();
    ASSERT_EQ(f.batches.size(), 4u);
    EXPECT_EQ(f.firstTransparentBatch, 3u);
    // Measured from z = -10, the blue cube is 11 away, the nearest red cube 15 and the ball 50. A
    // batch takes its place by its nearest instance, so the red cube at 30 does not hold its batch
    // back.
    EXPECT_EQ(f.batches[0].material, blue.get());
    EXPECT_EQ(f.batches[1].material, red.get());
    EXPECT_EQ(f.batches[1].mesh, cube.get());
    EXPECT_EQ(f.batches[2].mesh, ball.get());
    EXPECT_EQ(f.batches[3].material, glass.get());
    std::uint32_t next = 0;
    for (const MeshBatch& b : f.batches) {
        EXPECT_EQ(b.firstInstance, next) << "batches tile the instance list";
        next += b.instanceCount;
    }
    // Column 3 of a model matrix is the translation, so its z tells which cube an instance is.
    // Added as 30, 5, 20, they must come out as 5, 20, 30.
    std::vector<float> redCubes;
    for (std::uint32_t i = 0; i < f.batches[1].instanceCount; ++i)
        redCubes.push_back(f.instances[f.batches[1].firstInstance + i].model[3].z);
    EXPECT_EQ(redCubes, (std::vector<float>{5, 20, 30}));
}

TEST_F(NullRendererTest, DrawsOnlyEnabledRenderersOnActiveObjects) {
    MeshRenderer* a = Add(cube, red);
    MeshRenderer* b = Add(cube, red);
    MeshRenderer* c = Add(cube, red);
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 3u);

    a->enabled(false);
    b->gameObject().SetActive(false);
    Destroy(&c->gameObject());
    Frame();  // the destroyed one is drawn until the end of its frame
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 0u);

    // Two of the three return. The third was destroyed, so nothing can bring it back.
    a->enabled(true);
    b->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 2u);
}

TEST_F(NullRendererTest, CullsWhatTheViewCannotShow) {
    // For the left edge, half the view's width at depth 10 is 10 * tan(30°) * 9/16, about 3.25,
    // and half a cube adds 0.5. The centre at x = -3.75 is out of view while the cube's side just
    // touches the edge, and it must still be drawn.
    struct Case {
        const char* what;
        glm::vec3 position;
        bool drawn;
    } cases[] = {
        {"in front", {0, 0, 5}, true},
        {"behind the camera", {0, 0, -20}, false},
        {"far to the right", {200, 0, 0}, false},
        {"just touching the left edge", {-(10.f * std::tan(glm::radians(30.f)) * 9.f / 16.f + 0.5f), 0, 0}, true},
        {"past the fog's end", {0, 0, 200}, false},
    };
    RenderSettings::fog = true;
    RenderSettings::fogEndDistance = 150.f;
    for (const Case& c : cases) {
        MeshRenderer* r = Add(cube, red, c.position);
        Frame();
        EXPECT_EQ(renderer->frame().instances.size(), c.drawn ? 1u : 0u) << c.what;
        // The object is drawn until the end of the frame it is destroyed in, so a frame runs here
        // to leave the next case an empty scene. Otherwise its count would be one too high.
        Destroy(&r->gameObject());
        Frame();
    }
    RenderSettings::fog = false;
    // The same place that the fog hid in the last case.
    Add(cube, red, {0, 0, 200});
    Frame();
    EXPECT_EQ(renderer->frame().instances.size(), 1u) << "without fog only the far clip limits";
}

TEST_F(NullRendererTest, SteadyFramesAllocateNothing) {
    // Mixes cubes and balls, solid and see-through, over a range of depths, so that batching and
    // both kinds of sorting have work to do.
    for (int i = 0; i < 200; ++i) Add(i % 2 ? cube : ball, i % 3 ? red : glass, {0, 0, static_cast<float>(i)});
    GameObject* fx = NewObject("Confetti");
    auto* ps = fx->AddComponent<ParticleSystem>();
    particles::Confetti(*ps);
    // Looping keeps particles alive through the measured frames.
    ps->loop = true;
    ps->Play();
    UiDrawList ui;
    ui.vertices.resize(4);
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.batches.push_back({nullptr, 0, 6});
    // The renderer keeps a callback that refers to this local list, so no frame may be rendered
    // after ui goes out of scope.
    renderer->SetUiSource([&ui] { return &ui; });
    // Buffers grow while the effect builds up over these 4 s. Measuring earlier would count that
    // growth.
    for (int i = 0; i < 240; ++i) Frame();  // the effect reaches its most particles

    if (!test::AllocationCounter::available()) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    test::AllocationCounter allocations;
    // Calls the renderer directly, so allocations made elsewhere in an engine step are not counted
    // against it.
    for (int i = 0; i < 10; ++i) renderer->Render();
    EXPECT_EQ(allocations.count(), 0u);
    // Shows that the measured frames did contain particles and the overlay's quad, so the zero
    // above is not that of an empty frame.
    EXPECT_GT(renderer->stats().particles, 0);
    EXPECT_EQ(renderer->stats().uiTriangles, 2);
}

TEST_F(NullRendererTest, SceneBuildResetsTheRenderSettings) {
    engine.RegisterScene("Plain", [](Scene&) {});
    engine.RegisterScene("Sunset", [](Scene&) {
        RenderSettings::skybox = std::make_shared<SkyMaterial>();
        RenderSettings::fogEndDistance = 90.f;
    });
    engine.LoadSceneNow("Sunset");
    Frame();
    EXPECT_TRUE(renderer->frame().sky);
    EXPECT_FLOAT_EQ(renderer->frame().fogEnd, 90.f);
    // This scene sets nothing itself, so a sky or a fog end of 90 seen after it would have leaked
    // from the scene before. The fog end must be back at its default of 160.
    engine.LoadSceneNow("Plain");
    Frame();
    EXPECT_FALSE(renderer->frame().sky);
    EXPECT_FLOAT_EQ(renderer->frame().fogEnd, 160.f);
}

TEST_F(NullRendererTest, TheOldestEnabledLightShinesAlongItsForward) {
    Frame();
    EXPECT_EQ(renderer->frame().lightColor, glm::vec3(0.f)) << "no light: ambient only";
    GameObject* first = NewObject("Sun");
    // Forward is +z, and a quarter turn about x swings it to -y.
    first->transform().rotation(Euler(90, 0, 0));  // pointing straight down
    first->AddComponent<Light>()->intensity = 0.5f;
    GameObject* second = NewObject("Other sun");
    second->AddComponent<Light>()->intensity = 2.f;
    Frame();
    EXPECT_NEAR(renderer->frame().lightDirection.y, -1.f, 1e-5f);
    // 0.5 comes from the first light alone. Adding the two up would give 2.5.
    EXPECT_NEAR(renderer->frame().lightColor.r, 0.5f, 1e-5f);
    // With the older light inactive the next one takes over, and its intensity of 2 comes through
    // without being cut to 1.
    first->SetActive(false);
    Frame();
    EXPECT_NEAR(renderer->frame().lightColor.r, 2.f, 1e-5f);
}

TEST_F(NullRendererTest, SpritesGoInSortingOrderBatchedByImage) {
    auto imageA = MakeSprite(NewUiImage(4, 4), "a"), imageB = MakeSprite(NewUiImage(4, 4), "b");
    auto add = [](const SpritePtr& sp, int order, float z) {
        GameObject* go = NewObject("Sprite");
        go->transform().position({0, 0, z});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sp;
        sr->sortingOrder = order;
        return sr;
    };
    // Seven sprites are added and four get drawn: the disabled one, the inactive one and the one
    // without an image drop out. Order 0 gives two quads of image A, order 1 one of B and order 2
    // one of A. That last quad can't join the first batch, because B has to be drawn between them.
    add(imageA, 2, 0);
    add(imageB, 1, 0);
    add(imageA, 0, 0);
    add(imageA, 0, 3);  // farther: drawn first within its order
    add(imageA, 0, 1)->enabled(false);
    add(imageA, 0, 1)->gameObject().SetActive(false);
    add(nullptr, 0, 1);
    Frame();
    const FrameData& f = renderer->frame();
    ASSERT_EQ(f.spriteBatches.size(), 3u);
    EXPECT_EQ(f.spriteBatches[0].image, imageA->texture.get());
    EXPECT_EQ(f.spriteBatches[0].quadCount, 2u);
    EXPECT_EQ(f.spriteBatches[1].image, imageB->texture.get());
    EXPECT_EQ(f.spriteBatches[2].image, imageA->texture.get());
    // Four quads of four vertices. The first belongs to the farther sprite at z = 3, although it
    // was added after the one at z = 0.
    ASSERT_EQ(f.spriteVertices.size(), 16u);
    EXPECT_FLOAT_EQ(f.spriteVertices[0].position.z, 3.f);
    EXPECT_EQ(renderer->stats().sprites, 4);
}

TEST_F(NullRendererTest, TheEnginesUiSystemSuppliesTheOverlay) {
    Frame();
    EXPECT_EQ(renderer->frame().ui, nullptr);
    {
        // Creating the system on the engine is enough for the renderer to pick it up. The inner
        // scope destroys it before the second one is made.
        UiSystem ui(engine);
        Frame();
        EXPECT_EQ(renderer->frame().ui, &ui.drawList());
    }
    UiDrawList mine;
    renderer->SetUiSource([&mine] { return &mine; });
    // Created after the source was set by hand, so the choice does not simply fall to whichever
    // came last.
    UiSystem ui(engine);
    Frame();
    EXPECT_EQ(renderer->frame().ui, &mine) << "a source set by hand wins";
}

TEST_F(NullRendererTest, SeesThroughTheMainCameraWhenThereIsOne) {
    GameObject* go = NewObject("Main Camera");
    go->transform().position({1, 6, -9});
    go->transform().rotation(Euler(20, 0, 0));
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 45.f;
    cam->farClip = 300.f;
    Frame();
    EXPECT_EQ(renderer->frame().view.position, glm::vec3(1, 6, -9));
    EXPECT_FLOAT_EQ(renderer->frame().view.fieldOfView, 45.f);
    EXPECT_FLOAT_EQ(renderer->frame().view.farClip, 300.f);
    // With the camera disabled the renderer falls back on the view given to SetView in SetUp, and
    // a frame has to run before that shows.
    cam->enabled(false);
    Frame();
    EXPECT_EQ(renderer->frame().view.position, glm::vec3(0, 0, -10)) << "back to the set view";
}

// At the reference shape and wider, the vertical field of view is kept and the sides open up. In
// narrower windows the width is kept and the view grows taller: at an aspect of 0.25, tanV becomes
// four times refTanH.
TEST(Projection, KeepsThePortraitFramingAcrossWindowShapes) {
    struct Case {
        float aspect;
        bool keepsVertical;  // else keeps the reference width
    } cases[] = {{9.f / 16.f, true}, {1.f, true}, {16.f / 9.f, true}, {0.4f, false}, {0.25f, false}};
    const float fov = 60.f;
    const float refTanH = std::tan(glm::radians(fov / 2)) * Renderer::kReferenceAspect;
    for (const Case& c : cases) {
        const glm::mat4 p = Renderer::Projection(fov, c.aspect, 0.3f, 1000.f);
        // The first two diagonal entries of a perspective matrix are one over the tangents of the
        // half angles, across and up, so inverting them gives the tangents back.
        const float tanV = 1.f / p[1][1], tanH = 1.f / p[0][0];
        EXPECT_NEAR(tanH / tanV, c.aspect, 1e-4f) << "no stretching at aspect " << c.aspect;
        if (c.keepsVertical)
            EXPECT_NEAR(tanV, std::tan(glm::radians(fov / 2)), 1e-4f) << c.aspect;
        else
            EXPECT_NEAR(tanH, refTanH, 1e-4f) << c.aspect;
        EXPECT_GE(tanH, refTanH - 1e-4f) << "never narrower than the portrait view, aspect " << c.aspect;
    }
}

// Looking along +z with y up, +x has to land on the right. A right-handed view matrix would mirror
// the picture, and this is where it would show.
TEST(Projection, RightOfTheRoadIsRightOnScreen) {
    const View v = View::LookAt({0, 2, -10}, {0, 2, 0});
    const glm::mat4 vp = Renderer::Projection(60.f, 9.f / 16.f, 0.3f, 1000.f) * Renderer::ViewMatrix(v);
    const glm::vec4 right = vp * glm::vec4(1, 2, 0, 1), up = vp * glm::vec4(0, 3, 0, 1), ahead = vp * glm::vec4(0, 2, 50, 1);
    // Clip coordinates become screen positions after division by w, so the signs and depths are
    // compared after it.
    EXPECT_GT(right.x / right.w, 0.f);
    EXPECT_GT(up.y / up.w, 0.f);
    // This point is 10 from the eye and the one ahead is 60.
    const glm::vec4 near = vp * glm::vec4(0, 2, 0, 1);
    EXPECT_GT(ahead.z / ahead.w, near.z / near.w) << "farther is deeper";
}

TEST(SkyMaterial, GradientRunsFromBottomThroughHorizonToTop) {
    SkyMaterial sky;
    sky.top = {0, 0, 1};
    sky.horizon = {1, 1, 1};
    sky.bottom = {0, 1, 0};
    sky.topElevation = 30.f;
    sky.bottomElevation = 10.f;
    // A unit direction towards +z, raised by the given degrees above the horizon. Negative values
    // look below it.
    auto dirAt = [](float deg) { return glm::vec3(0, std::sin(glm::radians(deg)), std::cos(glm::radians(deg))); };
    EXPECT_EQ(sky.ColorAt(dirAt(90)), sky.top);
    EXPECT_EQ(sky.ColorAt(dirAt(30)), sky.top);
    EXPECT_EQ(sky.ColorAt(dirAt(0)), sky.horizon);
    // bottomElevation is given as a positive number but counted downwards, so 10 means the bottom
    // colour is reached at -10 degrees.
    EXPECT_EQ(sky.ColorAt(dirAt(-10)), sky.bottom);
    // Halfway up to topElevation. Red falls from 1 at the horizon to 0 at the top, so a value in
    // between proves a blend without fixing its exact curve.
    const glm::vec3 mid = sky.ColorAt(dirAt(15));
    EXPECT_GT(mid.r, 0.1f);
    EXPECT_LT(mid.r, 0.9f);
}

}  // namespace
}  // namespace engine
