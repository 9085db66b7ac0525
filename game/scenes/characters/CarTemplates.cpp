#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/art/Dress.h"
#include "game/characters/CarController.h"
#include "game/characters/MiniCar.h"
#include "game/data/Tuning.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/characters/CharacterTemplateFamilies.h"
#include "game/util/Tags.h"

namespace gulliver {

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;

RigidbodyConstraints ConstraintsByName(const std::vector<std::string>& names) {
    static const std::pair<const char*, RigidbodyConstraints> kNames[] = {
        {"None", RigidbodyConstraints::None},
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
    };
    RigidbodyConstraints c = RigidbodyConstraints::None;
    for (const auto& n : names) {
        bool known = false;
        for (const auto& [name, flag] : kNames)
            if (n == name) {
                c = c | flag;
                known = true;
            }
        if (!known)
            throw TuningError("tuning: tuning_characters.json: \"bigCar.pushConstraints\" has an unknown "
                              "constraint \"" + n + "\"");
    }
    return c;
}

}  // namespace

void MakeCarTemplates(CharacterTemplates& out, const CharacterTuning& t) {
    const glm::quat none = engine::Euler(0, 0, 0);
    // The front is a ramp up to the roof: a character of 7 or less runs up it, a bigger one
    // shoves the car (the car's own push, and the runners' car rule on "FrontCar").
    const RigidbodyConstraints pushed = ConstraintsByName(t.bigCarPushConstraints);
    out.laid[ObstacleKind::BigCar] = kit::Make("BigCar", {0, 0, 0}, none, [t, pushed](GameObject& root) {
        const glm::vec3 b = t.bigCarBody;
        const float ramp = t.bigCarRampLength;
        auto* rb = kit::AddBody(root, t.bigCarMass, true, RigidbodyConstraints::None);
        GameObject& bodyPart = kit::Child(root, "Car", tags::Car);
        kit::AddBox(bodyPart, {0, b.y / 2, ramp + b.z / 2}, {b.x, b.y, b.z});
        GameObject& front = kit::Child(root, "FrontCar", tags::FrontCar);
        const float slope = std::sqrt(ramp * ramp + b.y * b.y);
        front.transform().localPosition({0, b.y / 2, ramp / 2});
        front.transform().localRotation(engine::Euler(-glm::degrees(std::atan2(b.y, ramp)), 0, 0));
        kit::AddBox(front, {0, -0.15f, 0}, {b.x, 0.3f, slope});
        // On the front alone: running onto the roof or into the side does not push the car.
        auto* car = front.AddComponent<CarController>();
        car->carRigid = rb;
        car->rg = pushed;
        GameObject& upper = kit::Child(root, "UpperCar", tags::UpperCar);
        // Its top is just above the body's, so a character on the roof touches it alone.
        kit::AddBox(upper, {0, b.y - 0.13f, ramp + b.z / 2}, {b.x, 0.3f, b.z});
        art::DressBigCar(root);
    });

    out.laid[ObstacleKind::MiniCar] = kit::Make("MiniCar", {0, 0, 0}, none, [t](GameObject& root) {
        root.tag(tags::Car);
        auto* m = root.AddComponent<MiniCar>();
        m->rg = kit::AddBody(root, t.miniCarMass, true, RigidbodyConstraints::None);
        kit::AddBox(root, {0, t.miniCar.y / 2, t.miniCar.z / 2}, t.miniCar);
        art::DressMiniCar(root);
    });
}

}  // namespace gulliver
