// Obstacles: brick walls whose bricks fly apart, striped barriers, spinners and the two pads.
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
using engine::meshes::Capsule;
using engine::meshes::Cylinder;
using engine::meshes::RoundedBox;
using engine::meshes::Sphere;

// Arrows pointing along +z, each a V of two bars meeting at its tip, `count` of them `gap`
// apart and centred on z = 0.
std::shared_ptr<engine::Mesh> Chevrons(int count, float gap, float arm, float width, float height) {
    // With two arrows the tips sit half a gap before and after the middle, and with three they sit
    // at -gap, 0 and +gap. The extra half arm times the cosine pushes each tip forward by half the
    // depth of its V, so the whole arrow is centred and not just its tip.
    std::vector<Piece> pieces;
    const auto bar = Box({width, height, arm});
    // The At call below turns the bars by the same 40 degrees, written there in degrees, so the
    // two must change together or the bars no longer lie along `back`.
    const float a = glm::radians(40.f);
    for (int k = 0; k < count; ++k) {
        const glm::vec3 tip{0, 0, gap * (static_cast<float>(k) - 0.5f * static_cast<float>(count - 1)) + 0.5f * arm * std::cos(a)};
        for (float side : {-1.f, 1.f}) {
            // A unit vector from the tip back along the arm, so multiplying it by a length gives a
            // true distance.
            const glm::vec3 back{side * std::sin(a), 0, -std::cos(a)};
            // Each bar starts half its width past the tip, so the two overlap into a point.
            pieces.push_back({bar, At(tip + back * (arm * 0.5f - width * 0.5f), {0, -side * 40.f, 0})});
        }
    }
    return Merge(pieces);
}

}  // namespace

// Fits one brick to its box collider, or to a 1.6 by 1.2 by 1 block when there is none. The brick
// is drawn slightly smaller than the box in width and height, 1.552 by 1.128 for the fallback,
// which leaves thin gaps between neighbours.
void DressWallPiece(GameObject& go) {
    const auto* box = BoxOf(go);
    const glm::vec3 size = (box ? box->size : glm::vec3(1.6f, 1.2f, 1.f)) * glm::vec3(0.97f, 0.94f, 1.f);
    const auto brick = SharedMesh(SizeKey("Brick", size), [&] { return Box(size); });
    // Neighbours differ in shade: the column and row from the piece's place in the wall.
    const glm::vec3 p = go.transform().localPosition();
    // The lower limit on the width keeps a flat box from dividing by zero. Adding 100 moves every
    // column by the same amount, so it changes which shade a column starts on but not the pattern.
    const int col = static_cast<int>(std::floor(p.x / std::max(size.x, 0.01f) + 100.f));
    const int row = static_cast<int>(std::floor(p.y / std::max(size.y, 0.01f)));
    static const Paint* const kShades[] = {&paint::kBrickA, &paint::kBrickB, &paint::kBrickC};
    // One column along moves one shade on and one row up moves two, so neighbours both ways
    // differ. Column 97 in row 2 gives 101, remainder 2, kBrickC; column 98 gives kBrickA. Adding
    // 3 before the second remainder keeps the index in 0 to 2 for pieces below zero, where C++
    // gives a negative remainder.
    const Paint& shade = *kShades[static_cast<size_t>(((col + 2 * row) % 3 + 3) % 3)];
    Draw(go, "ModelBrick", brick, Mat(shade), box ? box->center : glm::vec3(0));
}

void DressWall(GameObject& go) {
    // A low footing the bricks stand on; it stays when they fly.
    const auto* box = BoxOf(go);
    const glm::vec3 c = box ? box->center : glm::vec3(0, 3, 0.5f), s = box ? box->size : glm::vec3(8.1f, 6, 1.1f);
    // The footing sticks out 0.15 past the wall at each end and 0.2 at front and back.
    const glm::vec3 footing{s.x + 0.3f, 0.16f, s.z + 0.4f};
    const auto mesh = SharedMesh(SizeKey("WallFooting", footing), [&] { return Box(footing); });
    // Only x and z follow the collider. The height is half the footing's own, so its underside
    // rests at the object's y = 0 wherever the box is centred.
    Draw(go, "ModelFooting", mesh, Mat(paint::kBrickBase), {c.x, footing.y / 2, c.z});
}

// Dresses the child "Bar" and each child "Post" to their own colliders. Without a "Bar" the
// stripes go on the object itself at a default size, while a post without a box is left undressed.
void DressBarrier(GameObject& go) {
    GameObject* bar = ChildNamed(go, "Bar");
    GameObject& barAt = bar ? *bar : go;
    const auto* barBox = bar ? BoxOf(*bar) : nullptr;
    const glm::vec3 c = barBox ? barBox->center : glm::vec3(0, 7.5f, 0), s = barBox ? barBox->size : glm::vec3(9, 1, 0.6f);
    // Red and white stripes along the bar.
    const int stripes = std::max(1, static_cast<int>(std::round(s.x)));
    // The stripes are stretched or squeezed to fill the bar exactly: 8.4 long gives 8 stripes of
    // 1.05. The minimum of one stripe keeps this from dividing by zero on a very short bar.
    const float w = s.x / static_cast<float>(stripes);
    // Parity 0 takes the stripes at even places and parity 1 the odd ones, so each colour is a
    // single mesh. Nine stripes split into five red and four white.
    auto stripesOf = [&](int parity) {
        std::vector<Piece> pieces;
        const auto one = Box({w, s.y, s.z});
        for (int k = parity; k < stripes; k += 2)
            pieces.push_back({one, At({-s.x / 2 + w * (static_cast<float>(k) + 0.5f), 0, 0})});
        return Merge(pieces);
    };
    Draw(barAt, "ModelBarRed", SharedMesh(SizeKey("BarRed", s), [&] { return stripesOf(0); }), Mat(paint::kBarrierRed), c);
    Draw(barAt, "ModelBarWhite", SharedMesh(SizeKey("BarWhite", s), [&] { return stripesOf(1); }), Mat(paint::kWhite), c);

    // The new parts hang under each post, not under `go`, so the list being walked does not
    // change.
    for (engine::Transform* t : go.transform().children()) {
        GameObject& post = t->gameObject();
        const auto* box = post.name() == "Post" ? BoxOf(post) : nullptr;
        if (!box) continue;
        const glm::vec3 ps = box->size;
        const auto pole = SharedMesh(SizeKey("BarrierPole", ps), [&] { return Cylinder(ps.x / 2, ps.y, 12); });
        // A ball on the top end and a wide foot at the bottom, raised by half its 0.25 height so
        // that it ends level with the pole.
        const auto ends = SharedMesh(SizeKey("BarrierPoleEnds", ps), [&] {
            return Merge({{Sphere(ps.x * 0.7f, 12, 8), At({0, ps.y / 2, 0})},
                          {Cylinder(ps.x * 0.8f, 0.25f, 12), At({0, -ps.y / 2 + 0.125f, 0})}});
        });
        Draw(post, "ModelPole", pole, Mat(paint::kWhite), box->center);
        Draw(post, "ModelPoleEnds", ends, Mat(paint::kBarrierRed), box->center);
    }
}

namespace {

// Takes arm sizes from the "Arm" children of "Arms" when they have boxes. `arms` matters only when
// none is found, and then it picks both the number and the layout of the default arms.
void Spinner(GameObject& go, int arms) {
    constexpr float kThick = 0.6f;
    if (GameObject* post = ChildNamed(go, "Post"))
        if (const auto* box = BoxOf(*post)) {
            const glm::vec3 s = box->size;
            const auto pole = SharedMesh(SizeKey("SpinnerPole", s), [&] { return Cylinder(s.x / 2, s.y, 12); });
            const auto base = SharedMesh(SizeKey("SpinnerBase", s), [&] { return Cylinder(s.x * 1.2f, 0.16f, 16); });
            Draw(*post, "ModelPole", pole, Mat(paint::kWhite), box->center);
            // Half the pole's height less half the base's 0.16 brings the two undersides level.
            Draw(*post, "ModelPoleBase", base, Mat(paint::kSpinner), box->center - glm::vec3(0, s.y / 2 - 0.08f, 0));
        }
    GameObject* hub = ChildNamed(go, "Arms");
    // Hub and arms go under "Arms" if it exists, so they follow its turning while the post stays
    // still.
    GameObject& at = hub ? *hub : go;
    const auto cap = SharedMesh("SpinnerHub", [] { return Cylinder(0.55f, 0.8f, 16); });
    Draw(at, "ModelHub", cap, Mat(paint::kWhite));

    auto arm = [&](GameObject& holder, const glm::vec3& center, const glm::vec3& size) {
        // Half the smaller side, so the round bar is no thicker than the box either way.
        const float len = size.x, r = std::min(size.y, size.z) / 2;
        const bool through = std::abs(center.x) < 1e-3f;  // one bar across the hub: tips on both ends
        // The tips mesh differs between a bar through the hub and an arm on one side of it, so
        // that choice is part of the key. Without it, two arms of equal size could share the wrong
        // tips.
        const glm::vec3 key{len, r, through ? 1.f : 0.f};
        const auto bar = SharedMesh(SizeKey("SpinnerArm", key), [&] { return Capsule(r, len, 12, 3); });
        const auto tips = SharedMesh(SizeKey("SpinnerTips", key), [&] {
            const auto ball = Sphere(r * 1.35f, 12, 8);
            if (through) return Merge({{ball, At({-len / 2, 0, 0})}, {ball, At({len / 2, 0, 0})}});
            return Merge({{ball, At({len / 2, 0, 0})}});
        });
        // The capsule is built along y and laid along x here. The tips are already placed along x
        // and need no turn.
        Draw(holder, "ModelArm", bar, Mat(paint::kSpinner), center, engine::Euler(0, 0, 90));
        Draw(holder, "ModelArmTips", tips, Mat(paint::kWhite), center);
    };
    bool any = false;
    for (engine::Transform* t : at.transform().children()) {
        GameObject& a = t->gameObject();
        const auto* box = a.name() == "Arm" ? BoxOf(a) : nullptr;
        if (!box) continue;
        any = true;
        arm(a, box->center, box->size);
    }
    if (!any) {
        // A bare object: the arms of the shipped spinners.
        const float len = arms == 1 ? 8.f : 4.f;
        // Three arms stand at 0, 120 and 240 degrees, each reaching from the hub out to 4. A
        // single arm is 8 long and centred, so it spans -4 to 4 and gets a tip on both ends.
        for (int k = 0; k < arms; ++k) {
            GameObject& a = Node(at, "ModelArmPivot", {}, engine::Euler(0, 120.f * static_cast<float>(k), 0));
            arm(a, arms == 1 ? glm::vec3(0) : glm::vec3(len / 2, 0, 0), {len, kThick, kThick});
        }
    }
}

}  // namespace

void DressCircleSpinner(GameObject& go) { Spinner(go, 1); }
void DressTripleSpinner(GameObject& go) { Spinner(go, 3); }

void DressJumpZone(GameObject& go) {
    const auto* box = BoxOf(go);
    const glm::vec3 c = box ? box->center : glm::vec3(0, 0.5f, 1.5f), s = box ? box->size : glm::vec3(6, 1, 3);
    // The pad lies on the road, which is this far below the zone's own height.
    const float road = -go.transform().localPosition().y;
    const glm::vec3 padSize{s.x - 0.4f, 0.3f, s.z - 0.2f};
    const auto pad = SharedMesh(SizeKey("JumpPad", padSize), [&] { return RoundedBox(padSize, 0.12f, 2); });
    // The pad is 0.3 thick and centred 0.05 above the road, so 0.1 is sunk and 0.2 shows.
    Draw(go, "ModelPad", pad, Mat(paint::kJumpPad), {c.x, road + 0.05f, c.z});
    const auto arrows = SharedMesh(SizeKey("JumpArrows", padSize), [&] {
        return Chevrons(2, padSize.z * 0.4f, std::min(1.6f, padSize.x * 0.28f), 0.28f, 0.04f);
    });
    // Centred on the pad's top face, so half of the arrows' 0.04 thickness stands clear of it.
    Draw(go, "ModelPadArrows", arrows, Mat(paint::kWhite), {c.x, road + 0.05f + padSize.y / 2, c.z});
}

void DressSpeedBoost(GameObject& go) {
    const auto* box = BoxOf(go);
    const glm::vec3 c = box ? box->center : glm::vec3(0, 1.5f, 0), s = box ? box->size : glm::vec3(6, 3, 2);
    const float road = -go.transform().localPosition().y;
    // The pad runs 0.5 past the zone at both ends, but is 0.2 narrower on each side.
    const glm::vec3 padSize{s.x - 0.4f, 0.12f, s.z + 1.f};
    const auto pad = SharedMesh(SizeKey("BoostPad", padSize), [&] { return RoundedBox(padSize, 0.05f, 1); });
    Draw(go, "ModelPad", pad, Mat(paint::kBoostPad), {c.x, road + padSize.y / 2, c.z});
    const auto arrows = SharedMesh(SizeKey("BoostArrows", padSize), [&] {
        return Chevrons(3, padSize.z * 0.3f, std::min(1.6f, padSize.x * 0.28f), 0.3f, 0.03f);
    });
    // The lift of 0.015 is half the arrows' thickness, so they rest on the pad's top.
    Draw(go, "ModelPadArrows", arrows, Mat(paint::kBoostArrow), {c.x, road + padSize.y + 0.015f, c.z});
}

}  // namespace gulliver::art
