/*
 * Fills a shop cell from an item and the saved game data, and carries out what a press on it asks
 * for. SetInfo works out price, ad progress and ownership and sets the cell's parts to match;
 * Chose_OnClick then wears, buys or starts an ad by the isHaving and cost it left behind, so a
 * cell has to be filled before it is pressed. Ad progress is kept as text entries in listAdItem,
 * read and written through AdsSeen and StoreAdsSeen.
 */
#include "game/shop/ItemShop.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/screens/Ads.h"
#include "game/services/AdsController.h"
#include "game/shop/Owned.h"
#include "game/shop/ShopPanel.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

struct AdEntry {
    int type, id, seen;
};

// "type/id/seen", three decimal numbers; anything else is no entry.
std::optional<AdEntry> ParseAdEntry(std::string_view s) {
    int v[3];
    const char* p = s.data();
    const char* end = s.data() + s.size();
    for (int k = 0; k < 3; ++k) {
        auto [next, ec] = std::from_chars(p, end, v[k]);
        // The end is tested before the slash is read, so a text that stops early is refused
        // without reading past it: "1/4" fails at its second number.
        if (ec != std::errc() || (k < 2 && (next == end || *next != '/'))) return std::nullopt;
        p = k < 2 ? next + 1 : next;
    }
    // "1/4/2" gives type 1, id 4, seen 2, while "1/4/2x" leaves a rest and is refused.
    if (p != end) return std::nullopt;
    return AdEntry{v[0], v[1], v[2]};
}

std::string AdEntryText(int type, int id, int seen) {
    return std::to_string(type) + "/" + std::to_string(id) + "/" + std::to_string(seen);
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

int AdsSeen(int type, int id) {
    // Entries that do not parse are passed over, and of several for one item the first counts, the
    // same one StoreAdsSeen replaces.
    for (const std::string& s : DataUseInGame::gameData.listAdItem)
        if (auto e = ParseAdEntry(s); e && e->type == type && e->id == id) return e->seen;
    return 0;
}

void StoreAdsSeen(int type, int id, int seen) {
    auto& list = DataUseInGame::gameData.listAdItem;
    for (std::string& s : list)
        if (auto e = ParseAdEntry(s); e && e->type == type && e->id == id) {
            s = AdEntryText(type, id, seen);
            return;
        }
    list.push_back(AdEntryText(type, id, seen));
}

void ItemShop::Start() {
    if (btnChose) btnChose->onClick.AddListener([this] { Chose_OnClick(); });
}

// A cell whose press asks for an ad shows greyed and takes no press while none can come.
void ItemShop::Update() {
    const bool on = !ByAds() || ads::RewardedAvailable();
    if (btnChose && btnChose->isEnable() != on) btnChose->SetEnable(on);
}

void ItemShop::SetInfo(const ItemInfo& info, int id, int itemType) {
    currentWatchedAd = 0;
    itemID = id;
    type = itemType;
    adRequired = info.adRequired;
    // With 3 ads required, 1 seen and 50 coins per ad, an ad item without a network costs 2 x 50 =
    // 100. Both factors are at least 1, so such an item goes to the price branch below and not to
    // the ad branch.
    cost = info.value;
    // Without an ad network an ad item is sold for coins: its ads still owed, at the shop's price per ad.
    if (cost <= 0 && !ads::NetworkPresent())
        cost = std::max(1, adRequired - AdsSeen(itemType, id)) * std::max(1, info.coinsPerAd);
    if (imgItem) imgItem->sprite = isNoEquipButton && spNoEquip ? spNoEquip : info.imgIcon;
    if (cost >= 1) {
        Show(imgInfo.get(), true);
        Show(imgAds.get(), false);
        if (txtValue) txtValue->text = std::to_string(cost);
    } else {
        currentWatchedAd = AdsSeen(type, itemID);
        Show(imgInfo.get(), false);
        Show(imgAds.get(), true);
        if (txtAd) txtAd->text = std::to_string(currentWatchedAd) + "/" + std::to_string(adRequired);
        // A pooled cell may still hold another item's price: the tag of an ad item names none.
        if (txtValue) txtValue->text.clear();
    }
    if (type != kColor && type != kHead) return;
    // Set before Update, which reads it through ByAds to decide whether the button depends on an
    // ad.
    isHaving = IsOwned(type, itemID);
    Update();  // a pooled cell takes the look of its new item at once
    const GameData& d = DataUseInGame::gameData;
    if (IsOwned(type, itemID)) {
        isHaving = true;
        for (engine::Component* c : {static_cast<engine::Component*>(imgLock.get()), static_cast<engine::Component*>(imgInfo.get()),
                                     static_cast<engine::Component*>(imgCover.get()), static_cast<engine::Component*>(imgAds.get())})
            Show(c, false);
        const int worn = type == kColor ? d.selectedColorID : d.selectedHeadID;
        const bool wearing = itemID == worn;
        Show(imgBorder.get(), wearing);
        // The worn item's button is off; other owned items keep theirs, since a press wears them.
        if (btnChose) btnChose->enabled(!wearing);
    } else {
        isHaving = false;
        Show(imgBorder.get(), false);
        Show(imgLock.get(), true);
        Show(imgCover.get(), true);
        // A head not owned always shows its price tag, an ad-unlocked one too.
        if (type == kHead) Show(imgInfo.get(), true);
        if (btnChose) btnChose->enabled(true);
        Show(txtValue.get(), true);
    }
}

void ItemShop::Chose_OnClick() {
    ShopPanel* shop = ShopPanel::Instance.get();
    GameData& d = DataUseInGame::gameData;
    if (isHaving) {
        if (shop) shop->ChangeSelectedItem(type, itemID);
    } else if (cost <= 0) {
        AdsController* ads = AdsController::instance.get();
        if (ads && ads->IsRewardedVideoAvailable()) {
            // The answer may come after this cell is gone, so the callback holds a reference it
            // can test.
            engine::Ref<ItemShop> self(this);
            ads->ShowRewardedVideo([self](bool complete) {
                if (self) self->AdsCallBack(complete);
            }, {}, std::string("WatchAdItemShop"));
        }
    } else if (d.userDiamond >= cost) {
        // Buying makes the item owned but does not put it on; that takes another press. The refill
        // follows Unlock so that the cell is shown as owned.
        d.userDiamond -= cost;
        Config::AddGoldSpent(cost);
        Unlock();
        if (shop) {
            shop->UpdateDiamond();
            shop->SetUpItem(type);
        }
    }
    // Keeps the choice or purchase made above; an ad's result goes through AdsCallBack, which
    // saves for itself.
    DataUseInGame::SaveData();
}

void ItemShop::AdsCallBack(bool complete) {
    if (!complete) return;
    AddSaturated(currentWatchedAd, 1);  // the count comes from the stored record
    ShopPanel* shop = ShopPanel::Instance.get();
    // With 3 ads required and 1 on record, this ad makes 2, which is stored and shown as 2/3. The
    // next makes 3: the item is unlocked and worn, and the record stays at 2.
    if (currentWatchedAd < adRequired) {
        StoreAdsSeen(type, itemID, currentWatchedAd);
    } else {
        // Ownership comes first, because ChangeSelectedItem refills the cells and they ask
        // IsOwned.
        Unlock();
        if (shop) shop->ChangeSelectedItem(type, itemID);
    }
    DataUseInGame::SaveData();
    if (shop) shop->SetUpItem(type);
}

void ItemShop::Unlock() { AddOwned(type, itemID); }

}  // namespace gulliver
