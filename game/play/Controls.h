#pragma once
// The input map of assets/input.json: which key or pad control does which action, handed to the
// engine (engine::Input::SetMap), and the rows of the settings' Controls card. A control is
// "key:" and SDL's key name or "pad:" and SDL's game-controller name; a malformed map throws
// TuningError naming input.json and the entry.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace gulliver {

// The play screen's own actions (the focus's and the back's are the engine's).
namespace actions {
inline constexpr std::string_view kShrink = "shrink";
inline constexpr std::string_view kGrow = "grow";
inline constexpr std::string_view kSmallest = "smallest";
inline constexpr std::string_view kLargest = "largest";
inline constexpr std::string_view kSizeSteps = "sizeSteps";  // the k-th control: the k-th of nine sizes along the slider
inline constexpr std::string_view kSizeStick = "sizeStick";
inline constexpr std::string_view kGrowTrigger = "growTrigger";
inline constexpr std::string_view kShrinkTrigger = "shrinkTrigger";
inline constexpr std::string_view kPause = "pause";
}  // namespace actions

engine::InputMap LoadInputMap();
// Loads the map and hands it to the engine (each scene's build does, so a test's text applies).
void ApplyInputMap();

struct ControlsRow {
    std::string label;
    std::string controls;  // "Left, A / Right, D / Pad left stick" (a row of "pairs"), else "Tab, Up, Pad D-pad"
};
std::vector<ControlsRow> ControlsCard();
// "key:Left" -> "Left", "pad:a" -> "Pad A", "pad:leftx" -> "Pad left stick".
std::string ControlLabel(std::string_view control);

}  // namespace gulliver
