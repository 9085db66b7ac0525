#include "game/play/RoadColor.h"

#include "engine/render/MeshRenderer.h"
#include "game/data/DataUseInGame.h"

namespace gulliver {

void RoadColor::Start() {
    const int material = DataUseInGame::gameData.material;
    // The theme is drawn before any road piece starts; 0 would mean the build never ran.
    if (!mesh || material < 1 || material > 3) return;
    mesh->material = mat[static_cast<size_t>(material - 1)];
}

}  // namespace gulliver
