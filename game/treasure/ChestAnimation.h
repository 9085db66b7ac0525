#pragma once
// The treasure chest of a hunt cell, drawn from the road's own chest model in one of four skins
// ("chests", "chests2", "chests3", "chests4": wood and gold, steel and silver, royal purple and
// gold, night and diamond) with two animations: "ready4open", the shut chest hopping gently, and
// "open", the lid swinging up over the shining treasure.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace gulliver {

class ChestAnimation final : public engine::Component {
public:
    static constexpr const char* kReady = "ready4open";
    static constexpr const char* kOpen = "open";
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kHopSeconds = 1.2f;

    engine::Ref<engine::GameObject> model;  // the chest model, kept inactive: only pictured
    engine::Ref<engine::Image> image;       // shows the frames; hops with the shut chest
    std::string skin = "chests";
    std::string startingAnimation = kReady;
    bool startingLoop = true;

    // Starts the starting animation from its first frame, in the skin.
    void Initialize();
    void Update() override;

    const std::string& animation() const { return playing_; }
    int look() const;  // 1 to 4 from the skin; 1 for an unknown one
    // The lid's opening, 0 shut ... 1 open, of the frame shown.
    float lidOpen() const;

private:
    void Show();

    std::string playing_;
    bool loop_ = true;
    float time_ = 0;
    int frame_ = -1;
};

// The chest of look 1 to 4 with its lid opened that far (0 ... 1), as a picture.
engine::SpritePtr ChestPicture(const engine::GameObject& model, int look, float lidOpen);
inline constexpr int kChestOpenFrames = 10;

}  // namespace gulliver
