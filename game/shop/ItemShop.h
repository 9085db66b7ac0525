#pragma once
// One cell of the shop's grid: a body colour or a head accessory with its state (worn, owned,
// for sale at a price, or unlocked by rewarded ads with its progress such as 1/3). Its one
// button wears, buys or asks for an ad.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/shop/ItemInfo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;

class ItemShop final : public engine::Component {
public:
    static constexpr int kColor = 0, kHead = 1;  // item kinds

    bool isNoEquipButton = false;           // cleared by the shop before every fill
    engine::Ref<engine::Text> txtValue;     // the price
    engine::Ref<engine::Text> txtAd;        // ads seen / ads needed
    engine::Ref<engine::Image> imgItem;     // the item's picture
    engine::Ref<engine::Image> imgLock;     // an item not owned
    engine::Ref<engine::Image> imgBorder;   // frame of the item worn
    engine::Ref<engine::Image> imgCover;    // hidden on owned items
    engine::Ref<engine::Image> imgAds;      // badge of an item unlocked by ads, holding txtAd
    engine::Ref<engine::Image> imgInfo;     // price tag, holding txtValue
    engine::SpritePtr spNoEquip;            // an empty accessory slot (only with isNoEquipButton)
    engine::Ref<JustButton> btnChose;       // switched off on the item worn
    int itemID = 0;                         // position in the shop's list of its kind
    int cost = 0;                           // the item's value
    int type = 0;                           // kColor or kHead
    bool isHaving = false;                  // owned
    int adRequired = 1;
    int currentWatchedAd = 0;               // completed ads for this item so far

    void Start() override;
    void Update() override;
    void SetInfo(const ItemInfo& info, int id, int itemType);

private:
    bool ByAds() const { return !isHaving && cost <= 0; }  // its press asks for a rewarded ad
    void Chose_OnClick();
    void AdsCallBack(bool complete);
    void Unlock();
};

// The ads seen for an item in listAdItem ("type/id/seen"), 0 when it has no entry.
int AdsSeen(int type, int id);
// Writes the item's entry with `seen` ads: the first entry of that item replaced, else appended.
void StoreAdsSeen(int type, int id, int seen);

}  // namespace gulliver
