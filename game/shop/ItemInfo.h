#pragma once
// One item on sale in the shop: a body colour or a head accessory.
#include "engine/ui/Sprite.h"

namespace gulliver {

struct ItemInfo {
    int id = 0;                // read by the availability check; the cells use the list position
    int value = 0;             // price in coins; 0 or less: unlocked by rewarded ads instead
    int adRequired = 1;        // completed rewarded ads that unlock it (when value <= 0)
    int coinsPerAd = 0;        // without an ad network, each ad still owed costs this many coins instead
    engine::SpritePtr imgIcon; // the item's picture; drawn from the model when the shop first shows it
};

}  // namespace gulliver
