#pragma once
// A popup whose screen comes in a later update (the shop, the settings, the treasure hunt, the
// cheat panel): its title and a line on what it will hold, and its one way out, which hides it
// and runs what leaving the real screen runs (back to the home display, time going again).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class JustButton;

class ComingSoonPanel final : public engine::Component {
public:
    engine::Ref<JustButton> btnClose;  // the way out ("btnClose" or "btnBack", as the real screen names it)
    std::function<void()> onClose;     // besides hiding the popup

    void Start() override;
    void Close();
};

}  // namespace gulliver
