#pragma once
// The shop screen: body colours (tab 0) and head accessories (tab 1) in a grid of cells, the
// dressed preview character, the coin balance, coins for a rewarded ad, and the back button.
// Buying, ad unlocking and wearing happen in the cells; the panel refreshes the grid and equips.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/data/Session.h"
#include "game/shop/ItemInfo.h"

namespace engine {
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

class ItemShop;
class JustButton;

class ShopPanel final : public engine::Component {
public:
    static inline engine::Ref<ShopPanel>& Instance = Session::Current().shopPanel;
    static constexpr int kWatchAdReward = 250;  // coins for one rewarded ad

    engine::Ref<engine::MeshRenderer> characterMesh;     // body mesh of the preview character
    std::vector<engine::Ref<engine::MeshRenderer>> previewLimbs;  // its limbs and head, in the body's colour
    engine::Ref<JustButton> btnBack;                     // closes the shop
    engine::Ref<JustButton> btnWatchAds;                 // 250 coins for a rewarded ad
    engine::Ref<engine::Text> txtDiamond;                // shows userDiamond
    std::vector<engine::Ref<JustButton>> listButtonTab;  // 0 body colours, 1 head accessories
    engine::Ref<engine::GameObject> imgNoticeBody;       // notice marks on the two tabs
    engine::Ref<engine::GameObject> imgNoticeHead;
    std::vector<engine::Ref<ItemShop>> listItem;         // the pool of cells; the first is the template
    engine::Ref<engine::GameObject> itemParent;          // holds the cells, in order
    std::vector<ItemInfo> listInfoColor;                 // the colours on sale; the position is the colour ID
    std::vector<ItemInfo> listInfoHead;                  // the heads on sale; the position is the head ID
    std::vector<engine::MaterialPtr> listMaterialBody;   // preview body colours by colour ID
    std::vector<engine::Ref<engine::GameObject>> listHead;  // preview head accessories by head ID
    // The grid the cells stand in: columns, the first cell's place and the step to the next one.
    int gridColumns = 4;
    glm::vec2 gridOrigin{0.f}, gridStep{250.f, -260.f};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void SetInfo(int index);
    void SetUpItem(int index);
    void UpdateDiamond();
    void ChangeSelectedItem(int index, int id);
    bool CheckAvailable(bool inside);

    // The tab on show (0 or 1), for the cells' pictures and the tests.
    int openTab() const { return openTab_; }
    // True between the shop's opening and the end of its closing.
    bool isOpen() const;
    // The back button's action, also taken by the system back button.
    void Back_OnClick();

private:
    void WatchAd_OnClick();
    void ShopAdCallBack(bool complete);
    void BackShopPopup();
    ItemShop* TakeCell();
    void DressPreview();

    int openTab_ = 0;
    bool closing_ = false;
};

}  // namespace gulliver
