// Every screen in every shipped language: each label fits its box (shrunk and wrapped as the
// label allows), laid out without GL. A failure names the language, the screen and the label.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/platform/Catalog.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterTuning.h"
#include "game/data/Language.h"
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/ghost/RunRecord.h"
#include "game/scenes/gameplay/CheatPanelBuilder.h"
#include "game/scenes/gameplay/DailyButtonBuilder.h"
#include "game/scenes/gameplay/GhostBuilder.h"
#include "game/scenes/gameplay/HomeBuilder.h"
#include "game/scenes/gameplay/HudBuilder.h"
#include "game/scenes/gameplay/LosePanelBuilder.h"
#include "game/scenes/gameplay/PausePanelBuilder.h"
#include "game/scenes/gameplay/RateUsPanelBuilder.h"
#include "game/scenes/gameplay/SettingPanelBuilder.h"
#include "game/scenes/gameplay/ShopPanelBuilder.h"
#include "game/scenes/gameplay/SystemPanelBuilder.h"
#include "game/scenes/gameplay/TreasureHuntBuilder.h"
#include "game/scenes/gameplay/WinPanelBuilder.h"
#include "game/screens/LevelLabel.h"
#include "game/screens/TestAdView.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

// The texts code puts in a label after it is built, the longest each can be; by object name.
std::vector<std::string> TextsSetLater(const std::string& name) {
    // The match is by object name alone, so a label of that name counts on whichever screen it
    // sits. The lists are made anew on each call because Tr answers in the language in force at
    // that moment; a table kept between calls would hold the first language's words.
    if (name == "musicState" || name == "soundState" || name == "vsyncState" || name == "motionState")
        return {Tr("ON"), Tr("OFF")};
    // The numbers are filled in before measuring, since what has to fit is the finished text and
    // not its placeholders.
    if (name == "txtValueReward") return {Fill(Tr("GET {m}X!\n{coins}"), {{"m", "5"}, {"coins", "99999"}})};
    if (name == "label") return {};  // a button's label keeps its text
    if (name == "TxtKind") return {Tr("Interstitial"), Tr("Rewarded video"), Tr("App open")};
    if (name == "TxtPlacement") return {Tr("No placement"), Fill(Tr("Placement: {name}"), {{"name", "ClaimSkinPopupWin"}})};
    if (name == "TxtHint") return {Tr("Watch to the end for the reward"), Tr("Reward earned"), Tr("You can close the ad")};
    if (name == "TxtBanner") return {Fill(Tr("Banner  \xC2\xB7  {network}"), {{"network", "test network"}})};
    return {};
}

// The labels whose text is swapped for another of its entry's ("textNoAds", the rate-us answers).
std::vector<std::string> Alternatives(const std::string& path) {
    // Here the path decides, because labels of one name show different things: a txtLevel under
    // ItemLevel holds a bare number, the others a level's label or DAILY.
    if (path.ends_with("/txtLevel"))
        return path.find("/ItemLevel/") != std::string::npos ? std::vector<std::string>{"9999"}
                                                             : std::vector<std::string>{LevelLabel(9999), Tr("DAILY")};
    // The rule for "label" by name gives no later texts, so this button, whose label does change,
    // is named by its full path.
    if (path == "DailyButton/btnDaily/label") return {Tr("DAILY"), Tr("MAKING...")};
    if (path == "DailyButton/txtDailyInfo")
        return {Fill(Tr("streak {n} \u00b7 best {time}"), {{"n", "999"}, {"time", ghost::SecondsText(999.9)}}),
                Fill(Tr("streak {n}"), {{"n", "999"}}), Tr("none today"), Tr("cannot be made here")};
    if (path == "GhostMarks/GhostMark/txtGhostBest") return {Fill(Tr("best {time}"), {{"time", ghost::SecondsText(999.9)}})};
    if (path == "GhostMarks/txtGhostDifference") return {ghost::DifferenceText(999.9, 0.1)};
    // These names come from the list and not through Tr, so all of them are tried under each
    // language in turn.
    if (path.ends_with("/btnLanguage/label")) {
        std::vector<std::string> names;
        for (const auto& l : Languages()) names.push_back(l.name);
        return names;
    }
    if (path == "LosePanel/txtHint") return {Tr("Try again, or go on")};
    if (path == "ProgressPanel/btnNoThank/noThankLabel") return {Tr("CONTINUE")};
    // Only the two ends of the path are compared, so a txtBody matches whatever the parents in
    // between are called.
    if (path.starts_with("RateUsPanel/") && path.ends_with("/txtBody"))
        return {Tr("Thank you! The game's page\nopens in a moment."), Tr("Thank you! The game's page\nis open in your browser."),
                Tr("Thank you! Nothing on this computer\ncan open the game's page.")};
    return {};
}

// "SettingPanel/card/txtMotion": the screen first, then the label's parents.
std::string PathOf(const engine::GameObject& go, const engine::GameObject& top) {
    // The path grows from the label upwards: "txtMotion", then "card/txtMotion", then
    // "SettingPanel/card/txtMotion", where t has reached top and the loop ends. go must be top
    // itself, which gives just its name, or lie under it, because each step reads the name of a
    // parent.
    std::string p = go.name();
    for (const engine::Transform* t = &go.transform(); t && &t->gameObject() != &top; t = t->parent())
        p = t->parent()->gameObject().name() + "/" + p;
    return p;
}

// Walks depth first, a parent's label before its children's, and adds to out without clearing it.
// It does not ask whether an object is active, so labels of hidden panels are gathered too.
void Collect(engine::GameObject& go, std::vector<engine::Text*>& out) {
    if (auto* t = go.GetComponent<engine::Text>()) out.push_back(t);
    for (engine::Transform* c : go.transform().children()) Collect(c->gameObject(), out);
}

// Every fault of the labels under `top` in the language in force, one line each.
std::vector<std::string> Faults(engine::GameObject& top, const std::string& lang, int* checked) {
    // checked is added to and not reset, so a caller can sum over several screens; it counts
    // texts, not labels. lang only goes into the messages: the caller must have put that language
    // in force before building the labels.
    std::vector<engine::Text*> labels;
    Collect(top, labels);
    std::vector<std::string> faults;
    for (engine::Text* t : labels) {
        const std::string path = PathOf(t->gameObject(), top);
        std::vector<std::string> texts = {t->text};
        for (const auto& list : {TextsSetLater(t->gameObject().name()), Alternatives(path)})
            texts.insert(texts.end(), list.begin(), list.end());
        const engine::Rect box = t->rectTransform()->rect();
        for (const std::string& text : texts) {
            // An empty text is neither measured nor counted. A label that is built empty and
            // filled by code is therefore checked only if one of the two lists above knows it.
            if (text.empty()) continue;
            engine::Text probe;  // the label's own settings, another text
            probe.text = text;
            // Only these settings are carried over. Another property that changes a label's size
            // or wrapping would have to be copied here too, or the probe would measure something
            // the label does not show.
            probe.fontSize = t->fontSize;
            probe.minFontSize = t->minFontSize;
            probe.fontStyle = t->fontStyle;
            const engine::TextFit f = probe.FitIn({box.width, box.height});
            ++*checked;
            // Sizes are cut to whole units for the message, so a text 300.6 wide in a box of 300
            // reads as 300 in both places.
            if (!f.fits)
                faults.push_back(lang + ": " + path + " \"" + text + "\" does not fit its " + std::to_string(int(box.width)) +
                                 "x" + std::to_string(int(box.height)) + " box even at " + std::to_string(f.size) +
                                 " (" + std::to_string(int(f.extent.x)) + "x" + std::to_string(int(f.extent.y)) + ")");
        }
    }
    return faults;
}

TEST(TextFit, EveryLabelOfEveryScreenFitsInEveryLanguage) {
    if (engine::TextRaster::FontPath(engine::FontStyle::Normal).empty()) GTEST_SKIP() << "no font installed";
    std::vector<std::string> faults;
    int checked = 0;
    for (const auto& language : Languages()) {
        // Each language gets its own host, declared first in the loop body and so destroyed last,
        // after the build scope. Pointers such as canvas, shop and ad are good for one turn of the
        // loop only.
        engine::Host host;
        StartLanguage(language.code);
        // The language has to be in force before the first builder runs, as labels take their
        // texts while they are built. The test stops here otherwise: another language's texts
        // would be measured under this code.
        ASSERT_EQ(engine::I18n::Current(), language.code) << "the catalogue of " << language.code << " is not in the build";
        const CharacterTuning ct = LoadCharacterTuning();
        engine::BuildScope scope;
        const PlayCanvas canvas = BuildCanvas(nullptr);
        BuildHud(canvas.root, ct);
        BuildHome(canvas.root);
        BuildRateUsPanel(canvas.root);
        BuildWinPanel(canvas.root, canvas.canvas, ct);
        BuildLosePanel(canvas.root);
        BuildPopupClaim(canvas.root);
        BuildSettingPanel(canvas.root);
        BuildCheatPanel(canvas.root);
        // The treasure hunt is handed the shop panel, so the shop has to be built before it.
        ShopPanel* shop = BuildShopPanel(canvas.root, ct);
        BuildTreasureHunt(canvas.root, canvas.canvas, ct, shop);
        BuildPausePanel(canvas.root);
        BuildSystemPanel(canvas.root);
        BuildSaveWarning(canvas.root);
        BuildGhost(canvas.root);
        BuildDailyButton(canvas.root);
        // Each screen is a child of the canvas, named after its panel.
        for (engine::Transform* screen : canvas.root->children())
            for (std::string& f : Faults(screen->gameObject(), language.code, &checked))
                faults.push_back(f);
        // The ghost's difference moves into the end mark under the result panel, in a smaller size.
        if (engine::GameObject* end = testing::Find(canvas.root->gameObject(), "endMark")) {
            // Size and style are set by hand because the text is shown here in other settings than
            // its own label's; only the box is read from endMark. They must follow the code that
            // moves the text.
            engine::Text probe;
            probe.text = Fill(Tr("{difference} on your best {time}"),
                              {{"difference", ghost::DifferenceText(999.9, 0.1)}, {"time", ghost::SecondsText(999.9)}});
            probe.fontSize = 56;
            probe.fontStyle = engine::FontStyle::Bold;
            const engine::Rect box = end->GetComponent<engine::RectTransform>()->rect();
            if (!probe.FitIn({box.width, box.height}).fits)
                faults.push_back(language.code + ": GhostMarks/endMark \"" + probe.text + "\" does not fit");
        } else {
            // A missing endMark counts as a fault, so renaming it cannot quietly drop this check.
            faults.push_back("no GhostMarks/endMark");
        }
        // The ad view is not built under the canvas, so the loop over the canvas's children does
        // not reach it.
        TestAdView* ad = BuildTestAdView();
        for (std::string& f : Faults(ad->gameObject(), language.code, &checked)) faults.push_back(f);
    }
    // The language is shared by the whole process, so later tests would otherwise run in the last
    // one of the list.
    StartLanguage("en");
    // Reported after the loop, so that one run lists the faults of all languages.
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // Without this count, a walk that found no labels would leave faults empty and pass.
    EXPECT_GT(checked, 6 * 60);  // every language's labels were looked at
}

// The fit test's own check: a label made too long for its box is named as such.
TEST(TextFit, ALabelTooLongForItsBoxIsNamed) {
    if (engine::TextRaster::FontPath(engine::FontStyle::Normal).empty()) GTEST_SKIP() << "no font installed";
    engine::Host host;
    engine::BuildScope scope;
    engine::RectTransform* screen = engine::NewUiObject("Screen");
    // The name is in neither list of later texts, so only the label's own text is measured and one
    // fault is the exact number to expect.
    engine::RectTransform* r = engine::NewUiObject("txtTitle", &screen->transform());
    r->sizeDelta = {300, 60};
    auto* t = r->gameObject().AddComponent<engine::Text>();
    t->fontSize = 44;
    t->text = "SHORT";
    int checked = 0;
    // The short text passes in the same box first, so the fault found next can only come from the
    // longer text.
    EXPECT_TRUE(Faults(screen->gameObject(), "xx", &checked).empty());
    t->text = "A LABEL FAR TOO LONG FOR ITS LITTLE BOX";
    const std::vector<std::string> faults = Faults(screen->gameObject(), "xx", &checked);
    ASSERT_EQ(faults.size(), 1u);
    // Only the start of the message is compared, since the sizes at its end depend on the
    // installed font.
    EXPECT_NE(faults[0].find("xx: Screen/txtTitle \"A LABEL FAR TOO LONG"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace gulliver
