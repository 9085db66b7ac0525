#pragma once
// The scene-editor numbers of the characters and obstacles. Their one source is
// assets/tuning_characters.json, reached through Tuning ("characters.<group>.<name>"): every
// field is read from it, and a value missing there is an error, never a default here.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace gulliver {

struct CharacterTuning {
    // Size model: size = clamp(slider value / scaleValue, 0.1, 10) * 1.3.
    float scaleValue = 0;

    // Player. Forward speed per physics step: (offsetSpeed + speed * size) * 0.02 units/s.
    float playerStartSize = 0;
    float playerSpeed = 0;
    float playerOffsetSpeed = 0;
    float playerSpeedAnimValue = 0;
    float playerJumpingPower = 0;  // impulse; the body's mass is playerMass
    float playerSmoothStep = 0;
    float playerMass = 0;
    float capsuleRadius = 0;  // at size 1; feet at the object's origin
    float capsuleHeight = 0;
    int bodyColorCount = 0;
    int headCount = 0;

    // Bot racer.
    float botStartSize = 0;
    float botSpeed = 0;
    float botOffsetSpeed = 0;
    float botSpeedAnimValue = 0;
    float botJumpingPower = 0;
    float botSmoothStep = 0;
    float botMass = 0;

    // A holding zone: a trigger over the lane and a crowd standing just past it.
    int smallBotCount = 0;
    float smallBotSize = 0;
    float smallBotMass = 0;  // light: a force of a few units makes them lunge
    glm::vec3 botHolderZone{};  // trigger size; it runs forward from the zone's z

    // Obstacles; each runs forward from the z it is placed at.
    int wallColumns = 0;
    int wallRows = 0;
    glm::vec3 wallPiece{};
    float wallPieceMass = 0;
    glm::vec3 bigCarBody{};  // width, height, length behind the ramp
    float bigCarRampLength = 0;  // the front ("FrontCar") slopes up over this
    float bigCarMass = 0;
    // Kept in its lane and upright; free to rise, so the push's upward part lifts it.
    std::vector<std::string> bigCarPushConstraints;
    glm::vec3 miniCar{};
    float miniCarMass = 0;
    float waterWidth = 0;
    float waterLength = 0;
    float waterDepth = 0;  // height of the trigger volume over the floor

    // A runner this far below the road (its top is at y = 0) has fallen off for good; one this far
    // beyond the road's ends, beside it or above it has been thrown out of the world.
    float fallDepth = 0;
    float fallOutside = 0;
};

// Reads every value from the characters' tuning file; a missing file, malformed text or a
// missing or mistyped value throws TuningError naming the file and the value.
CharacterTuning LoadCharacterTuning();

// The slider value that gives a size under the size model (not clamped to the slider).
float SliderValueForSize(const CharacterTuning& t, float size);

}  // namespace gulliver
