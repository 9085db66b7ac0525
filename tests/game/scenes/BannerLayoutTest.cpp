// The play scene's screens with the test network's banner shown, at several window shapes: no
// button, text or card of any panel lies under the banner, and without a banner the screens
// fill the window as before. Also the test ad's own texts stay inside its card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/TestAdView.h"
#include "game/services/BannerArea.h"
#include "game/widgets/JustButton.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 0.5f;  // edges that meet are not an overlap
    return a.x + a.width > b.x + kTouch && b.x + b.width > a.x + kTouch && a.y + a.height > b.y + kTouch &&
           b.y + b.height > a.y + kTouch;
}

// The rectangles a player reads or presses: buttons, texts with something to say, and the cards
// that hold them.
bool Readable(const engine::RectTransform& r) {
    const engine::GameObject& go = r.gameObject();
    if (go.GetComponent<JustButton>()) return true;
    if (const auto* t = go.GetComponent<engine::Text>(); t && !t->text.empty()) return true;
    for (const char* card : {"card", "itemCard", "stage", "imgResult", "notEnoughPopup", "messageBox"})
        if (go.name() == card) return true;
    return false;
}

class BannerLayout : public ::testing::Test {
protected:
    void TearDown() override {
        play.Unload();
        engine::Screen::Set(540, 960);
        BannerArea::Set(0);
    }
    void Load(glm::ivec2 screen) {
        engine::Screen::Set(screen.x, screen.y);
        play.Load(testing::ModelLevel({}));
        view = BuildTestAdView();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) play.engine().Step(1.0 / 60);
    }
    engine::GameObject* Object(const std::string& name) {
        for (engine::GameObject* root : play.engine().activeScene().GetRootGameObjects())
            if (engine::GameObject* go = testing::Find(*root, name)) return go;
        return nullptr;
    }
    engine::Rect BannerRect() { return view->banner->GetComponent<engine::RectTransform>()->screenRect(); }

    // Every readable rectangle under `root` (shown or not: the panel's whole layout) that the
    // banner covers, by name.
    std::vector<std::string> Covered(engine::GameObject& root) {
        // Parts shown by scaling up are measured at their full size.
        for (engine::RectTransform* r : root.GetComponentsInChildren<engine::RectTransform>(true))
            if (r->transform().localScale().x == 0) r->transform().localScale(glm::vec3(1.f));
        const engine::Rect banner = BannerRect();
        std::vector<std::string> out;
        for (engine::RectTransform* r : root.GetComponentsInChildren<engine::RectTransform>(true)) {
            const engine::Rect at = r->screenRect();
            if (at.width > 0 && at.height > 0 && Readable(*r) && Overlap(at, banner)) out.push_back(r->gameObject().name());
        }
        return out;
    }

    testing::PlaySceneHarness play;
    TestAdView* view = nullptr;
};

TEST_F(BannerLayout, NoPanelPutsAButtonATextOrACardUnderTheBanner) {
    const char* panels[] = {"topUI",      "ProgressPanel", "LosePanel", "PopupClaim", "SettingPanel", "CheatPanel",
                            "LevelPanel", "pausePanel",    "ShopPanel", "TreasureHunt", "RateUsPanel"};
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{720, 960}, glm::ivec2{540, 1170}, glm::ivec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Load(screen);
        view->SetBanner(true, "Test network");
        Step();
        ASSERT_GT(BannerRect().height, 0);
        for (const char* name : panels) {
            SCOPED_TRACE(name);
            engine::GameObject* panel = Object(name);
            ASSERT_NE(panel, nullptr);
            const bool was = panel->activeSelf();
            panel->SetActive(true);
            Step(3);
            std::string covered;
            for (const std::string& n : Covered(*panel)) covered += n + " ";
            EXPECT_EQ(covered, "") << "under the banner";
            panel->SetActive(was);
            Step();
        }
    }
}

TEST_F(BannerLayout, TheScreensComeDownAgainWhenTheBannerGoesAndFillTheWindowWithoutOne) {
    Load({540, 960});
    engine::GameObject* back = Object("LevelPanel");
    ASSERT_NE(back, nullptr);
    back->SetActive(true);
    Step(3);
    engine::GameObject* backButton = testing::Find(*back, "btnBack");
    ASSERT_NE(backButton, nullptr);
    auto* btnBack = backButton->GetComponent<engine::RectTransform>();
    const engine::Rect without = btnBack->screenRect();
    EXPECT_LT(without.y, 75.f) << "the list's way back sits low in the window";
    view->SetBanner(true, "Test network");
    Step();
    const engine::Rect with = btnBack->screenRect();
    EXPECT_GE(with.y, BannerRect().y + BannerRect().height) << "above the banner";
    EXPECT_LT(with.width, without.width) << "the panel scaled to keep its whole height";
    view->SetBanner(false, "Test network");
    Step();
    EXPECT_EQ(btnBack->screenRect(), without);
    // The doors still close over the whole window, banner or not.
    view->SetBanner(true, "Test network");
    Step();
    engine::GameObject* loading = Object("loadingScreen");
    ASSERT_NE(loading, nullptr);
    auto* doors = loading->GetComponent<engine::RectTransform>();
    EXPECT_EQ(doors->screenRect().y, 0.f);
    EXPECT_EQ(doors->screenRect().height, 960.f);
}

// A full-screen test ad names its network and ad unit inside its card, however long the unit.
TEST_F(BannerLayout, TheTestAdsUnitLineFitsItsCard) {
    Load({540, 960});
    TestAdDisplay::FullScreenAd ad;
    ad.format = TestAdDisplay::Format::AppOpen;
    ad.network = "Gulliver test network";
    ad.adUnit = "ca-app-pub-0000000000000000/0000000000";
    ASSERT_TRUE(view->ShowFullScreen(ad));
    Step();
    const engine::Text& source = *view->txtSource;
    const float width = source.gameObject().GetComponent<engine::RectTransform>()->rect().width;
    EXPECT_LE(source.preferredSize().x, width);
    EXPECT_GE(source.fontSize, 24) << "still readable";
    view->Close();
    ad.adUnit = "b0a1c2d3e4f50617";
    ASSERT_TRUE(view->ShowFullScreen(ad));
    EXPECT_EQ(view->txtSource->fontSize, view->sourceFontSize) << "a short unit keeps the design's size";
    view->Close();
}

}  // namespace
}  // namespace gulliver
