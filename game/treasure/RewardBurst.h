#pragma once
// The hunt's reward burst: coins and stars flung out from the middle of the screen, falling and
// fading, drawn by the canvas over the hunt. Simulated on game time.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace gulliver {

class RewardBurst final : public engine::Component {
public:
    int count = 36;
    float lifetime = 1.4f;           // seconds
    float speed = 1400;              // reference units per second, at most
    float gravity = 2200;            // reference units per second squared, downwards
    std::vector<engine::SpritePtr> sprites;  // each piece picks one
    std::vector<glm::vec4> colors{glm::vec4(1.f)};

    void Play();  // restarts the burst
    void Update() override;
    bool isPlaying() const { return age_ < lifetime; }

private:
    struct Piece {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 velocity;
        float spin;
    };
    std::vector<Piece> pieces_;
    float age_ = 1e9f;
};

}  // namespace gulliver
