#pragma once
// Dresses the loading scene's large preview of the player's character in the skin worn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/data/Session.h"

namespace engine {
class MeshRenderer;
}

namespace gulliver {

class MenuGameManager final : public engine::Component {
public:
    static inline engine::Ref<MenuGameManager>& instance = Session::Current().menuGameManager;  // the registered one

    std::vector<engine::Ref<engine::GameObject>> listHead;  // head accessories, in head ID order
    std::vector<engine::MaterialPtr> listSkinBody;          // body colours, in colour ID order
    engine::Ref<engine::MeshRenderer> bigMesh;              // the preview's body

    void Awake() override;
    void OnDestroy() override;
    // The body colour and the head accessory of the live record.
    void SetBigMesh();
};

}  // namespace gulliver
