#pragma once
// The Controls card, opened from the settings: which key or pad control does what (the input
// map of assets/input.json), and its close button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class JustButton;

class ControlsPanel final : public engine::Component {
public:
    engine::Ref<JustButton> btnClose;

    void Start() override;
    void Close();
    bool Back();  // the back button: closes the card when it is open
};

}  // namespace gulliver
