// The occlusion culler on the longest shipped level: carried along the road, the camera draws
// fewer triangles with the culler than without, the culler never switches off a piece in view,
// and most of the level's renderers are off at any moment.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Input.h"
#include "engine/platform/Resources.h"
#include "engine/render/OcclusionCulledRenderer.h"
#include "engine/render/OcclusionCuller.h"
#include "game/levels/LevelFile.h"
#include "game/levels/RoadLayout.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

// Keeps the file whose road ends farthest, the first one on a tie. Files that do not parse are
// passed over, so the list comes back empty when none is usable, and the caller has to check that.
LevelFile LongestShippedLevel() {
    LevelFile longest;
    for (int f = 1; f <= kLevelFileCount; ++f) {
        LevelFile file = ParseLevelFile(LevelFileName(f), engine::Resources::LoadText(LevelFileName(f)).value_or(""));
        if (file.ok() && (longest.list.empty() || RoadEnd(file.list) > RoadEnd(longest.list))) longest = file;
    }
    return longest;
}

// A corner of the mesh inside the view and nearer than the fog's end, as the frame sees it.
bool CornerInView(const engine::MeshRenderer& r, const engine::FrameData& f) {
    const glm::mat4& model = r.transform().localToWorldMatrix();
    const glm::vec3 forward = f.view.rotation * glm::vec3(0, 0, 1);
    for (const engine::Vertex& v : r.mesh->vertices) {
        const glm::vec4 world = model * glm::vec4(v.position, 1.f);
        // Depth is measured along the camera's forward axis, not as straight distance to the
        // corner.
        if (f.fog && glm::dot(glm::vec3(world) - f.view.position, forward) > f.fogEnd) continue;
        const glm::vec4 c = f.viewProjection * world;
        // The clip-space test: with w = 10 a corner at x = 10 counts and one at 10.1 does not,
        // while w > 0 drops what lies behind the camera. Nothing looks at what stands in front, so
        // a piece hidden by another still counts as in view.
        if (c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w) return true;
    }
    return false;
}

TEST(CulledLevel, TheLongestLevelDrawsOnlyWhatTheCameraSees) {
    const LevelFile level = LongestShippedLevel();
    ASSERT_FALSE(level.list.empty());
    const float length = RoadEnd(level.list) - kRoadStart;
    ASSERT_GT(length, 400) << "the longest level is long";

    engine::Screen::Set(540, 960);
    // Declared before the harness so that it is destroyed after it: the host inside the harness is
    // given only a raw pointer.
    auto renderer = engine::CreateNullRenderer();
    testing::PlaySceneHarness play;
    engine::Engine& e = play.Load(level.list, {}, renderer.get());
    for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
    // Stopped only after the first ten steps; from here scaled time stands still and the two
    // frames drawn at each place differ by the culler alone.
    e.timeScale(0);
    // With the brain off, the loop below decides where the camera stands.
    e.FindObjectOfType<engine::CameraBrain>()->enabled(false);
    engine::Camera* cam = engine::Camera::main();
    engine::OcclusionCuller* culler = engine::OcclusionCuller::Instance();
    ASSERT_TRUE(culler && culler->initialized);
    const glm::vec3 start = cam->transform().position();

    long culledTotal = 0, allTotal = 0;
    for (int k = 0; k < 32; ++k) {
        // Places are length / 32 apart: a 480 long road gives steps of 15, the last at 465, short
        // of the end.
        cam->transform().position(start + glm::vec3(0, 0, length * static_cast<float>(k) / 32.f));
        culler->enabled(true);
        e.Step(1.0 / 60);
        // Read before the second Step, which draws a new frame.
        const long culled = renderer->stats().triangles;
        const size_t live = engine::Registry<engine::MeshRenderer>::items().size();
        size_t pieces = 0, off = 0;
        for (const engine::OcclusionCulledRenderer* c : culler->culledRenderers)
            for (const auto& r : c->renderers) {
                ++pieces;
                if (!r->enabled()) off += 1;
                else continue;
                EXPECT_FALSE(CornerInView(*r, renderer->frame()))
                    << "place " << k << ": a piece in view is switched off";
            }
        // Strict, so it also fails when the culler holds no pieces at all (0 > 0).
        EXPECT_GT(off, pieces / 2) << "place " << k << ": most of the level is off";

        culler->enabled(false);
        e.Step(1.0 / 60);
        const long all = renderer->stats().triangles;
        EXPECT_LE(culled, all) << "place " << k;
        // Shows that switching the culler off brings its pieces back into the registry, at least
        // about half of those that were off.
        EXPECT_GT(engine::Registry<engine::MeshRenderer>::items().size(), live + off / 2);
        culledTotal += culled;
        allTotal += all;
    }
    // A single place may tie, but the sum over the road has to be smaller.
    EXPECT_LT(culledTotal, allTotal);
    RecordProperty("triangles_per_frame_culled", static_cast<int>(culledTotal / 32));
    RecordProperty("triangles_per_frame_not_culled", static_cast<int>(allTotal / 32));
}

}  // namespace
}  // namespace gulliver
