#pragma once
// The pictures of the shop's items, drawn from the shop's preview figure (the runner's own model):
// a body colour as the whole runner in it, a head accessory on a plain head. Each is drawn once
// per process, the first time a cell shows it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/shop/ModelPicture.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace gulliver {
class ShopPanel;
}

namespace gulliver::shop {

inline constexpr int kItemPictureSize = 192;  // pixels a side

// Item `id` of kind 0 (body colour) or 1 (head accessory), `size` pixels a side.
engine::SpritePtr ItemPicture(const ShopPanel& shop, int kind, int id, int size = kItemPictureSize);

// How the runner is framed: from the front, a little from above and to its right.
PictureCamera RunnerCamera();

// The shop's preview: the figure as the shop dresses it, turning slowly, drawn into its image
// while the shop shows it: again after each degree of turn, and at once when it is dressed anew.
class ShopPreview final : public engine::Component {
public:
    engine::Ref<engine::GameObject> model;  // the preview figure (kept inactive: only pictured)
    engine::Ref<engine::Image> image;       // where it is shown
    float degreesPerSecond = 20;
    float angle = 20;                       // the turn now, degrees

    void Start() override;
    void LateUpdate() override;
    void Repaint();

private:
    std::uint64_t Dress() const;

    std::shared_ptr<engine::UiImage> pixels_;
    float paintedAngle_ = -1;     // the turn last drawn
    std::uint64_t paintedDress_ = 0;  // what the figure wore then
};

}  // namespace gulliver::shop
