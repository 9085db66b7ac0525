/*
 * Runs the shop screen: its tabs, the grid of cells, the dressed preview, the coin count and the
 * way out. A tab press goes through SetInfo to SetUpItem, which refills the grid from that kind's
 * item list, dresses the preview and updates the notices. Cells call back into ChangeSelectedItem
 * or SetUpItem after a choice or purchase, so the grid is rebuilt from the game data each time and
 * not patched. Coins and the items worn live in DataUseInGame::gameData, shared with the cells.
 */
#include "game/shop/ShopPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/screens/Ads.h"
#include "game/screens/UIController.h"
#include "game/services/AdsController.h"
#include "game/shop/ItemPictures.h"
#include "game/shop/ItemShop.h"
#include "game/shop/Owned.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

// Something of the list can be bought now: a price, the coins for it, and not owned yet.
bool Affordable(const std::vector<ItemInfo>& list, int kind) {
    const int coins = DataUseInGame::gameData.userDiamond;
    return std::any_of(list.begin(), list.end(), [&](const ItemInfo& info) {
        return info.value > 0 && coins >= info.value && !IsOwned(kind, info.id);
    });
}

}  // namespace

void ShopPanel::Awake() {
    // A newer panel takes the place of an older one, whose whole object is destroyed.
    if (Instance && Instance.get() != this) engine::Destroy(&Instance->gameObject());
    Instance = this;
}

void ShopPanel::Start() {
    if (btnBack) btnBack->onClick.AddListener([this] { Back_OnClick(); });
    if (btnWatchAds) btnWatchAds->onClick.AddListener([this] { WatchAd_OnClick(); });
    // The position in listButtonTab is the item kind the tab opens, so an empty slot is skipped
    // without shifting the others.
    for (size_t i = 0; i < listButtonTab.size(); ++i)
        if (JustButton* tab = listButtonTab[i].get())
            tab->onClick.AddListener([this, i] { SetInfo(static_cast<int>(i)); });
}

void ShopPanel::OnEnable() {
    // Without this a reopened panel would still count as closing: isOpen would say false and Back
    // would do nothing.
    closing_ = false;
    UpdateDiamond();
}

// The ad button shows greyed and takes no press while no rewarded ad can come, as the win panel's;
// without an ad network it is not shown at all.
void ShopPanel::Update() {
    // Compared first, so that the object is switched only when the state really changes and not
    // every frame.
    if (btnWatchAds && btnWatchAds->gameObject().activeSelf() != ads::NetworkPresent())
        btnWatchAds->gameObject().SetActive(ads::NetworkPresent());
    const bool on = ads::RewardedAvailable();
    if (btnWatchAds && btnWatchAds->isEnable() != on) btnWatchAds->SetEnable(on);
}

// False from the moment Back is pressed, though the object stays active until BackShopPopup runs.
bool ShopPanel::isOpen() const { return gameObject().activeSelf() && !closing_; }

void ShopPanel::UpdateDiamond() {
    if (txtDiamond) txtDiamond->text = std::to_string(DataUseInGame::gameData.userDiamond);
}

void ShopPanel::SetInfo(int index) {
    UpdateDiamond();
    // The open tab's own button is disabled and the others are enabled.
    for (size_t i = 0; i < listButtonTab.size(); ++i)
        if (JustButton* tab = listButtonTab[i].get()) tab->SetEnable(static_cast<int>(i) != index);
    SetUpItem(index);
}

// Returns a hidden cell, or a new copy when none is free. The cell is still hidden when it was
// reused, so the caller must activate it before asking again or it would get the same one twice.
ItemShop* ShopPanel::TakeCell() {
    for (auto& c : listItem)
        if (c && !c->gameObject().activeSelf()) return c.get();
    // The first cell is the pattern for copies; without it the grid cannot grow, and SetUpItem
    // stops filling.
    if (listItem.empty() || !listItem.front()) return nullptr;
    engine::Transform* parent = itemParent ? &itemParent->transform() : nullptr;
    // A new copy of the first cell, rebuilt from its template.
    const engine::GameObject& first = listItem.front()->gameObject();
    engine::GameObject* copy = first.sourceTemplate() ? engine::Instantiate(first.sourceTemplate(), parent)
                                                      : engine::Instantiate(first, glm::vec3(0.f), glm::quat(1, 0, 0, 0), parent);
    auto* cell = copy->GetComponent<ItemShop>();
    // Copies join the pool and are reused by later fills.
    listItem.push_back(cell);
    return cell;
}

void ShopPanel::SetUpItem(int index) {
    openTab_ = index;
    // Hiding the cells is what frees them for TakeCell.
    for (auto& c : listItem)
        if (c) c->gameObject().SetActive(false);
    // An index that is neither kind has no list: the grid stays empty, but the preview and notices
    // are still updated.
    std::vector<ItemInfo>* list = index == ItemShop::kHead ? &listInfoHead : index == ItemShop::kColor ? &listInfoColor : nullptr;
    if (list)
        for (size_t i = 0; i < list->size(); ++i) {
            ItemShop* cell = TakeCell();
            if (!cell) break;
            // With 3 columns, item 7 lands in column 1 of row 2. Taking at least one column avoids
            // a division by zero.
            const int col = static_cast<int>(i) % std::max(gridColumns, 1);
            const int row = static_cast<int>(i) / std::max(gridColumns, 1);
            if (auto* r = cell->gameObject().GetComponent<engine::RectTransform>())
                r->anchoredPosition = gridOrigin + glm::vec2(gridStep.x * static_cast<float>(col), gridStep.y * static_cast<float>(row));
            cell->isNoEquipButton = false;
            // A reference, so that the picture made below is kept in the list and later fills find
            // it there.
            ItemInfo& info = (*list)[i];
            if (!info.imgIcon) info.imgIcon = shop::ItemPicture(*this, index, static_cast<int>(i));
            // Filled while a reused cell is still hidden, then shown.
            cell->SetInfo(info, static_cast<int>(i), index);
            cell->gameObject().SetActive(true);
        }
    DressPreview();
    CheckAvailable(true);
}

void ShopPanel::DressPreview() {
    const GameData& d = DataUseInGame::gameData;
    // A colour outside the list leaves the preview's present material in place.
    if (d.selectedColorID >= 0 && static_cast<size_t>(d.selectedColorID) < listMaterialBody.size()) {
        const engine::MaterialPtr& m = listMaterialBody[static_cast<size_t>(d.selectedColorID)];
        if (characterMesh) characterMesh->material = m;
        for (auto& limb : previewLimbs)
            if (limb) limb->material = m;
    }
    // At most one head is shown, the one at the chosen position. With -1 the heads are left as
    // they are.
    if (d.selectedHeadID != -1)
        for (size_t i = 0; i < listHead.size(); ++i)
            if (listHead[i]) listHead[i]->SetActive(static_cast<int>(i) == d.selectedHeadID);
}

// Reports whether either list has something to buy; with inside set it also switches the notices
// on the two tabs.
bool ShopPanel::CheckAvailable(bool inside) {
    const bool body = Affordable(listInfoColor, ItemShop::kColor);
    const bool head = Affordable(listInfoHead, ItemShop::kHead);
    if (inside) {
        if (imgNoticeBody) imgNoticeBody->SetActive(body);
        if (imgNoticeHead) imgNoticeHead->SetActive(head);
    }
    return body || head;
}

// Changes the game data and redraws but does not save; the cell that calls it saves afterwards.
void ShopPanel::ChangeSelectedItem(int index, int id) {
    GameData& d = DataUseInGame::gameData;
    if (index == ItemShop::kHead) d.selectedHeadID = id;
    else if (index == ItemShop::kColor) d.selectedColorID = id;
    SetUpItem(index);
}

void ShopPanel::WatchAd_OnClick() {
    AdsController* ads = AdsController::instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The panel may be gone when the ad ends, so the callback tests this reference first.
    engine::Ref<ShopPanel> self(this);
    ads->ShowRewardedVideo([self](bool complete) {
        if (self) self->ShopAdCallBack(complete);
    }, {}, std::string("ShopWatchAd"));
}

void ShopPanel::ShopAdCallBack(bool complete) {
    if (!complete) return;
    // The reward is added and saved before the displays are refreshed, so they show the new total.
    AddSaturated(DataUseInGame::gameData.userDiamond, kWatchAdReward);
    Config::AddGoldEarn(kWatchAdReward);
    DataUseInGame::SaveData();
    UpdateDiamond();
    if (UIController* ui = UIController::instance.get()) ui->UpdateCoinAndTicket();
    CheckAvailable(true);  // the coins may buy something now
}

void ShopPanel::Back_OnClick() {
    if (closing_) return;
    // Blocks further presses during the delay, so one visit ends with one ad request and one
    // closing.
    closing_ = true;
    AdsController* ads = AdsController::instance.get();
    if (ads && ads->IsInterAdAvailable()) ads->ShowInterAd({}, std::string("ShopBack"));
    // The closing is scheduled whether or not an ad was shown.
    Invoke(&ShopPanel::BackShopPopup, 0.4f);
}

void ShopPanel::BackShopPopup() {
    // Shrinks the panel to nothing; OnEnable does not undo this.
    transform().localScale(glm::vec3(0.f));
    UIController* ui = UIController::instance.get();
    if (ui) ui->SetCam(false);
    if (PlayerController* player = PlayerController::Instance.get()) player->SetInfo();
    UpdateDiamond();
    if (ui) ui->UpdateCoinAndTicket();
    gameObject().SetActive(false);
}

}  // namespace gulliver
