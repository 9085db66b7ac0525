#pragma once
// The win panel over a dimmed screen: the coins and the level won, the item-progress card with
// its more-percent button, the multiplier dial with its seven labels and swinging arrow, the
// watch-ad and no-thanks buttons, and the completed colour's offer with claim and no claim.
// Layout: the "ProgressPanel" section of assets/layout.json. And the claim popup nothing opens
// yet ("PopupClaim").
namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace gulliver {

class PopupClaim;
class ProgressPanel;
struct CharacterTuning;

// The panel's controller with its widgets in place, hidden.
ProgressPanel* BuildWinPanel(engine::Transform* root, engine::Canvas* canvas, const CharacterTuning& ct);
PopupClaim* BuildPopupClaim(engine::Transform* root);

}  // namespace gulliver
