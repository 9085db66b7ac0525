#pragma once
// Scripted taps on the screens' buttons by path, for the scripted sessions and the tests.
//
// A path names a button by its object's name, optionally after the names of objects above it
// (not necessarily its parents) that tell buttons of the same name apart:
// "btnNoThank", "ProgressPanel/btnWatchAds". An element "NAME#k" matches only the k-th (from 0)
// of the objects of that name among their parent's children, in sibling order:
// "ItemShop#3/btnChose". Every scene object with a button whose name and ancestors match is a
// candidate, shown or not. Of the candidates, the ones shown and enabled count; one is pressed
// (a press and a release at its centre, through the UI's own pointer routing) unless something
// else lies over its centre; several are ambiguous.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace gulliver {

struct TapStep {
    std::string name;
    std::optional<int> index;  // "#k": the k-th of that name among its siblings
    bool operator==(const TapStep&) const = default;
};

// The path's steps; none, with the reason, for an empty path, an empty element or a bad "#k".
std::optional<std::vector<TapStep>> ParseTapPath(std::string_view path, std::string* error);

// Whether the object and the objects above it match the path (its last step names the object).
bool MatchesTapPath(const engine::GameObject& go, const std::vector<TapStep>& path);

// The buttons of the active and the lasting scene whose objects match, in scene order.
std::vector<engine::Button*> FindTapButtons(const std::vector<TapStep>& path);

enum class TapOutcome {
    Pressed,    // "tap PATH"
    Ignored,    // "tap ignored PATH": hidden, disabled, covered, or no button of that path
    Ambiguous,  // "tap ambiguous PATH": several shown and enabled
};

struct TapResult {
    TapOutcome outcome = TapOutcome::Ignored;
    std::string why;  // for an ignored or ambiguous tap: what the tap found
};

// Resolves the path in the current engine's scenes and presses its button when it may be.
// The run log hears "tap PATH", "tap ignored PATH" or "tap ambiguous PATH".
TapResult Tap(std::string_view path, const std::vector<TapStep>& steps);

}  // namespace gulliver
