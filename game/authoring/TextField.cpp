#include "game/authoring/TextField.h"

#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/widgets/JustButton.h"

namespace gulliver {
namespace {

// Drops the last UTF-8 character.
void PopChar(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // not a continuation byte: the character's start
    }
}

}  // namespace

void TextField::SetValue(std::string v) {
    value = std::move(v);
    Show();
}

void TextField::Focus() {
    focused = this;
    Show();
}

void TextField::Blur() {
    if (focused == this) focused = nullptr;
    Show();
}

void TextField::Start() {
    if (JustButton* b = btn.get()) b->onClick.AddListener([this] { Focus(); });
    Show();
}

void TextField::Update() {
    if (!hasFocus()) return;
    bool changed = false;
    for (char c : engine::Input::text()) {
        // Control characters (a pasted line's end) have no place in one line.
        if (static_cast<unsigned char>(c) < 0x20 || value.size() >= maxBytes) continue;
        value += c;
        changed = true;
    }
    // A cut multi-byte character at the limit is not kept.
    if (changed && !value.empty() && (static_cast<unsigned char>(value.back()) & 0x80)) {
        size_t start = value.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(value[start]) & 0xC0) == 0x80) --start;
        const unsigned char lead = static_cast<unsigned char>(value[start]);
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (value.size() - start < need) value.resize(start);
    }
    for (const engine::KeyEvent& k : engine::Input::keys()) {
        if (k.key == engine::Key::Backspace) {
            PopChar(value);
            changed = true;
        } else if (k.key == engine::Key::Return) {
            Blur();
            if (onReturn) onReturn();
            return;
        }
    }
    // A press anywhere but the field lets it go (its own press comes as a click after this).
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::RectTransform* r = btn ? btn->rectTransform() : nullptr;
        if (!r || !r->ContainsScreenPoint(engine::Input::mousePosition())) {
            Blur();
            return;
        }
    }
    if (changed) Show();
}

void TextField::OnDestroy() {
    if (focused == this) focused = nullptr;
}

void TextField::Show() {
    if (!txtValue) return;
    if (value.empty() && !hasFocus()) {
        txtValue->text = placeholder;
        return;
    }
    std::string shown = value;
    if (shown.size() > shownChars) shown = "..." + shown.substr(shown.size() - shownChars);
    txtValue->text = shown + (hasFocus() ? "|" : "");
}

}  // namespace gulliver
