#pragma once
// A road piece's colour: one road material per theme, chosen by the level's theme.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
struct Material;
}  // namespace engine

namespace gulliver {

class RoadColor final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> mesh;                 // the piece's mesh renderer
    std::array<std::shared_ptr<engine::Material>, 3> mat;  // one road material per theme

    void Start() override;
};

}  // namespace gulliver
