#pragma once
// A small popup with a description and a claim button. Nothing in the game opens it yet; its
// claim closes it, so a popup opened one day can always be left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace gulliver {

class JustButton;

class PopupClaim final : public engine::Component {
public:
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<JustButton> btnClaim;

    void Start() override;
    void SetInfo(const std::string& desc);
};

}  // namespace gulliver
