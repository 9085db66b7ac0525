// The models drawn offscreen by the GL renderer: the runner's worn colour in the middle of the
// frame during a run, and every model showing from the race camera's angle. Skipped without GL.
// With GV_LOOK_SHOTS set to a folder, the frames are also written there as PNG files.
#include <gtest/gtest.h>

#include "engine/host/Host.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Template.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Themes.h"
#include "engine/ui/Slider.h"
#include "game/characters/PlayerController.h"
#include "game/play/GameManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/templates/PlayTemplates.h"
#include "tests/game/scenes/PlaySceneFixture.h"
#include "tests/support/OffscreenFrame.h"

namespace gulliver {
namespace {

// Judges a frame by counting the pixels near a wanted colour inside a box, so a test says how much
// of a thing must show and not exactly where. The frame's size, its pixels and gl come from
// OffscreenFrame.
class ModelsOnScreen : public gvtest::OffscreenFrame {
protected:
    void SetUp() override {
        OffscreenFrame::SetUp();
        // gl can still be null after the base SetUp, hence the check.
        if (gl) gl->SetUiSource(nullptr);
    }
    // Pixels in the box (fractions of the frame) that show colour c under some light.
    int Showing(const glm::vec3& c, glm::vec2 from, glm::vec2 to) const {
        // The fractions are cut to whole pixels and the far edges are left out, so a box reaching
        // to 1 stays inside the frame. On a frame 100 pixels wide, 0.3 to 0.7 covers columns 30 to
        // 69.
        int n = 0;
        for (int y = static_cast<int>(from.y * height); y < static_cast<int>(to.y * height); ++y)
            for (int x = static_cast<int>(from.x * width); x < static_cast<int>(to.x * width); ++x)
                n += Lit(Pixel(x, y), c) ? 1 : 0;
        return n;
    }
};

TEST_F(ModelsOnScreen, TheWornBodyColourShowsInTheMiddleOfTheFrameDuringARun) {
    testing::PlaySceneHarness play;
    GameData record;
    // Colour 2 is both owned and selected, and its index is used again to look up the worn
    // material. Colour 4 is not owned, which makes it the one that must not show.
    record.selectedColorID = 2;
    record.havingColor = {0, 2};
    record.selectedHeadID = 1;
    record.havingHead = {1};
    engine::Engine& e = play.Load(testing::ModelLevel({{1, {60}}, {3, {95}}, {6, {30}}, {13, {45}}}), record, gl);
    GameManager& gm = *GameManager::Instance;
    // The slider has its own scale, so the tuning is needed to turn a runner's size of 4 into a
    // slider value.
    const CharacterTuning tuning = LoadCharacterTuning();
    gm.slider->value(SliderValueForSize(tuning, 4.f));  // the first change of size starts the run
    // A second and a half of game time. The assertion after it makes sure that the frames judged
    // below come from a run and not from the scene before it.
    for (int i = 0; i < 90; ++i) e.Step(1.0 / 60);
    ASSERT_TRUE(gm.isStart);
    // Both colours are read from the live materials, so changing the palette does not break the
    // test. The conversion to vec3 drops alpha.
    const glm::vec3 worn = glm::vec3(PlayerController::Instance->colorMat[2]->color);
    const glm::vec3 notWorn = glm::vec3(PlayerController::Instance->colorMat[4]->color);
    // As the scene stands, and again under a sun: shading keeps the hue.
    for (const char* shot : {"run", "run_sunlit"}) {
        // The sun stays once it is added, so the unlit shot has to come first. The comparison goes
        // through std::string because comparing two char pointers would compare addresses.
        if (std::string(shot) == "run_sunlit") {
            engine::GameObject* sun = engine::NewObject("Sun");
            sun->transform().rotation(engine::Euler(50, -30, 0));
            sun->AddComponent<engine::Light>();
        }
        e.Step(1.0 / 60);
        Grab(shot);
        // The box is the middle 16 % of the frame. The upper limit for the other colour is 50 and
        // not 0, which leaves room for a few stray pixels that happen to match.
        EXPECT_GT(Showing(worn, {0.3f, 0.3f}, {0.7f, 0.7f}), 1500) << shot << ": the runner in the worn colour";
        EXPECT_LT(Showing(notWorn, {0.3f, 0.3f}, {0.7f, 0.7f}), 50) << shot << ": and in no other";
    }
    play.Unload();
}

TEST_F(ModelsOnScreen, EveryModelShowsFromTheRaceCamerasAngle) {
    engine::Host host({.engine = {}, .renderer = gl});
    engine::Engine& e = host.engine();
    // Any pixel unlike the background is counted as model below, so sky and fog must not tint the
    // empty parts of the frame.
    engine::RenderSettings::skybox = nullptr;
    engine::RenderSettings::fog = false;
    engine::GameObject* sun = engine::NewObject("Sun");
    sun->transform().rotation(engine::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
    const RoadMaterials mats{engine::themes::Road(1), engine::themes::Road(2), engine::themes::Road(3)};
    const PlayTemplates pt = MakePlayTemplates(mats);
    const CharacterTemplates ct = MakeCharacterTemplates(LoadCharacterTuning());
    struct Case {
        const char* name;
        engine::TemplateRef t;
        glm::vec3 rotation;
        float distance;  // how far back the camera stands
        glm::vec3 look;  // from the object's origin
    };
    const Case cases[] = {
        {"road", pt.road, {0, 0, 0}, 1.2f, {0, 0, 3}},          {"bridge", pt.bridge, {0, 0, 0}, 2.f, {0, 0, 10}},
        {"water", ct.water, {90, 0, 0}, 2.f, {0, 0, 10}},       {"curve", pt.curveRoad, {90, 90, 0}, 2.5f, {0, 0, 12}},
        {"wall", ct.laid[ObstacleKind::Wall], {0, 0, 0}, 1.5f, {0, 3, 0}},          {"big car", ct.laid[ObstacleKind::BigCar], {0, 0, 0}, 2.f, {0, 2, 6}},
        {"mini car", ct.laid[ObstacleKind::MiniCar], {0, 0, 0}, 1.f, {0, 1.5f, 2}}, {"chest", pt.chest, {0, 0, 0}, 1.f, {0, 1.5f, 1}},
        {"barrier", pt.laid[ObstacleKind::Barrier], {0, 0, 0}, 1.5f, {0, 4, 0}},    {"circle spinner", pt.laid[ObstacleKind::CircleSpin], {0, 0, 0}, 1.2f, {0, 0, 0}},
        {"triple spinner", pt.laid[ObstacleKind::TripleSpin], {0, 0, 0}, 1.f, {0, 0, 0}}, {"stair", pt.laid[ObstacleKind::Stair], {0, 90, 0}, 2.f, {0, 1.5f, 6}},
        {"small bot", ct.smallBot, {0, 0, 0}, 0.3f, {0, 1.2f, 0}}, {"jump zone", pt.laid[ObstacleKind::JumpZone], {0, 0, 0}, 1.f, {0, 0, 1.5f}},
        {"speed boost", pt.laid[ObstacleKind::SpeedBoost], {0, 0, 0}, 1.f, {0, 0, 0}}, {"gem", pt.coin, {0, 0, 0}, 0.3f, {0, 0, 0}},
        {"key", ct.key, {0, 0, 0}, 0.4f, {0, 0, 0}},
    };
    const glm::vec4 background{0.5f, 0.75f, 1.f, 1.f};
    for (const Case& c : cases) {
        // The template's own height is kept, while x and z are set to 0 so that each model stands
        // in the same place.
        engine::GameObject* go = engine::Instantiate(c.t, {0, c.t->position.y, 0}, engine::Euler(c.rotation));
        // The look offset is added in world axes and does not turn with the model's rotation.
        const glm::vec3 target = go->transform().position() + c.look;
        // One viewing direction serves all the cases and only its length changes: at distance 0.3
        // the gem's camera stands at (-1.95, 3.6, -5.4) from its target.
        engine::View v = engine::View::LookAt(target + glm::vec3(-6.5f, 12, -18) * c.distance, target, 45);
        v.backgroundColor = background;
        gl->SetView(v);
        e.Step(1.0 / 60);
        Grab(std::string("model_") + c.name);
        int drawn = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (glm::length(Pixel(x, y) - glm::vec3(background)) > 0.05f) ++drawn;
        // At least about 2 % of the frame must differ from the background: more than 2400 pixels
        // in a frame of 400 by 300.
        EXPECT_GT(drawn, width * height / 50) << c.name;
        // The model is removed and a frame stepped before the next case, or its pixels could count
        // for the model that follows.
        engine::Destroy(go);
        e.Step(1.0 / 60);
    }
}

}  // namespace
}  // namespace gulliver
