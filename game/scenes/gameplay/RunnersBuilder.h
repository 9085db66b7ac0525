#pragma once
// The two runners of the play scene: the player on the size slider, and the bot racer.
namespace engine {
class Slider;
class VirtualCamera;
}  // namespace engine

namespace gulliver {

class BotController;
class PlayerController;
struct CharacterTuning;

struct Runners {
    PlayerController* player = nullptr;
    BotController* bot = nullptr;
};

// The player's listener on the slider is added here, before the play controller's.
Runners BuildRunners(const CharacterTuning& ct, engine::Slider* slider, engine::VirtualCamera* runCam);

}  // namespace gulliver
