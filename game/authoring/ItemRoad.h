#pragma once
// A road cell of the authoring tool: pressed, it is marked with the chosen kind, or unmarked
// when it was marked whatever the kind chosen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace gulliver {

class JustButton;

class ItemRoad final : public engine::Component {
public:
    engine::Ref<JustButton> btn;
    engine::Ref<engine::Image> img;               // shows the kind placed on it
    std::vector<engine::SpritePtr> sprtObstacle;  // kind k at k - 1
    bool isChoose = false;                        // marked
    int id = 0;                                   // the kind on it; 0 unmarked

    void Start() override;

private:
    void SetStatus();
};

}  // namespace gulliver
