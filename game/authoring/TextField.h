#pragma once
// A line of text the player types into: pressed, it takes the keyboard (typing, Ctrl+V pasting,
// Backspace, Return to let go); pressed elsewhere, it lets go. The screen reads `value`.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace gulliver {

class JustButton;

class TextField final : public engine::Component {
public:
    static inline TextField* focused = nullptr;  // the one typing goes to; none when null

    engine::Ref<JustButton> btn;        // the field's box: a press takes the keyboard
    engine::Ref<engine::Text> txtValue;
    std::string placeholder;            // shown while empty and not focused
    std::size_t maxBytes = 64;          // what is typed past this is dropped
    std::size_t shownChars = 24;        // a longer value shows its end
    std::function<void()> onReturn;

    std::string value;

    void SetValue(std::string v);  // shown at once
    void Focus();
    void Blur();
    bool hasFocus() const { return focused == this; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
};

}  // namespace gulliver
