// The occlusion culler: what it switches off and on, and when; headless, with the null renderer
// drawing through the same camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionCulledRenderer.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A scene with a null renderer in the render slot, stepped by hand. Objects are built with
// AddThing, Frame runs the engine once, and On and Off read the enabled flags that the culler left
// on their renderers.
class OcclusionCullerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen and RenderSettings are static, so values from the test before would carry over
        // without this. Fog is off because it would shorten the view.
        Screen::Set(540, 960);
        RenderSettings::Reset();
        RenderSettings::fog = false;
        renderer = CreateNullRenderer();
        engine.SetSystem(SystemSlot::Render, renderer.get());
    }
    // The engine holds a plain pointer to the renderer, and members are destroyed in reverse
    // order, renderer before engine. Emptying the slot first keeps the engine from holding a dead
    // pointer.
    void TearDown() override { engine.SetSystem(SystemSlot::Render, nullptr); }

    // A camera at the origin looking along +z.
    Camera* AddCamera(glm::vec3 pos = {0, 0, 0}) {
        GameObject* go = NewObject("Camera");
        go->transform().position(pos);
        return go->AddComponent<Camera>();
    }
    OcclusionCuller* AddCuller() { return NewObject("Culler")->AddComponent<OcclusionCuller>(); }
    // A culled object of one cube (or `parts` cubes side by side, as children) at pos.
    OcclusionCulledRenderer* AddThing(glm::vec3 pos, bool isStatic = false, int parts = 1) {
        engine.BeginBuild();  // its fields are set before it wakes, as a template sets them
        GameObject* go = NewObject("Thing");
        go->transform().position(pos);
        for (int i = 0; i < parts; ++i) {
            GameObject* part = NewObject("Part", &go->transform());
            // Parts stand 2 units apart along x, so three of them sit at 0, 2 and 4 from the
            // object's position and widen its box to one side.
            part->transform().localPosition({2.f * static_cast<float>(i), 0, 0});
            part->AddComponent<MeshRenderer>(cube, red);
        }
        auto* c = go->AddComponent<OcclusionCulledRenderer>();
        c->isStatic = isStatic;
        c->scheme = RendererCachingScheme::Children;
        // Comes after the parts are added, since it collects the renderers that exist at this
        // moment.
        c->CacheRenderers();
        engine.EndBuild();
        return c;
    }
    // On and Off are not opposites: an object with some renderers on and some off is neither, so
    // EXPECT_TRUE of one says more than EXPECT_FALSE of the other. An empty list satisfies both.
    static bool On(const OcclusionCulledRenderer* c) {
        for (const auto& r : c->renderers)
            if (!r->enabled()) return false;
        return true;
    }
    static bool Off(const OcclusionCulledRenderer* c) {
        for (const auto& r : c->renderers)
            if (r->enabled()) return false;
        return true;
    }
    void Frame() { engine.Step(1.0 / 60.0); }

    Engine engine;
    std::unique_ptr<Renderer> renderer;
    MeshPtr cube = meshes::Box();
    MaterialPtr red = MakeMaterial("red", {1, 0, 0, 1});
};

TEST_F(OcclusionCullerTest, SwitchesOffWhatLiesOutsideTheViewAndCountsTheRest) {
    AddCamera();
    OcclusionCuller* culler = AddCuller();
    auto* ahead = AddThing({0, 0, 20});
    auto* behind = AddThing({0, 0, -20});
    auto* aside = AddThing({200, 0, 20});
    auto* beyondFar = AddThing({0, 0, 1200});
    // The camera is at z = 0 and the near plane just ahead of it, so a box centred at 0.5 lies
    // partly on both sides.
    auto* straddling = AddThing({0, 0, 0.5f});  // the near plane runs through it
    Frame();
    ASSERT_TRUE(culler->initialized);
    EXPECT_TRUE(On(ahead));
    EXPECT_TRUE(On(straddling)) << "a box crossing a plane counts as inside";
    EXPECT_TRUE(Off(behind));
    EXPECT_TRUE(Off(aside));
    EXPECT_TRUE(Off(beyondFar));
    // Counts whole objects: ahead and straddling out of five.
    EXPECT_EQ(culler->visibleCount, 2);
}

TEST_F(OcclusionCullerTest, FogEndsTheViewWhereItHidesEverything) {
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 60;
    // At 160 the fog is complete, so the view ends there instead of at the far clip: the object at
    // 150 stays and the one at 175 goes.
    RenderSettings::fogEndDistance = 160;
    AddCamera();
    AddCuller();
    auto* inFog = AddThing({0, 0, 150});
    auto* pastFog = AddThing({0, 0, 175});
    Frame();
    EXPECT_TRUE(On(inFog));
    EXPECT_TRUE(Off(pastFog));
}

// Tests run when the view changes, not when an object does. That saves work in a still view, at
// the price that a moved object keeps its old state until then.
TEST_F(OcclusionCullerTest, AnObjectMovedIntoViewWaitsForTheCameraToMove) {
    Camera* cam = AddCamera();
    AddCuller();
    auto* thing = AddThing({0, 0, -30});
    Frame();
    ASSERT_TRUE(Off(thing));

    thing->transform().position({0, 0, 30});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(Off(thing)) << "the camera stood still, so nothing was tested";

    cam->transform().position({0, 0, 1e-5f});  // within the tolerance: still standing
    Frame();
    EXPECT_TRUE(Off(thing));
    // Half a unit is well past the tolerance and still leaves the object at z = 30 in view, so the
    // move alone is what brings it back.
    cam->transform().position({0, 0.5f, 0});
    Frame();
    EXPECT_TRUE(On(thing));
    // Turning counts as moving.
    cam->transform().rotation(Euler(0, 180, 0));
    Frame();
    EXPECT_TRUE(Off(thing));
}

// The camera standing still is not the view standing still: a wider window, a wider lens or a
// farther end of the view shows what was outside, and a narrower one hides it again.
TEST_F(OcclusionCullerTest, AViewThatChangesShapeWithTheCameraStillIsTestedAgain) {
    struct Case {
        const char* what;
        glm::vec3 at;                         // outside the narrow view, inside the wide one
        std::function<void(Camera&)> narrow;  // from the plain view (portrait, 60 degrees, no fog)
        std::function<void(Camera&)> widen;
    };
    // At depth 30 and 60 degrees the view reaches 17.3 up and, in portrait, 17.3 * 540 / 960 = 9.7
    // sideways. So x = 20 is outside until landscape gives 30.8, and y = 25 is outside until 100
    // degrees give 35.8. The last two rows move the far end past z = 200.
    const Case cases[] = {
        {"the window turned landscape", {20, 0, 30}, [](Camera&) {}, [](Camera&) { Screen::Set(960, 540); }},
        {"the field of view opened", {0, 25, 30}, [](Camera&) {}, [](Camera& c) { c.fieldOfView = 100; }},
        {"the far clip moved out", {0, 0, 200}, [](Camera& c) { c.farClip = 100; },
         [](Camera& c) { c.farClip = 1000; }},
        {"the fog's end moved out", {0, 0, 200},
         [](Camera&) {
             RenderSettings::fog = true;
             RenderSettings::fogEndDistance = 100;
         },
         [](Camera&) { RenderSettings::fogEndDistance = 300; }},
    };
    Camera* cam = AddCamera();
    AddCuller();
    auto* ahead = AddThing({0, 0, 20});
    // Set once for all rows and nearer than both fog ends used above, so the fog range stays the
    // right way round.
    RenderSettings::fogStartDistance = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Resets all four settings before narrowing, so nothing the previous row widened leaks
        // into this one. It also serves to narrow the view again at the end of the row.
        auto plain = [&] {
            Screen::Set(540, 960);
            cam->fieldOfView = 60;
            cam->farClip = 1000;
            RenderSettings::fog = false;
            k.narrow(*cam);
        };
        plain();
        auto* thing = AddThing(k.at);
        Frame();
        ASSERT_TRUE(Off(thing));
        k.widen(*cam);
        Frame();
        EXPECT_TRUE(On(thing)) << "the wider view shows it";
        plain();
        Frame();
        EXPECT_TRUE(Off(thing)) << "the narrower view hides it again";
        EXPECT_TRUE(On(ahead));
        // Removes this row's object and leaves the camera, the culler and the object ahead for the
        // next row.
        Destroy(&thing->gameObject());
    }
}

TEST_F(OcclusionCullerTest, AStaticObjectIsNeverSwitchedOff) {
    AddCamera();
    OcclusionCuller* culler = AddCuller();
    // Lets the culler start up first, so the object below meets a culler that is already at work.
    Frame();
    auto* fixed = AddThing({0, 0, -50}, true);  // made behind the camera after the culler knows it
    Frame();
    EXPECT_TRUE(On(fixed));
    // The static object is not even listed, so later tests of the view cannot reach it.
    EXPECT_TRUE(culler->culledRenderers.empty());
}

TEST_F(OcclusionCullerTest, AnObjectMadeOutOfViewStartsSwitchedOffAndOneInViewOn) {
    AddCamera();
    AddCuller();
    Frame();
    auto* out = AddThing({0, 0, -50});
    auto* in = AddThing({0, 0, 50});
    // No frame runs between making the objects and these checks. The result must come from
    // registering, or an object out of view would be drawn until the camera next moved.
    EXPECT_TRUE(Off(out)) << "tested once as it is made";
    EXPECT_TRUE(On(in));
}

TEST_F(OcclusionCullerTest, DisablingTheCullerSwitchesEveryObjectOnAndEnablingTestsAgain) {
    AddCamera();
    OcclusionCuller* culler = AddCuller();
    auto* a = AddThing({0, 0, -20});
    auto* b = AddThing({300, 0, 0});
    Frame();
    ASSERT_TRUE(Off(a) && Off(b));
    culler->enabled(false);
    // Holds without a frame in between: switching the culler off restores the renderers at once,
    // so nothing stays hidden with no one left to show it again.
    EXPECT_TRUE(On(a) && On(b));
    Frame();
    EXPECT_TRUE(On(a) && On(b));
    culler->enabled(true);
    Frame();  // the camera did not move, yet what it found before is not trusted
    EXPECT_TRUE(Off(a) && Off(b));
}

TEST_F(OcclusionCullerTest, RegistersOnceAndForgetsADestroyedObject) {
    AddCamera();
    OcclusionCuller* culler = AddCuller();
    auto* a = AddThing({0, 0, 20});
    auto* b = AddThing({0, 0, 30});
    // The objects registered themselves when they were built, so these two calls are repeats and
    // the list must stay at two, in the order of creation.
    culler->Register(a);
    culler->Register(a);
    ASSERT_EQ(culler->culledRenderers.size(), 2u);
    EXPECT_EQ(culler->culledRenderers[0], a);
    Destroy(&a->gameObject());
    Frame();
    ASSERT_EQ(culler->culledRenderers.size(), 1u);
    EXPECT_EQ(culler->culledRenderers[0], b);
    culler->UnRegister(b);
    // The second call finds nothing to remove and must leave the list as it is.
    culler->UnRegister(b);
    EXPECT_TRUE(culler->culledRenderers.empty());
}

TEST_F(OcclusionCullerTest, ARendererDestroyedUnderItsObjectIsSkipped) {
    Camera* cam = AddCamera();
    AddCuller();
    auto* thing = AddThing({0, 0, 20}, false, 3);
    Frame();
    Destroy(&thing->renderers[0]->gameObject());
    Frame();
    // The slot stays in the list and its handle turns null, so the indices of the other two do not
    // shift. The checks below go by index because On and Off would call through the null handle.
    ASSERT_EQ(thing->renderers[0].get(), nullptr);
    cam->transform().rotation(Euler(0, 180, 0));  // the test runs over the gone renderer
    Frame();
    EXPECT_FALSE(thing->renderers[1]->enabled());
    EXPECT_FALSE(thing->renderers[2]->enabled());
    cam->transform().rotation(Euler(0, 0, 0));
    Frame();
    EXPECT_TRUE(thing->renderers[1]->enabled());
    EXPECT_TRUE(thing->renderers[2]->enabled());
}

TEST_F(OcclusionCullerTest, WithoutACameraItWaitsFrameByFrameUntilOneComes) {
    OcclusionCuller* culler = AddCuller();
    auto* behind = AddThing({0, 0, -20});
    // Several frames, to show that the culler keeps looking for a camera and neither gives up nor
    // counts itself as ready.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(culler->initialized);
    EXPECT_TRUE(On(behind)) << "an idle culler switches nothing off";

    Camera* cam = AddCamera();
    Frame();
    EXPECT_TRUE(culler->initialized);
    EXPECT_EQ(culler->mainCamera.get(), cam);
    // Finding the camera is checked after one frame and the switching after a second, so the test
    // does not demand both in the same frame.
    Frame();
    EXPECT_TRUE(Off(behind));
}

TEST_F(OcclusionCullerTest, WhereNothingDrawsItSwitchesNothing) {
    // With the render slot empty the culler still finds its camera and starts up, but has no
    // drawing to save and leaves the renderers on.
    engine.SetSystem(SystemSlot::Render, nullptr);
    AddCamera();
    OcclusionCuller* culler = AddCuller();
    auto* behind = AddThing({0, 0, -20});
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(culler->initialized);
    EXPECT_TRUE(On(behind));
    engine.SetSystem(SystemSlot::Render, renderer.get());
    // The camera has not moved since the start, so the return of the renderer must itself lead to
    // a test.
    Frame();
    EXPECT_TRUE(Off(behind));
}

TEST_F(OcclusionCullerTest, InstanceIsTheRegisteredOneElseTheFirstFound) {
    EXPECT_EQ(OcclusionCuller::Instance(), nullptr);
    OcclusionCuller* first = AddCuller();
    AddCuller();
    EXPECT_EQ(OcclusionCuller::Instance(), first);
    // Destroying the registered culler must not leave Instance pointing at it. The lookup after
    // the frame has to find the other one.
    Destroy(&first->gameObject());
    Frame();
    OcclusionCuller* found = OcclusionCuller::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, first);
    EXPECT_EQ(OcclusionCuller::Instance(), found) << "remembered";
}

TEST_F(OcclusionCullerTest, CachingSchemesFillTheRenderers) {
    engine.BeginBuild();
    GameObject* go = NewObject("Thing");
    // One renderer on the object itself and one on its child, so Self must find one and Children
    // two. The second count shows that Children includes the object's own renderer.
    auto* own = go->AddComponent<MeshRenderer>(cube, red);
    NewObject("Child", &go->transform())->AddComponent<MeshRenderer>(cube, red);
    auto* c = go->AddComponent<OcclusionCulledRenderer>();
    engine.EndBuild();

    c->scheme = RendererCachingScheme::Self;
    c->CacheRenderers();
    ASSERT_EQ(c->renderers.size(), 1u);
    EXPECT_EQ(c->renderers[0].get(), own);
    c->scheme = RendererCachingScheme::Children;
    c->CacheRenderers();
    EXPECT_EQ(c->renderers.size(), 2u);
    c->scheme = RendererCachingScheme::Manual;
    // Shortened by hand to tell the schemes apart: Manual must leave the list at one, where
    // collecting again would bring it back to two.
    c->renderers.resize(1);
    c->CacheRenderers();
    EXPECT_EQ(c->renderers.size(), 1u);
}

TEST_F(OcclusionCullerTest, IsVisibleFollowsTheLastFrameDrawn) {
    Camera* cam = AddCamera();
    AddCuller();
    auto* thing = AddThing({0, 0, 20});
    // The renderer is enabled from the start, so this shows that IsVisible reports what was drawn
    // and not the enabled flag.
    EXPECT_FALSE(thing->IsVisible()) << "nothing drawn yet";
    Frame();
    EXPECT_TRUE(thing->IsVisible());
    cam->transform().rotation(Euler(0, 180, 0));
    Frame();
    EXPECT_FALSE(thing->IsVisible());
}

// Whatever the camera does, the culler hides nothing the camera sees: every renderer with a
// corner in view stays on, and it only ever draws less than the renderer alone (whose own test
// is a looser sphere).
TEST_F(OcclusionCullerTest, NeverHidesWhatTheCameraSees) {
    Camera* cam = AddCamera();
    OcclusionCuller* culler = AddCuller();
    // A fixed seed gives the same scene and poses on each run, so a failing pose number can be
    // looked up again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-80, 80), turn(-180, 180);
    std::vector<OcclusionCulledRenderer*> things;
    // Spreads 300 objects over about 80 units to each side in x, 16 in y and 240 in z, with one,
    // two or three parts in turn, which makes 600 renderers.
    for (int i = 0; i < 300; ++i) things.push_back(AddThing({pos(rng), pos(rng) * 0.2f, pos(rng) * 3}, false, 1 + i % 3));
    // Runs a frame and collects what the renderer reports as drawn, so it must be called after the
    // camera and the culler are set for the pose.
    auto drawn = [&] {
        std::set<const MeshRenderer*> out;
        Frame();
        for (const auto* t : things)
            for (const auto& r : t->renderers)
                if (r->isVisible()) out.insert(r.get());
        return out;
    };
    auto cornerInView = [&](const MeshRenderer& r) {
        // Uses the matrix of the last frame drawn, so it belongs after drawn() for the same pose.
        const glm::mat4 toClip = renderer->frame().viewProjection * r.transform().localToWorldMatrix();
        for (const Vertex& v : r.mesh->vertices) {
            const glm::vec4 c = toClip * glm::vec4(v.position, 1.f);
            // A point is in view when x, y and z all lie within -w to w. The check on w leaves out
            // points behind the camera. A box can fill the view with no corner inside it, so a
            // false here does not prove it hidden.
            if (c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w) return true;
        }
        return false;
    };
    int seen = 0, spared = 0;
    for (int k = 0; k < 40; ++k) {
        cam->transform().position({pos(rng), pos(rng) * 0.1f, pos(rng)});
        cam->transform().rotation(Euler(turn(rng) * 0.2f, turn(rng), 0));
        // The previous pose ended with the culler disabled. Enabling it again also discards what
        // it found before.
        culler->enabled(true);
        const auto culled = drawn();
        for (const auto* t : things)
            for (const auto& r : t->renderers)
                if (cornerInView(*r)) {
                    ++seen;
                    EXPECT_TRUE(culled.count(r.get())) << "pose " << k << ": a renderer in view was switched off";
                }
        // Taken now because the next drawn() runs another frame, whose figures replace these.
        const long culledTriangles = renderer->stats().triangles;
        culler->enabled(false);
        const auto all = drawn();
        // std::includes needs both ranges in the same order, which the two sets give by sorting on
        // the pointer. Being a subset also keeps the difference added to spared from going
        // negative.
        EXPECT_TRUE(std::includes(all.begin(), all.end(), culled.begin(), culled.end())) << "pose " << k;
        EXPECT_LE(culledTriangles, renderer->stats().triangles);
        spared += static_cast<int>(all.size() - culled.size());
    }
    // Without a floor on both counts the test would pass on poses that look at nothing, or with a
    // culler that hides nothing.
    EXPECT_GT(seen, 500) << "the poses see enough of the scene to mean something";
    EXPECT_GT(spared, 0) << "the box is tighter than the renderer's sphere somewhere";
}

}  // namespace
}  // namespace engine
