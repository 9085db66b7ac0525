#pragma once
// The scene-editor numbers of the characters and obstacles: assets/tuning_characters.json,
// reached through Tuning ("characters.<group>.<name>"). The defaults are the shipped values.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace gulliver {

struct CharacterTuning {
    // Size model: size = clamp(slider value / scaleValue, 0.1, 10) * 1.3.
    float scaleValue = 1.0f;

    // Player. Forward speed per physics step: (offsetSpeed + speed * size) * 0.02 units/s.
    float playerStartSize = 2.6f;
    float playerSpeed = 30.f;
    float playerOffsetSpeed = 300.f;
    float playerSpeedAnimValue = 2.f;
    float playerJumpingPower = 14.f;  // impulse; the body's mass is playerMass
    float playerSmoothStep = 4.f;
    float playerMass = 1.f;
    float capsuleRadius = 0.5f;  // at size 1; feet at the object's origin
    float capsuleHeight = 2.0f;
    int bodyColorCount = 8;
    int headCount = 6;

    // Bot racer.
    float botStartSize = 2.6f;
    float botSpeed = 26.f;
    float botOffsetSpeed = 300.f;
    float botSpeedAnimValue = 2.f;
    float botJumpingPower = 14.f;
    float botSmoothStep = 4.f;
    float botMass = 1.f;

    // A holding zone: a trigger over the lane and a crowd standing just past it.
    int smallBotCount = 6;
    float smallBotSize = 1.2f;
    float smallBotMass = 0.05f;  // light: a force of a few units makes them lunge
    glm::vec3 botHolderZone{8, 6, 10};  // trigger size; it runs forward from the zone's z

    // Obstacles; each runs forward from the z it is placed at.
    int wallColumns = 5;
    int wallRows = 5;
    glm::vec3 wallPiece{1.6f, 1.2f, 1.0f};
    float wallPieceMass = 0.3f;
    glm::vec3 bigCarBody{3.4f, 5.f, 8.f};  // width, height, length behind the ramp
    float bigCarRampLength = 6.f;          // the front ("FrontCar") slopes up over this
    float bigCarMass = 5.f;
    // Kept in its lane and upright; free to rise, so the push's upward part lifts it.
    std::vector<std::string> bigCarPushConstraints{"FreezePositionX", "FreezeRotation"};
    glm::vec3 miniCar{3.2f, 3.2f, 4.5f};
    float miniCarMass = 1.f;
    float waterWidth = 8.f;
    float waterLength = 30.f;
    float waterDepth = 1.5f;  // height of the trigger volume over the floor

    // A runner this far below the road (its top is at y = 0) has fallen off for good.
    float fallDepth = 10.f;
};

// Reads every value from the characters' tuning file; a missing file, malformed text or a
// missing or mistyped value throws TuningError naming the file and the value.
CharacterTuning LoadCharacterTuning();

}  // namespace gulliver
