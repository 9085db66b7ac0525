#pragma once
// Templates and builders of the characters, the obstacles and the pickups with behaviour.
// The play scene builder places copies of the templates; the builders make the two runners.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/play/KindTemplates.h"
#include "game/characters/CharacterTuning.h"

namespace engine {
class Transform;
class Slider;
class VirtualCamera;
}  // namespace engine

namespace gulliver {

class PlayerController;
class BotController;

struct CharacterTemplates {
    // The kinds laid by z with behaviour: the wall (WallBreak: loose pieces and the blocking
    // shape, tag "Wall"), the big car (CarController: parts "FrontCar", "UpperCar", "Car"), the
    // mini car (MiniCar, tag "Car") and the bot holder (BotHolder with its crowd of small bots).
    KindTemplates laid;
    engine::TemplateRef key;        // KeyObj trigger
    engine::TemplateRef water;      // WaterController: trigger "Water" and two floor shapes
    engine::TemplateRef smallBot;   // one Bot (the holder's crowd is made of these)
    engine::TemplateRef deadParticle;  // a small bot's death puff
};
CharacterTemplates MakeCharacterTemplates(const CharacterTuning& t);

// The scene objects the player needs from the rest of the scene.
struct PlayerLinks {
    engine::Slider* slider = nullptr;            // its value-changed event drives ScalePlayer
    engine::VirtualCamera* virtualCam = nullptr; // the camera that follows the player
};

// The player character at position (a root object), tag "Player", with body, capsule,
// animator, splash effect and head accessories. Call inside the scene's BuildScope.
PlayerController* BuildPlayer(const CharacterTuning& t, const glm::vec3& position,
                              const PlayerLinks& links);
// The bot racer at position (its lane is x = -13), tag "Bot".
BotController* BuildBot(const CharacterTuning& t, const glm::vec3& position);

// The body colours a runner can wear, in colour ID order (the player's and the loading scene's preview).
std::vector<engine::MaterialPtr> MakeBodyColorMaterials(const CharacterTuning& t);

}  // namespace gulliver
