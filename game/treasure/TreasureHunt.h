#pragma once
// The treasure hunt: keys found in levels open chests. Nine chests stand shut; each tap spends
// a key and opens one on coins or a new body colour. When the keys run out the result panel
// sums the hunt up; claiming it pays and starts the next hunt. A rewarded ad gives two keys.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "engine/ui/Sprite.h"
#include "game/data/Session.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;
class RewardBurst;
class TreasureItem;

class TreasureHunt final : public engine::Component {
public:
    static inline engine::Ref<TreasureHunt>& instance = Session::Current().treasureHunt;
    static constexpr int COIN_TYPE = 1;
    static constexpr int SKIN_TYPE = 2;
    static constexpr int kAdKeys = 2;  // keys for one rewarded ad
    static constexpr int kMaxKeys = 3;  // an ad never brings the keys above this

    engine::Ref<engine::Canvas> canvas;                // overlay drawing when the result shows
    engine::Ref<engine::GameObject> UICam;             // on while the reward burst plays
    engine::Ref<RewardBurst> rewardParticle;
    std::vector<engine::Ref<TreasureItem>> listItem;   // the chests; at least nine
    engine::Ref<engine::Text> txtKey;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<JustButton> btnBack, btnClaim, btnWatchAds, btnClosePopup;
    engine::Ref<engine::GameObject> imgGray;           // behind the result panel
    engine::Ref<engine::GameObject> notEnoughPopup;    // a chest tapped without keys
    engine::Ref<engine::GameObject> imgResult;         // the result panel, shown by scaling
    std::vector<engine::Ref<engine::GameObject>> listItemReward;  // the panel's rows: 0 coins, 1 body colour
    std::vector<engine::Ref<engine::Text>> listTextReward;
    engine::Ref<engine::Image> imgSkinReward;          // the body colour row's picture
    glm::vec2 coinRowPos{0.f}, coinRowAlone{0.f};      // the coins row, with the colour row and without
    int totalSkin = 0;                                 // body colours, for the preset table
    // The picture of a body colour, for the result panel; null: no picture.
    std::function<engine::SpritePtr(int colorID)> colorPicture;
    // Where the chests' reward draws come from (0 to top, both included); null: the engine's generator.
    std::function<float(float top)> draw;

    // The hunt now.
    std::vector<std::pair<int, int>> listReward;  // the preset table, in insertion order
    int coinReward = 0;
    int skinReward = 0;
    bool isReceiveSkin = false;
    int countChest = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetInfo(int chestType);
    void UpdateProgress(int reward, int type);
    void ShowNotEnough();
    void ClosePopup();
    void ShowUI(bool show);
    void UpdateDiamond();
    void Back_Clicked();
    bool resultShowing() const;
    // The system back button: closes the popup, or leaves between hunts; true when it did something
    // or the hunt holds the screen.
    bool Back();

    // The same pairs in a random order: each pair is given a random number and they are sorted by it.
    template <class K, class V>
    static std::vector<std::pair<K, V>> Shuffle(const std::vector<std::pair<K, V>>& source);

private:
    void SetDataChest();
    void Claim_OnClick();
    void WatchAds();
    engine::Coroutine ShowResult();
    int NextSkinColor() const;
    int ColorCount() const;

    bool popupShown_ = false;
    bool leaving_ = false;
};

template <class K, class V>
std::vector<std::pair<K, V>> TreasureHunt::Shuffle(const std::vector<std::pair<K, V>>& source) {
    std::vector<std::pair<int, std::pair<K, V>>> keyed;
    for (const auto& p : source) keyed.push_back({engine::Random::Range(0, 1 << 30), p});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<K, V>> out;
    for (auto& k : keyed) out.push_back(std::move(k.second));
    return out;
}

}  // namespace gulliver
