#pragma once
// A level button of the authoring tool: pressed, it makes its level the tool's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class ItemRoad;
class JustButton;

class ItemLevel final : public engine::Component {
public:
    int idLevel = 0;                 // its level number
    std::vector<ItemRoad*> listRoad;  // the cells of that level
    engine::Ref<JustButton> btnLevel;

    void SetInfoLevel(int index);
    void Start() override;

private:
    void SetLevel();
};

}  // namespace gulliver
