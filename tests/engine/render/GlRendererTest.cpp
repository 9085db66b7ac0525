// Pixels of frames drawn offscreen by the GL renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/resource.h>

#include <stb_image.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Themes.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/engine/render/AllocationCounter.h"
#include "tests/support/OffscreenFrame.h"

namespace engine {
namespace {

// Turns a colour of 0 to 1 into the bytes expected on screen, rounding to the nearest: 0.55 gives
// 140.25, so 140. Clamping first makes anything above 1 compare as 255.
glm::ivec3 Rgb(const glm::vec3& c) { return glm::ivec3(glm::round(glm::clamp(c, 0.f, 1.f) * 255.f)); }

// Puts an engine on top of the window and renderer of the base class. A test adds objects, calls
// Frame and looks at pixels with At. The render settings are static and outlast a test, so SetUp
// resets them each time.
class GlRendererTest : public gvtest::OffscreenFrame {
protected:
    void SetUp() override {
        OffscreenFrame::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before the renderer is used.
        if (IsSkipped() || HasFatalFailure()) return;
        engine = std::make_unique<Engine>();
        engine->SetSystem(SystemSlot::Render, gl);
        RenderSettings::Reset();
        RenderSettings::fog = false;
        gl->SetView(View::LookAt({0, 0, -10}, {0, 0, 0}));
        // The UI test installs a callback that refers to its own local list; a renderer that
        // outlived that test must not call it.
        gl->SetUiSource(nullptr);
    }
    void TearDown() override {
        // The engine is null if SetUp stopped early. Otherwise it lets go of the renderer and is
        // destroyed before the base class takes its part down.
        if (engine) engine->SetSystem(SystemSlot::Render, nullptr);
        engine.reset();
        OffscreenFrame::TearDown();
    }

    MeshRenderer* Add(const MeshPtr& mesh, const MaterialPtr& mat, glm::vec3 pos = {}) {
        GameObject* go = NewObject("Thing");
        go->transform().position(pos);
        return go->AddComponent<MeshRenderer>(mesh, mat);
    }
    // One frame; the pixels read back before the buffers swap.
    void Frame() {
        // The order matters: Step draws, the read takes the finished back buffer, and the swap
        // leaves that buffer undefined. A failed read ends only this function, so the calling test
        // goes on with the pixels it had.
        engine->Step(1.0 / 60.0);
        ASSERT_TRUE(gl->ReadPixels(pixels, width, height));
        window->SwapBuffers();
    }
    // x, y from the top left of the image.
    glm::ivec3 At(int x, int y) const {
        // There is no range check, so x and y must lie inside the last frame read. Rows are
        // packed, four bytes to a pixel, and alpha is left out.
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Compares channel by channel, so the tolerance is not a summed distance. Tests use it mainly
    // to say that a colour is absent.
    static bool Near(glm::ivec3 a, glm::ivec3 b, int tol = 3) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    std::unique_ptr<Engine> engine;
};

::testing::AssertionResult Same(glm::ivec3 got, glm::ivec3 want, int tol = 3) {
    // The same comparison as Near, but a failure prints both colours.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

TEST_F(GlRendererTest, EachThemesSkyShowsItsTopColourAboveAndItsHorizonAtEyeLevel) {
    for (int theme = 1; theme <= 3; ++theme) {
        const SkyPtr sky = themes::Sky(theme);
        // The first view aims at a point of height tan(a) and depth 1, which tilts the camera up
        // by a = topElevation + 35 degrees. A top elevation of 20 would give 55 degrees. It has to
        // stay below 55, or a reaches 90 and the tangent no longer describes the tilt.
        RenderSettings::skybox = sky;
        // Looking up, past the top colour's elevation, the whole top row is the top colour.
        gl->SetView(View::LookAt({0, 0, 0}, {0, std::tan(glm::radians(sky->topElevation + 35.f)), 1}));
        Frame();
        EXPECT_EQ(width, kW);
        for (int x : {0, width / 2, width - 1}) EXPECT_TRUE(Same(At(x, 0), Rgb(sky->top))) << "theme " << theme << " x " << x;
        // Looking level, the middle row is the horizon.
        gl->SetView(View::LookAt({0, 0, 0}, {0, 0, 1}));
        Frame();
        EXPECT_TRUE(Same(At(width / 2, height / 2), Rgb(sky->horizon))) << "theme " << theme;
    }
}

TEST_F(GlRendererTest, NoSkyLeavesTheCameraBackground) {
    View v = View::LookAt({0, 0, 0}, {0, 0, 1});
    // No sky is set in this test, so the view's own background colour must fill the frame.
    v.backgroundColor = {0.2f, 0.4f, 0.6f, 1.f};
    gl->SetView(v);
    Frame();
    EXPECT_TRUE(Same(At(10, 10), Rgb({0.2f, 0.4f, 0.6f})));
}

TEST_F(GlRendererTest, UnlitCubeShowsItsExactColourInTheMiddleAndNotAtTheEdges) {
    const glm::vec3 orange{1.f, 0.55f, 0.1f};
    // The last argument makes the material unlit, so its colour reaches the screen without shading
    // and can be compared directly.
    Add(meshes::Box(), MakeMaterial("orange", glm::vec4(orange, 1), true));
    Frame();
    EXPECT_TRUE(Same(At(width / 2, height / 2), Rgb(orange)));
    // Points close to the left and top borders lie outside the cube; they catch a frame that is
    // orange all over.
    EXPECT_FALSE(Near(At(5, height / 2), Rgb(orange)));
    EXPECT_FALSE(Near(At(width / 2, 5), Rgb(orange)));
}

TEST_F(GlRendererTest, PlusXIsOnTheRightAndOutwardFacesSurviveCulling) {
    // Seen from every side, a closed mesh shows its colour: its outward faces are the front ones.
    const glm::vec3 green{0.1f, 0.9f, 0.3f};
    Add(meshes::RoundedBox({1, 1, 1}, 0.2f), MakeMaterial("green", glm::vec4(green, 1), true), {2, 0, 0});
    Frame();
    // Counts green pixels along the middle row. The centre column goes to the left count, which
    // must stay zero, so a mirrored x axis fails at once.
    int right = 0, left = 0;
    for (int x = 0; x < width; ++x)
        if (Near(At(x, height / 2), Rgb(green))) ++(x > width / 2 ? right : left);
    EXPECT_GT(right, 20);
    EXPECT_EQ(left, 0);
    // Looks at the box from behind, from +x, and from above and below. A face with its winding
    // reversed would be culled from one of these sides and leave the background in the middle.
    for (glm::vec3 eye : {glm::vec3(2, 0, 10), glm::vec3(12, 0, 0), glm::vec3(2, 8, -6), glm::vec3(2, -8, -6)}) {
        gl->SetView(View::LookAt(eye, {2, 0, 0}));
        Frame();
        EXPECT_TRUE(Same(At(width / 2, height / 2), Rgb(green))) << "seen from " << eye.x << "," << eye.y << "," << eye.z;
    }
}

TEST_F(GlRendererTest, APlaneShowsItsFrontFromAboveAndNothingFromBelow) {
    RenderSettings::skybox = themes::Sky(1);
    const glm::vec3 grass{0.3f, 0.8f, 0.2f};
    Add(meshes::Plane({4, 4}), MakeMaterial("grass", glm::vec4(grass, 1), true));
    gl->SetView(View::LookAt({0, 5, -5}, {0, 0, 0}));
    Frame();
    EXPECT_TRUE(Same(At(width / 2, height / 2), Rgb(grass)));
    // The eye is mirrored through the plane, with the same distance and slant, so the side seen is
    // the only difference from the first frame.
    gl->SetView(View::LookAt({0, -5, -5}, {0, 0, 0}));
    Frame();
    EXPECT_FALSE(Near(At(width / 2, height / 2), Rgb(grass))) << "the back of a face is not drawn";
}

TEST_F(GlRendererTest, TheLitSideIsBrighterThanTheShadedSide) {
    Add(meshes::Sphere(2.f), MakeMaterial("white", {1, 1, 1, 1}));
    GameObject* sun = NewObject("Sun");
    sun->transform().rotation(Euler(0, -90, 0));  // shining towards -x: lights the +x side
    sun->AddComponent<Light>();
    Frame();
    // Both points lie on the middle row, 80 pixels either side of the centre, so on the sphere
    // they mirror each other and only the light can set them apart.
    const glm::ivec3 lit = At(width / 2 + 80, height / 2), shaded = At(width / 2 - 80, height / 2);
    EXPECT_GT(lit.r, shaded.r + 40) << "the right side faces the light";
    const glm::ivec3 ambientOnly = Rgb(RenderSettings::ambientLight * 0.9f);
    EXPECT_TRUE(Same(shaded, ambientOnly, 8)) << "the far side gets the ambient light only";
}

TEST_F(GlRendererTest, FogBlendsDistantThingsIntoTheSky) {
    RenderSettings::skybox = themes::Sky(1);
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10.f;
    RenderSettings::fogEndDistance = 30.f;
    const auto black = MakeMaterial("black", {0, 0, 0, 1}, true);
    gl->SetView(View::LookAt({0, 0, 0}, {0, 0, 1}));
    // The box is 1 deep and centred at 5, so its near face is 4.5 away, well before the fog starts
    // at 10.
    MeshRenderer* r = Add(meshes::Box({4, 4, 1}), black, {0, 0, 5});
    Frame();
    EXPECT_TRUE(Same(At(width / 2, height / 2), {0, 0, 0})) << "before the fog starts";
    // Moves the near face to 20.5 - 0.5 = 20, where the fog amounts to (20 - 10) / (30 - 10) =
    // 0.5.
    r->transform().position({0, 0, 20.5f});
    Frame();
    // Black adds nothing to the mix, so half the fog leaves half the horizon's colour.
    const glm::ivec3 half = Rgb(themes::Sky(1)->horizon * 0.5f);
    EXPECT_TRUE(Same(At(width / 2, height / 2), half, 6)) << "halfway into the fog";
}

TEST_F(GlRendererTest, AMeshWhoseMiddleIsBeforeTheFogButWhoseFarEndIsInItIsFoggedThere) {
    // Meshes wholly nearer than the fog's start are drawn without the fog: this floor's middle is
    // 6 away, its far end 26.
    RenderSettings::skybox = themes::Sky(1);
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10.f;
    RenderSettings::fogEndDistance = 30.f;
    gl->SetView(View::LookAt({0, 2, 0}, {0, 0, 20}));
    // The floor runs from z = -14 to 26 with its top at y = 0. The camera, 2 above it, aims at z =
    // 20, so the middle of the image shows the floor about 20 away.
    Add(meshes::Box({20, 0.1f, 40}), MakeMaterial("black", {0, 0, 0, 1}, true), {0, -0.05f, 6});
    Frame();
    EXPECT_TRUE(Same(At(width / 2, height - 2), {0, 0, 0})) << "the floor at the camera's feet, clear of the fog";
    const glm::ivec3 mid = At(width / 2, height / 2);  // 20 away: half into the fog
    // Without fog the black floor would sum to 0 here, so a sum above 200 shows that the mesh was
    // not drawn fog-free as a whole.
    EXPECT_GT(mid.r + mid.g + mid.b, 200) << mid.r << "," << mid.g << "," << mid.b;
}

TEST_F(GlRendererTest, SeeThroughMaterialsBlendOverWhatIsBehind) {
    Add(meshes::Box({20, 20, 1}), MakeMaterial("blue", {0, 0, 1, 1}, true), {0, 0, 5});
    Add(meshes::Box(), MakeMaterial("red glass", {1, 0, 0, 0.5f}, true), {0, 0, 0});
    Frame();
    // Half of the red over half of the blue gives 127.5 in each channel, and the tolerance takes
    // either rounding. An opaque box would give pure red.
    EXPECT_TRUE(Same(At(width / 2, height / 2), {128, 0, 127}, 3));
}

TEST_F(GlRendererTest, UiQuadsLandOnTheirRectanglesWithImagesUpright) {
    // One frame without any UI, to learn the background colour that must remain around the
    // rectangles.
    Frame();
    const glm::ivec3 sky = At(0, 0);
    // A plain rectangle from (100, 200) to (300, 260), and a 2 x 2 image over (300..400, 500..600),
    // in screen pixels with the origin at the bottom left.
    UiDrawList ui;
    // Adds four corners, anticlockwise from the lower left, and two triangles. Indices count from
    // the vertices already present: the second quad starts at 4 and uses 4, 5, 6, 4, 6, 7. The
    // texture's v is 1 at the bottom edge because image rows start at the top.
    auto quad = [&ui](glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
        const auto base = static_cast<std::uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{lo.x, lo.y}, {0, 1}, color});
        ui.vertices.push_back({{hi.x, lo.y}, {1, 1}, color});
        ui.vertices.push_back({{hi.x, hi.y}, {1, 0}, color});
        ui.vertices.push_back({{lo.x, hi.y}, {0, 0}, color});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) ui.indices.push_back(base + k);
    };
    quad({100, 200}, {300, 260}, {1, 0.2f, 0.4f, 1});
    // A batch holds its image, its first index and its index count. Null means plain colour; the
    // image's batch starts at 6, after this quad's six indices.
    ui.batches.push_back({nullptr, 0, 6});
    auto image = std::make_shared<UiImage>();
    image->id = 77;
    image->width = image->height = 2;
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 255,    // top row: red, green
                   0, 0, 255, 255, 255, 255, 0, 255};  // bottom row: blue, yellow
    // White as vertex colour leaves the image's own colours unchanged.
    quad({300, 500}, {400, 600}, {1, 1, 1, 1});
    ui.batches.push_back({image.get(), 6, 6});
    // The list is captured by reference and the batch points at the image, so both must live as
    // long as frames are drawn, and later edits to the image need no new source.
    gl->SetUiSource([&ui] { return &ui; });
    Frame();

    // The quads count y from the bottom but At counts from the top, so y = 0 becomes row height -
    // 1.
    auto ui2img = [this](int x, int y) { return At(x, height - 1 - y); };
    EXPECT_TRUE(Same(ui2img(105, 205), {255, 51, 102}));
    EXPECT_TRUE(Same(ui2img(295, 255), {255, 51, 102}));
    EXPECT_TRUE(Same(ui2img(95, 230), sky)) << "left of the rectangle";
    EXPECT_TRUE(Same(ui2img(200, 265), sky)) << "above the rectangle";
    // Each texel covers 50 x 50 pixels. Samples 5 pixels in from the corners stay clear of the
    // middle, where filtering could mix neighbours.
    EXPECT_TRUE(Same(ui2img(305, 595), {255, 0, 0}, 8)) << "the image's top left is at the top left";
    EXPECT_TRUE(Same(ui2img(395, 595), {0, 255, 0}, 8));
    EXPECT_TRUE(Same(ui2img(305, 505), {0, 0, 255}, 8));
    EXPECT_TRUE(Same(ui2img(395, 505), {255, 255, 0}, 8));

    // A new version of the image replaces the texture; the same version is not uploaded again.
    image->rgba[0] = 0;
    image->rgba[2] = 255;
    ++image->version;
    Frame();
    EXPECT_TRUE(Same(ui2img(305, 595), {0, 0, 255}, 8));
}

TEST_F(GlRendererTest, SpritesShowTheirImageUprightAndTheHigherOrderOnTop) {
    auto image = NewUiImage(2, 2);
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 255,    // top row: red, green
                   0, 0, 255, 255, 255, 255, 0, 255};  // bottom row: blue, yellow
    auto sprite = MakeSprite(image, "quads", glm::vec4(0.f), 1.f);  // 2 x 2 world units
    GameObject* go = NewObject("Sprite");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    gl->SetView(View::LookAt({0, 0, -4}, {0, 0, 0}));
    Frame();
    const int dx = height / 6, dy = height / 6;  // three quarters out from the middle: pure texels
    EXPECT_TRUE(Same(At(width / 2 - dx, height / 2 - dy), {255, 0, 0}, 8)) << "upper left";
    EXPECT_TRUE(Same(At(width / 2 + dx, height / 2 - dy), {0, 255, 0}, 8)) << "upper right";
    EXPECT_TRUE(Same(At(width / 2 - dx, height / 2 + dy), {0, 0, 255}, 8)) << "lower left";
    sr->flipX = true;
    Frame();
    EXPECT_TRUE(Same(At(width / 2 - dx, height / 2 - dy), {0, 255, 0}, 8)) << "flipped: upper left";

    // A white square drawn over it only when its sorting order is higher, though it is farther.
    GameObject* back = NewObject("Back");
    back->transform().position({0, 0, 1});
    auto* cover = back->AddComponent<SpriteRenderer>();
    // One pixel at 0.25 pixels per unit is 4 units wide. Even at distance 5 this hides the whole
    // 2-unit sprite at distance 4, so the sorting order alone decides which one shows.
    cover->sprite = MakeSprite(NewUiImage(1, 1), "white", glm::vec4(0.f), 0.25f);
    // The sprite refers to its image as const, so that is cast away to fill it with opaque white.
    // This happens before the first frame that draws it.
    std::fill(std::const_pointer_cast<UiImage>(cover->sprite->texture)->rgba.begin(),
              std::const_pointer_cast<UiImage>(cover->sprite->texture)->rgba.end(), 255);
    cover->sortingOrder = 1;
    Frame();
    EXPECT_TRUE(Same(At(width / 2 - dx, height / 2 - dy), {255, 255, 255}, 8));
    // Now below the other sprite's order, the square must give way to the flipped image's green
    // again.
    cover->sortingOrder = -1;
    Frame();
    EXPECT_TRUE(Same(At(width / 2 - dx, height / 2 - dy), {0, 255, 0}, 8));
}

TEST_F(GlRendererTest, ParticlesShowInFrontOfTheCamera) {
    // An empty frame gives the colour that the particles have to differ from.
    Frame();
    const glm::ivec3 sky = At(width / 2, height / 2);
    GameObject* fx = NewObject("Confetti");
    auto* ps = fx->AddComponent<ParticleSystem>();
    particles::Confetti(*ps);
    // No gravity and a low speed keep the confetti near the middle, inside the square sampled
    // below.
    ps->gravityModifier = 0.f;
    ps->startSpeed = 0.5f;
    ps->startSize = 0.6f;
    ps->Play();
    Frame();
    int changed = 0;
    // Every third pixel of a 300 x 300 square makes 100 x 100 samples, of which more than 50 must
    // have changed. The frame must be at least 300 pixels each way for At to stay in range.
    for (int y = height / 2 - 150; y < height / 2 + 150; y += 3)
        for (int x = width / 2 - 150; x < width / 2 + 150; x += 3) changed += !Near(At(x, y), sky, 10);
    EXPECT_GT(changed, 50);
    EXPECT_EQ(gl->stats().particles, ps->particleCount());
}

TEST_F(GlRendererTest, ScreenshotFileHoldsTheFrameUprightAndOpaque) {
    RenderSettings::skybox = themes::Sky(2);
    Add(meshes::Box({2, 2, 2}), MakeMaterial("dark", {0.1f, 0.1f, 0.1f, 1.f}, true), {0, -3, 0});
    Frame();
    const TempDir dir("gv-render");
    const auto file = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, width, height, pixels, &error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for four channels gives the decoded image the layout of the pixels read back, and PNG
    // is lossless, so the two can be compared byte for byte.
    std::uint8_t* png = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(std::memcmp(png, pixels.data(), pixels.size()), 0);
    for (size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(png[i], 255);
    // The dark cube is below the centre: in the lower part of the file, not mirrored into the upper.
    auto fileAt = [&](int x, int y) {
        const std::uint8_t* p = png + (static_cast<size_t>(y) * w + x) * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // 0.1 of 255 is 25.5, rounded to 26. The rows at 76 and 24 percent mirror each other about the
    // middle, so a file written upside down fails both checks.
    EXPECT_TRUE(Same(fileAt(w / 2, h * 76 / 100), {26, 26, 26}));
    EXPECT_FALSE(Near(fileAt(w / 2, h * 24 / 100), {26, 26, 26}));
    stbi_image_free(png);
    std::filesystem::remove(file);
    // An image of no size must be refused with false.
    EXPECT_FALSE(WritePng(file, 0, 0, {}, &error));
}

TEST_F(GlRendererTest, SteadyFramesAllocateNothing) {
    RenderSettings::skybox = themes::Sky(3);
    // Alternates two meshes and three themes' road materials over 300 objects, so the counted
    // frames cover a crowded, mixed scene.
    for (int i = 0; i < 300; ++i) Add(i % 2 ? meshes::Box() : meshes::Capsule(), themes::Road(1 + i % 3), {i % 10 - 5.f, 0, i * 0.5f});
    GameObject* fx = NewObject("Splash");
    auto* ps = fx->AddComponent<ParticleSystem>();
    particles::Splash(*ps);
    ps->loop = true;
    ps->Play();
    // Lets buffers that grow on first use reach their size before counting starts.
    for (int i = 0; i < 60; ++i) Frame();
    if (!test::AllocationCounter::available()) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    test::AllocationCounter allocations;
    for (int i = 0; i < 10; ++i) {
        // Calls the renderer directly: a full Step or a read-back could allocate for reasons that
        // have nothing to do with drawing.
        gl->Render();
        window->SwapBuffers();
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(GlRendererTest, MemoryStaysFlatOverManyFramesOffscreen) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
#endif
    // The offscreen driver's swap neither flushes nor waits; queued frames once grew memory by the frame.
    RenderSettings::skybox = themes::Sky(1);
    for (int i = 0; i < 100; ++i) Add(meshes::Sphere(), themes::Road(1 + i % 3), {i % 10 - 5.f, i / 10 - 5.f, 5});
    GameObject* fx = NewObject("Dust");
    auto* ps = fx->AddComponent<ParticleSystem>();
    particles::Dust(*ps);
    ps->loop = true;
    ps->Play();
    // ru_maxrss is the highest resident size so far, in KB on Linux. It never falls, so a
    // difference between two readings is growth past the earlier peak.
    auto peakKb = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    };
    // Warm-up frames, so that memory taken on first use is in the first reading. Frame is not used
    // in this test because reading pixels waits for the driver, which would hide a growing queue.
    for (int i = 0; i < 30; ++i) {
        engine->Step(1.0 / 60.0);
        window->SwapBuffers();
    }
    const long before = peakKb();
    for (int i = 0; i < 300; ++i) {
        engine->Step(1.0 / 60.0);
        window->SwapBuffers();
    }
    // 16 MB over 300 frames allows about 55 KB a frame, so even a modest amount kept from each
    // frame shows up.
    EXPECT_LT(peakKb() - before, 16 * 1024) << "KB grown over 300 frames";
}

}  // namespace
}  // namespace engine
