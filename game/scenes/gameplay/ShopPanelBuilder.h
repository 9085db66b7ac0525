#pragma once
// The shop's view: the panel under the canvas from layout.shopPanel, its cell template, the
// preview figure and the items on sale from assets/shop.json. Hidden until the home display opens it.
namespace engine {
class Transform;
}

namespace gulliver {

struct CharacterTuning;
class BackButton;
class ShopPanel;

ShopPanel* BuildShopPanel(engine::Transform* root, const CharacterTuning& ct);
// The system back button leaves the shop first while it is open.
void CloseOnBack(BackButton& back, ShopPanel& shop);

}  // namespace gulliver
