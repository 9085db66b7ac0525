#pragma once
// The treasure hunt's view: the screen under the canvas from layout.TreasureHunt, its nine
// chests on the road's chest model, the result panel, the no-keys popup and the reward burst.
// Hidden until the home display opens it.
namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace gulliver {

struct CharacterTuning;
class BackButton;
class ShopPanel;
class TreasureHunt;

// shop: where the body colours' pictures come from (may be null: no pictures).
TreasureHunt* BuildTreasureHunt(engine::Transform* root, engine::Canvas* canvas, const CharacterTuning& ct,
                                ShopPanel* shop);
// The system back button closes the no-keys popup, or leaves between hunts, while the hunt shows.
void CloseOnBack(BackButton& back, TreasureHunt& hunt);

}  // namespace gulliver
