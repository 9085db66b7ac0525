#pragma once
// The level drawn from above as the builder will lay it: the road's tiles and sections, every
// piece over the stretch it takes, the coins, the chest and the key's reach, the bot's lane in a
// race; the run goes up the screen, `rows` rows of three units from the one asked for.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/authoring/LevelDesign.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace gulliver {

class RoadMapView final : public engine::Component {
public:
    static constexpr float kRowLength = 3;  // units of the run a row of the map stands for
    static float RowZ(int row) { return kRoadStart + kRowLength * static_cast<float>(row); }

    engine::Ref<engine::RectTransform> area;  // drawn into
    int rows = 40;
    float xFrom = -19.5f, xTo = 7;  // the world's x across the area
    int labelSize = 19;
    glm::vec4 labelColor{0.08f, 0.09f, 0.14f, 1};
    int zLabelSize = 18;
    glm::vec4 zLabelColor{0.62f, 0.66f, 0.76f, 1};

    void Draw(const LevelDesign& d, int firstRow);

    // What was drawn last, for the tests: the boxes' and the labels' counts shown.
    size_t boxesShown() const { return usedBoxes_; }
    std::vector<std::string> labelsShown() const;

private:
    engine::Image* Box(float z0, float z1, float x0, float x1, const glm::vec4& color, float minHeight = 0);
    void Label(float z, float x, const std::string& text, const glm::vec4& color, int size);
    glm::vec2 At(float z, float x) const;  // canvas units from the area's lower left corner
    engine::Transform& Layer(bool labels);

    std::vector<engine::Image*> boxes_;
    std::vector<engine::Text*> labels_;
    size_t usedBoxes_ = 0, usedLabels_ = 0;
    float zBottom_ = 0, zTop_ = 0;
    engine::Transform* layer_ = nullptr;
    engine::Transform* labelLayer_ = nullptr;
};

}  // namespace gulliver
