#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/art/Dress.h"
#include "game/characters/WallBreak.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/characters/CharacterTemplateFamilies.h"
#include "game/util/Tags.h"

namespace gulliver {

using engine::GameObject;

// Pieces stand inside the blocking shape, whose face is a little proud of them, so a character
// meets the wall ("Wall") and not the pieces ("Box") until it breaks.
engine::TemplateRef MakeWallTemplate(const CharacterTuning& t) {
    return kit::Make("Wall", {0, 0, 0}, engine::Euler(0, 0, 0), [t](GameObject& root) {
        root.tag(tags::Wall);
        const glm::vec3 piece = t.wallPiece;
        const glm::vec3 whole{piece.x * t.wallColumns, piece.y * t.wallRows, piece.z};
        auto* w = root.AddComponent<WallBreak>();
        w->box = kit::AddBox(root, {0, whole.y / 2, whole.z / 2}, whole + glm::vec3(0.1f, 0, 0.1f));
        for (int r = 0; r < t.wallRows; ++r)
            for (int c = 0; c < t.wallColumns; ++c) {
                GameObject& p = kit::Child(root, "WallPiece", tags::Box);
                p.transform().localPosition({(c + 0.5f) * piece.x - whole.x / 2, (r + 0.5f) * piece.y,
                                             whole.z / 2 + 0.05f});
                w->boxRigid.push_back(kit::AddBody(p, t.wallPieceMass, true, engine::RigidbodyConstraints::None));
                kit::AddBox(p, {0, 0, 0}, piece * 0.98f);
                art::DressWallPiece(p);
            }
        art::DressWall(root);
    });
}

}  // namespace gulliver
