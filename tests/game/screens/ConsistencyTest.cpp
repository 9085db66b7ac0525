// One way of saying and drawing each thing across the play scene's screens: the level's name,
// the "no thanks" buttons, and the coins' picture.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/kit/Pictures.h"
#include "game/play/GameManager.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/UIController.h"
#include "game/shop/ShopPanel.h"
#include "game/treasure/TreasureHunt.h"
#include "game/treasure/TreasureItem.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

class Consistency : public ::testing::Test {
protected:
    // The play scene at level 9 with the win and lose panels both started (their Start fills
    // their labels), the shop and the hunt built.
    void SetUp() override {
        GameData record;
        record.userLevel = 9;
        play.Load(testing::ModelLevel({}), record);
        ProgressPanel& win = *GameManager::Instance->winPanel;
        DataUseInGame::gameData.userLevel = 10;  // as the play controller shows a win: the level is raised
        win.gameObject().SetActive(true);
        win.SetInfo();
        Step();
        win.gameObject().SetActive(false);
        DataUseInGame::gameData.userLevel = 9;
        GameManager::Instance->losePanel->gameObject().SetActive(true);
        Step();
    }
    void Step() { play.engine().Step(1.0 / 60); }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (engine::GameObject* root : play.engine().activeScene().GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
        return out;
    }

    testing::PlaySceneHarness play;
};

TEST_F(Consistency, EveryScreenNamesTheLevelAndNoThanksTheSameWay) {
    std::vector<std::string> levels, thanks;
    for (engine::Text* t : All<engine::Text>()) {
        const std::string low = Lower(t->text);
        if (low.rfind("level ", 0) == 0 && low.size() > 6 && std::isdigit(static_cast<unsigned char>(low[6])))
            levels.push_back(t->text);
        if (low.find("thank") != std::string::npos && low.find("thank you") == std::string::npos) thanks.push_back(t->text);
    }
    // The home display's pill, the win panel's (the level just won) and the lose panel's.
    EXPECT_EQ(levels, (std::vector<std::string>{"LEVEL 9", "LEVEL 9", "LEVEL 9"}));
    ASSERT_GE(thanks.size(), 2u) << "the win panel's two and the lose panel's";
    for (const std::string& s : thanks) EXPECT_EQ(s, "NO THANKS");
}

// The coins are one picture wherever they show (the top bar, the result panels, the cheat
// panel, the shop's balance and prices, the hunt's balance, chests and result), drawn in its own
// colours, never tinted.
TEST_F(Consistency, TheCoinsAreOnePictureEverywhere) {
    const std::vector<std::string> coinImages{"coinIcon", "priceIcon", "rowCoinsIcon", "noThankCoin", "bonusIcon"};
    std::vector<std::string> seen;
    auto isCoin = [](const engine::SpritePtr& s) {
        return s && s->texture && s == pictures::Icon(pictures::IconKind::Coin, s->texture->width);
    };
    for (engine::Image* img : All<engine::Image>()) {
        const std::string& name = img->gameObject().name();
        if (std::find(coinImages.begin(), coinImages.end(), name) == coinImages.end()) continue;
        std::string where = name;
        for (engine::Transform* p = img->transform().parent(); p; p = p->parent())
            if (p->gameObject().GetComponent<ShopPanel>() || p->gameObject().GetComponent<TreasureHunt>() ||
                p->gameObject().GetComponent<ProgressPanel>() || p->gameObject().GetComponent<LosePanel>()) {
                where = p->gameObject().name() + "/" + name;
                break;
            }
        SCOPED_TRACE(where);
        EXPECT_TRUE(isCoin(img->sprite)) << "the coin picture";
        EXPECT_EQ(img->color, glm::vec4(1.f)) << "in its own colours";
        if (std::find(seen.begin(), seen.end(), where) == seen.end()) seen.push_back(where);
    }
    for (const char* must : {"coinIcon", "ShopPanel/coinIcon", "ShopPanel/priceIcon", "TreasureHunt/coinIcon",
                             "TreasureHunt/rowCoinsIcon", "ProgressPanel/noThankCoin"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), must), seen.end()) << must;
    for (TreasureItem* chest : All<TreasureItem>()) EXPECT_TRUE(isCoin(chest->spriteGem)) << "a chest's coins";
}

}  // namespace
}  // namespace gulliver
