#include "game/scenes/Models.h"

namespace gulliver {

// Models come with the renderer's look of the road; until then objects are bare.
void DressModel(engine::GameObject&, std::string_view) {}

}  // namespace gulliver
