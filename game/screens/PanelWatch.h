#pragma once
// Tells the run log when a panel is shown and hidden ("panel shown ProgressPanel"), so the
// simulator's report and the tests see the screens a session went through. The object's own
// name is the panel's name unless one is given.
#include <string>

#include "engine/core/Component.h"

namespace gulliver {

class PanelWatch final : public engine::Component {
public:
    std::string panelName;  // empty: the object's name

    void OnEnable() override;
    void OnDisable() override;

private:
    const std::string& Name() const;
};

}  // namespace gulliver
