/*
 * Fills the obstacle table with templates for the barrier, the two spinners and the stair. Sizes
 * are read from tuning once, when the templates are made, and captured by value for each later
 * copy. Every build lays down its boxes first and calls its dressing function last, on the
 * finished hierarchy.
 */
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/art/Dress.h"
#include "game/characters/Spin.h"
#include "game/data/Tuning.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/templates/PlayTemplateFamilies.h"
#include "game/util/Tags.h"

namespace gulliver {

namespace {

using engine::GameObject;

// Handles one arm or three: any count but 1 reads the trippleSpin tuning, and the arms are always
// 120 degrees apart.
engine::TemplateRef Spinner(const std::string& name, int arms, void (*dress)(GameObject&)) {
    const std::string p = "play." + std::string(arms == 1 ? "circleSpin" : "trippleSpin");
    const float len = Tuning::Float(p + ".armLength");
    const float thick = Tuning::Float(p + ".armThickness");
    const float rate = Tuning::Float(p + ".degreesPerSecond");
    const float y = Tuning::Float(p + ".y");
    return kit::Make(name, {Tuning::Float(p + ".x"), y, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        // The root stands at height y, so the post hangs below it. With y = 1 its centre is at
        // -0.5 and it reaches from the ground up to the hub.
        kit::Box(root, "Post", tags::Untagged, {0, -0.5f * y, 0}, {0.6f, y, 0.6f});
        GameObject* hub = engine::NewObject("Arms", &root.transform());
        // The body sits on the hub, not the root, so Spin turns the arms while the post stays
        // still.
        auto* rb = hub->AddComponent<engine::Rigidbody>();
        rb->isKinematic(true);
        for (int k = 0; k < arms; ++k) {
            GameObject* arm = engine::NewObject("Arm", &hub->transform());
            arm->transform().localRotation(engine::Euler(0, 120.f * static_cast<float>(k), 0));
            // One arm crosses the hub; the three of a triple spinner reach out from it.
            kit::AddBox(*arm, arms == 1 ? glm::vec3(0) : glm::vec3(len / 2, 0, 0), {len, thick, thick});
        }
        auto* spin = hub->AddComponent<Spin>();
        spin->body = rb;
        spin->degreesPerSecond = rate;
        dress(root);
    });
}

}  // namespace

// Each entry is stored under its ObstacleKind.
void MakeObstacleTemplates(PlayTemplates& t) {
    // A bar across the lane at the clearance height: a character taller than that bumps into it.
    const float clearance = Tuning::Float("play.barrier.clearance");
    const glm::vec3 bar = Tuning::Vec3("play.barrier.barSize");
    t.laid[ObstacleKind::Barrier] = kit::Make("Barrier", {Tuning::Float("play.barrier.x"), 0, 0}, engine::Euler(0, 0, 0),
                          [=](GameObject& root) {
                              GameObject& b = kit::Child(root, "Bar", tags::Barrier);
                              auto* rb = b.AddComponent<engine::Rigidbody>();
                              rb->isKinematic(true);
                              // Half the bar's height is added so that its underside is at the
                              // clearance. With clearance 2 and height 0.5 the centre is at 2.25,
                              // and the posts are 2.5 tall, level with the bar's top. Their inner
                              // faces stand 0.05 outside its ends.
                              kit::AddBox(b, {0, clearance + bar.y / 2, 0}, bar);
                              for (float side : {-1.f, 1.f})
                                  kit::Box(root, "Post", tags::Untagged,
                                           {side * (bar.x / 2 + 0.3f), (clearance + bar.y) / 2, 0},
                                           {0.5f, clearance + bar.y, 0.5f});
                              art::DressBarrier(root);
                          });

    t.laid[ObstacleKind::CircleSpin] = Spinner("CircleSpin", 1, art::DressCircleSpinner);
    t.laid[ObstacleKind::TripleSpin] = Spinner("TrippleSpin", 3, art::DressTripleSpinner);

    // Placed turned (0, 90, 0); the steps climb along +z from the placement's z.
    const int steps = Tuning::Int("play.stair.steps");
    const float rise = Tuning::Float("play.stair.rise");
    const float run = Tuning::Float("play.stair.run");
    const float top = Tuning::Float("play.stair.top");
    const float stairW = Tuning::Float("play.stair.width");
    t.laid[ObstacleKind::Stair] = kit::Make("Stair", {Tuning::Float("play.stair.x"), Tuning::Float("play.stair.y"), 0},
                        engine::Euler(0, 90, 0), [=](GameObject& root) {
                            // Takes the same angles as the placement above; change both together.
                            GameObject& shape = kit::WorldAligned(root, engine::Euler(0, 90, 0));
                            for (int k = 0; k < steps; ++k) {
                                // Each step is a full block from the base up, so no gap opens
                                // beneath it. With rise 0.25 and run 0.5, k = 2 is 0.75 high,
                                // centred at 0.375, and covers z from 1 to 1.5.
                                const float h = rise * static_cast<float>(k + 1);
                                kit::Box(shape, "Step", tags::Stair, {0, h / 2, run * static_cast<float>(k) + run / 2},
                                         {stairW, h, run});
                            }
                            // The landing is as high as the last step and starts where that step
                            // ends.
                            const float h = rise * static_cast<float>(steps);
                            kit::Box(shape, "Landing", tags::Stair, {0, h / 2, run * static_cast<float>(steps) + top / 2},
                                     {stairW, h, top});
                            art::DressStair(root);
                        });
}

}  // namespace gulliver
