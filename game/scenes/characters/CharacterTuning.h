#pragma once
// The scene-editor numbers of the characters and obstacles, read from
// assets/tuning_characters.json (defaults below are the shipped values).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gulliver {

struct CharacterTuning {
    // Size slider: size = clamp(value / scaleValue, 0.1, 10) * 1.3.
    float scaleValue = 1.0f;
    float sliderMin = 0.5f;
    float sliderMax = 9.0f;
    float sliderStart = 2.0f;  // the value that gives the start size

    // Player.
    float playerStartSize = 2.6f;
    float playerSpeed = 30.f;        // per unit of size, times the physics step
    float playerOffsetSpeed = 300.f; // independent of size, times the physics step
    float playerSpeedAnimValue = 2.f;
    float playerJumpingPower = 15.f;
    float playerSmoothStep = 3.f;
    float playerMass = 1.f;
    float capsuleRadius = 0.5f;  // at size 1
    float capsuleHeight = 2.0f;
    int bodyColorCount = 8;
    int headCount = 6;

    // Bot racer.
    float botStartSize = 2.6f;
    float botSpeed = 30.f;
    float botOffsetSpeed = 300.f;
    float botSpeedAnimValue = 2.f;
    float botJumpingPower = 15.f;
    float botSmoothStep = 3.f;
    float botMass = 1.f;

    // Small bots of a holding zone.
    int smallBotCount = 6;
    float smallBotSize = 1.2f;
    float smallBotMass = 0.5f;
    float botHolderLength = 14.f;  // the zone's trigger along the road

    // Obstacles.
    int wallColumns = 5;
    int wallRows = 4;
    float wallPieceSize = 1.0f;
    float wallPieceMass = 0.3f;
    float bigCarLength = 5.f;
    float bigCarMass = 5.f;
    std::vector<std::string> bigCarPushConstraints{"FreezePositionX", "FreezeRotation"};
    float miniCarLength = 2.4f;
    float miniCarMass = 1.f;
    float waterLength = 30.f;    // the section, along the road
    float waterWadeDepth = 1.0f; // how deep the first floor lies under the water's surface
};

CharacterTuning CharacterTuningFromJson(const nlohmann::json& j);  // unknown keys are errors
// Reads the file; a missing or malformed file throws std::runtime_error naming the file.
CharacterTuning LoadCharacterTuning(const std::string& path);

}  // namespace gulliver
