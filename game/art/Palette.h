/*
 * Gives model code one set of named, compile-time colours, so that a shade is changed in one place
 * for every model using it. A model passes a paint to Mat and draws with the material it gets
 * back. Materials in this kit are shared by name, so a new paint needs a name of its own as well
 * as a colour. The constants are inline, which gives each a single address across the program; the
 * brick walls rely on pointers to them.
 */
#pragma once
// The colours of the road and everything on it: bright, saturated pastels on cream.
#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace gulliver::art {

// A plain aggregate: the constants fill it by position and may leave out `unlit`. A new field
// belongs at the end with a default, or the existing initialisers would shift.
struct Paint {
    // Held as a bare pointer, so the text must outlive the paint; string literals do.
    const char* name;
    glm::vec4 color;
    bool unlit = false;  // glows: ignores the light
};

// The shared material of a paint.
engine::MaterialPtr Mat(const Paint& p);

namespace paint {
inline constexpr Paint kCream{"ModelCream", {0.99f, 0.96f, 0.89f, 1}};
inline constexpr Paint kWhite{"ModelWhite", {1.f, 1.f, 1.f, 1}};
inline constexpr Paint kInk{"ModelInk", {0.13f, 0.13f, 0.18f, 1}};
inline constexpr Paint kShadow{"ModelShadow", {0.15f, 0.12f, 0.25f, 0.22f}};

inline constexpr Paint kBotRacer{"ModelBotRacer", {0.38f, 0.40f, 0.56f, 1}};
inline constexpr Paint kBotBand{"ModelBotBand", {1.f, 0.36f, 0.36f, 1}};
inline constexpr Paint kSmallBot{"ModelSmallBot", {0.58f, 0.52f, 0.80f, 1}};
inline constexpr Paint kSmallBotDark{"ModelSmallBotDark", {0.40f, 0.36f, 0.60f, 1}};

inline constexpr Paint kWood{"ModelWood", {0.90f, 0.66f, 0.44f, 1}};
inline constexpr Paint kWoodLight{"ModelWoodLight", {0.96f, 0.75f, 0.52f, 1}};
inline constexpr Paint kWoodDark{"ModelWoodDark", {0.72f, 0.49f, 0.33f, 1}};
inline constexpr Paint kRope{"ModelRope", {0.98f, 0.90f, 0.70f, 1}};

// The alpha of 0.72 lets the bed drawn beneath show through.
inline constexpr Paint kWater{"ModelWater", {0.40f, 0.80f, 1.f, 0.72f}};
inline constexpr Paint kWaterBed{"ModelWaterBed", {0.18f, 0.55f, 0.88f, 1}};
inline constexpr Paint kFoam{"ModelFoam", {1.f, 1.f, 1.f, 0.65f}, true};

// The three brick shades are used as a repeating set, so they need to stay close but distinct.
inline constexpr Paint kBrickA{"ModelBrickA", {1.f, 0.74f, 0.38f, 1}};
inline constexpr Paint kBrickB{"ModelBrickB", {1.f, 0.84f, 0.52f, 1}};
inline constexpr Paint kBrickC{"ModelBrickC", {0.98f, 0.64f, 0.34f, 1}};
inline constexpr Paint kBrickBase{"ModelBrickBase", {0.86f, 0.52f, 0.30f, 1}};

inline constexpr Paint kCarRed{"ModelCarRed", {1.f, 0.38f, 0.40f, 1}};
inline constexpr Paint kCarYellow{"ModelCarYellow", {1.f, 0.80f, 0.28f, 1}};
inline constexpr Paint kCarGreen{"ModelCarGreen", {0.36f, 0.84f, 0.55f, 1}};
inline constexpr Paint kCarPink{"ModelCarPink", {1.f, 0.52f, 0.75f, 1}};
inline constexpr Paint kBus{"ModelBus", {0.36f, 0.68f, 1.f, 1}};
inline constexpr Paint kRamp{"ModelRamp", {1.f, 0.80f, 0.30f, 1}};
inline constexpr Paint kGlass{"ModelGlass", {0.62f, 0.90f, 1.f, 1}};
inline constexpr Paint kTyre{"ModelTyre", {0.22f, 0.22f, 0.28f, 1}};
inline constexpr Paint kLamp{"ModelLamp", {1.f, 0.98f, 0.80f, 1}, true};

// Also colours the red kerbs of the curve, so a change here shows on the road too.
inline constexpr Paint kBarrierRed{"ModelBarrierRed", {1.f, 0.33f, 0.38f, 1}};
inline constexpr Paint kSpinner{"ModelSpinner", {1.f, 0.40f, 0.55f, 1}};
inline constexpr Paint kJumpPad{"ModelJumpPad", {0.36f, 0.88f, 0.50f, 1}};
inline constexpr Paint kBoostPad{"ModelBoostPad", {1.f, 0.55f, 0.22f, 1}};
inline constexpr Paint kBoostArrow{"ModelBoostArrow", {1.f, 0.95f, 0.45f, 1}, true};

inline constexpr Paint kGold{"ModelGold", {1.f, 0.80f, 0.24f, 1}};
inline constexpr Paint kGem{"ModelGem", {0.30f, 0.90f, 1.f, 1}};
inline constexpr Paint kChestWood{"ModelChestWood", {0.80f, 0.45f, 0.30f, 1}};
inline constexpr Paint kChestGlow{"ModelChestGlow", {1.f, 0.92f, 0.55f, 1}, true};

// The steps of a stair, bottom to top, and its landing.
inline constexpr Paint kStair[] = {
    {"ModelStair0", {1.f, 0.55f, 0.58f, 1}}, {"ModelStair1", {1.f, 0.72f, 0.46f, 1}},
    {"ModelStair2", {1.f, 0.90f, 0.48f, 1}}, {"ModelStair3", {0.58f, 0.90f, 0.56f, 1}},
    {"ModelStair4", {0.50f, 0.78f, 1.f, 1}},  {"ModelStair5", {0.72f, 0.60f, 1.f, 1}},
};
inline constexpr Paint kStairLanding{"ModelStairLanding", {0.84f, 0.76f, 1.f, 1}};
}  // namespace paint

}  // namespace gulliver::art
