// Cars: the big bus with its loading ramp up to the roof, and the little toy cars a big runner
// throws. Both sit on chunky wheels.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Dress.h"
#include "game/art/ModelKit.h"
#include "game/art/Palette.h"

namespace gulliver::art {

namespace {

using engine::GameObject;
using engine::meshes::Box;
using engine::meshes::Cylinder;
using engine::meshes::RoundedBox;
using engine::meshes::Sphere;

// Kept as two meshes because tyres and hubs are drawn with different materials.
struct Wheels {
    engine::MeshPtr tyres, hubs;
};

// Four wheels at x = +-x, height r, z = front and back.
Wheels FourWheels(const std::string& key, float r, float width, float x, float front, float back) {
    const glm::vec3 k{r, x, front - back};
    // Merges four copies of one wheel. The turn of 90 degrees about z lays the cylinder's axis
    // along x, and the centre at height r makes the wheels touch y = 0.
    auto set = [&](float radius, float w, int segments) {
        const auto wheel = Cylinder(radius, w, segments);
        std::vector<Piece> pieces;
        for (float z : {front, back})
            for (float side : {-1.f, 1.f}) pieces.push_back({wheel, At({side * x, r, z}, {0, 0, 90})});
        return Merge(pieces);
    };
    // Hubs are 0.04 wider than the tyres, so they show 0.02 beyond them on each side.
    return {SharedMesh(SizeKey(key + "Tyres", k), [&] { return set(r, width, 16); }),
            SharedMesh(SizeKey(key + "Hubs", k), [&] { return set(r * 0.45f, width + 0.04f, 10); })};
}

}  // namespace

void DressBigCar(GameObject& go) {
    GameObject* bodyPart = ChildNamed(go, "Car");
    const auto* bodyBox = bodyPart ? BoxOf(*bodyPart) : nullptr;
    // Without a collider box the default stands in: centre (0, 2.5, 10) and size (3.4, 5, 8), so y
    // runs from 0 to 5.
    const glm::vec3 c = bodyBox ? bodyBox->center : glm::vec3(0, 2.5f, 10), s = bodyBox ? bodyBox->size : glm::vec3(3.4f, 5, 8);
    const float wheel = 0.8f;

    // The shell gives up one wheel radius of height and is drawn half of that higher, so only its
    // underside rises. For the default box it runs from y = 0.8 to 5, keeping the roof level with
    // the top of the collider.
    const glm::vec3 shell{s.x, s.y - wheel, s.z};
    // The key carries the box size because the shell is worked out from it; a size missing from
    // the key would hand one bus the mesh of another.
    const auto body = SharedMesh(SizeKey("BusBody", s), [&] { return RoundedBox(shell, 0.4f, 2); });
    Draw(go, "ModelBody", body, Mat(paint::kBus), {c.x, c.y + wheel / 2, c.z});
    // Windows all round the upper half, with white pillars between them and a belt line below.
    const auto glass = SharedMesh(SizeKey("BusGlass", s), [&] {
        // Stands out 0.03 from each side of the shell, so the two surfaces do not coincide and
        // flicker.
        return RoundedBox({s.x + 0.06f, s.y * 0.24f, s.z - 1.2f}, 0.15f, 1);
    });
    Draw(go, "ModelWindows", glass, Mat(paint::kGlass), {c.x, c.y + s.y * 0.22f, c.z});
    const auto trim = SharedMesh(SizeKey("BusTrim", s), [&] {
        std::vector<Piece> pieces;
        // Wider again than the glass, by 0.02 a side, so the pillars cross in front of it. On a
        // bus 8 long they stand at z = -2, 0 and 2 from the centre.
        const auto pillar = Box({s.x + 0.1f, s.y * 0.25f, 0.3f});
        for (float f : {-0.25f, 0.f, 0.25f}) pieces.push_back({pillar, At({0, s.y * 0.22f, f * s.z})});
        pieces.push_back({Box({s.x + 0.04f, 0.3f, s.z - 0.3f}), At({0, -s.y * 0.08f, 0})});
        return Merge(pieces);
    });
    Draw(go, "ModelTrim", trim, Mat(paint::kWhite), c);
    // Axles sit 1.5 in from both ends: z = 7.5 and 12.5 for the default box. These are already
    // positions in the object's space, so the draws below pass no offset.
    const Wheels w = FourWheels("Bus", wheel, 0.55f, s.x / 2 - 0.2f, c.z - s.z / 2 + 1.5f, c.z + s.z / 2 - 1.5f);
    Draw(go, "ModelTyres", w.tyres, Mat(paint::kTyre));
    Draw(go, "ModelHubs", w.hubs, Mat(paint::kWhite));

    // The ramp up to the roof, on its own part so it lies along its slope.
    GameObject* front = ChildNamed(go, "FrontCar");
    const auto* rampBox = front ? BoxOf(*front) : nullptr;
    // With no FrontCar child the ramp hangs on the car itself and gets no slope from here.
    GameObject& rampAt = front ? *front : go;
    const glm::vec3 rc = rampBox ? rampBox->center : glm::vec3(0, 0.15f, 3), rs = rampBox ? rampBox->size : glm::vec3(3.4f, 0.3f, 7.8f);
    const auto plate = SharedMesh(SizeKey("RampPlate", rs), [&] { return Box(rs); });
    Draw(rampAt, "ModelRamp", plate, Mat(paint::kRamp), rc);
    const auto rails = SharedMesh(SizeKey("RampRails", rs), [&] {
        // Rails are set in by half their own width, so their outer faces are flush with the plate:
        // 1.62 + 0.08 = 1.7 on a plate 3.4 wide.
        const auto rail = Box({0.16f, 0.2f, rs.z});
        std::vector<Piece> pieces{{rail, At({-(rs.x - 0.16f) / 2, rs.y / 2 + 0.1f, 0})},
                                  {rail, At({(rs.x - 0.16f) / 2, rs.y / 2 + 0.1f, 0})}};
        // Grip slats across the plate.
        const auto slat = Box({rs.x - 0.4f, 0.05f, 0.18f});
        // Seven slats at eighths of the length, leaving out both ends; on a ramp 7.8 long they run
        // from -2.925 to 2.925. Each is sunk 0.005 into the plate so that no gap shows.
        for (int k = 1; k < 8; ++k) pieces.push_back({slat, At({0, rs.y / 2 + 0.02f, rs.z * (static_cast<float>(k) / 8.f - 0.5f)})});
        return Merge(pieces);
    });
    Draw(rampAt, "ModelRampRails", rails, Mat(paint::kWhite), rc);
}

void DressMiniCar(GameObject& go) {
    const auto* box = BoxOf(go);
    const glm::vec3 c = box ? box->center : glm::vec3(0, 1.6f, 2.25f), s = box ? box->size : glm::vec3(3.2f, 3.2f, 4.5f);
    // Each car its own colour, picked by where it stands, so a row of them is not one block.
    static const Paint* const kColors[] = {&paint::kCarRed, &paint::kCarYellow, &paint::kCarGreen, &paint::kCarPink};
    // Read once, here, so the car must be in its place before it is dressed.
    const glm::vec3 p = go.transform().position();
    // One colour for every 7 units of z, repeating after four: z = 15 gives 2, green, and z = -30
    // gives 4, which wraps to 0, red. The absolute value keeps the index from going negative.
    const int pick = static_cast<int>(std::floor(std::abs(p.z) / 7.f)) % static_cast<int>(std::size(kColors));
    const engine::MaterialPtr paintJob = Mat(*kColors[static_cast<size_t>(pick)]);

    const float wheel = s.y * 0.19f, floorY = c.y - s.y / 2;
    const glm::vec3 lower{s.x, s.y * 0.47f, s.z};
    const glm::vec3 cabin{s.x - 0.5f, s.y * 0.38f, s.z * 0.56f};
    // Stacks the parts from the floor up. For the default box the wheel is 0.608, the lower body
    // is centred at 1.208 and the cabin at 2.488, so the roof ends at 3.096, under the box top of
    // 3.2. The cabin sinks 0.08 into the body to hide the joint.
    const float lowerY = floorY + wheel * 0.75f + lower.y / 2, cabinY = lowerY + lower.y / 2 + cabin.y / 2 - 0.08f;
    const auto body = SharedMesh(SizeKey("MiniCarBody", s), [&] { return RoundedBox(lower, 0.35f, 2); });
    const auto top = SharedMesh(SizeKey("MiniCarCabin", s), [&] { return RoundedBox(cabin, 0.35f, 2); });
    Draw(go, "ModelBody", body, paintJob, {c.x, lowerY, c.z});
    Draw(go, "ModelCabin", top, paintJob, {c.x, cabinY, c.z + 0.2f});
    const auto glass = SharedMesh(SizeKey("MiniCarGlass", s), [&] {
        // Larger than the cabin in both x and z, so the glass shows on all four sides.
        return RoundedBox({cabin.x + 0.06f, cabin.y * 0.55f, cabin.z + 0.06f}, 0.18f, 1);
    });
    Draw(go, "ModelWindows", glass, Mat(paint::kGlass), {c.x, cabinY + 0.05f, c.z + 0.2f});
    const Wheels w = FourWheels("MiniCar", wheel, 0.5f, s.x / 2 - 0.15f, c.z - s.z / 2 + 0.95f, c.z + s.z / 2 - 0.95f);
    // The wheel mesh assumes ground at y = 0, so it is shifted to the bottom of the box.
    Draw(go, "ModelTyres", w.tyres, Mat(paint::kTyre), {0, floorY, 0});
    Draw(go, "ModelHubs", w.hubs, Mat(paint::kWhite), {0, floorY, 0});
    // Headlamps and bumpers on the front, towards the oncoming runner.
    const auto lamps = SharedMesh(SizeKey("MiniCarLamps", s), [&] {
        const auto lamp = Sphere(0.22f, 10, 6);
        // Spheres flattened to half their depth and centred on the front face, so half of each
        // lamp stands out.
        return Merge({{lamp, At({-(s.x / 2 - 0.55f), 0, 0}, {}, {1, 0.8f, 0.5f})},
                      {lamp, At({s.x / 2 - 0.55f, 0, 0}, {}, {1, 0.8f, 0.5f})}});
    });
    Draw(go, "ModelLamps", lamps, Mat(paint::kLamp), {c.x, lowerY + 0.15f, c.z - s.z / 2});
    const auto bumpers = SharedMesh(SizeKey("MiniCarBumpers", s), [&] {
        const auto bumper = RoundedBox({s.x + 0.1f, 0.32f, 0.34f}, 0.12f, 1);
        // Centred on the two end faces, so each bumper reaches 0.17 beyond the body.
        return Merge({{bumper, At({0, 0, -s.z / 2})}, {bumper, At({0, 0, s.z / 2})}});
    });
    Draw(go, "ModelBumpers", bumpers, Mat(paint::kWhite), {c.x, lowerY - lower.y / 2 + 0.2f, c.z});
}

}  // namespace gulliver::art
