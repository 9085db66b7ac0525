// The screens' layout file: every entry places the widget of its name as it says, and a fault
// in the file is named with the file and the value.
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterTuning.h"
#include "game/data/Tuning.h"
#include "game/kit/PanelLayout.h"
#include "game/play/TapPath.h"
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/scenes/gameplay/Panels.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

using nlohmann::json;

// Holds the layout file and the screens built from it against each other. The file is parsed here
// as plain JSON, apart from the PanelLayout reader, and its section and widget names are looked up
// in the built canvas, where ExpectPlaced compares each widget with its entry. Further tests match
// the sections with the panel rows, and the panels' buttons with tap paths. The last one swaps in
// a broken layout text and checks the errors PanelLayout throws, so its fixture must reset the
// texts afterwards.
json ShippedLayout() { return json::parse(engine::Resources::LoadText("layout").value_or(std::string())); }

// An entry's optional flag, false when absent.
bool Flag(const json& entry, const char* key) { return entry.contains(key) && entry.at(key).get<bool>(); }

glm::vec2 V2(const json& j) { return {j[0].get<float>(), j[1].get<float>()}; }
glm::vec4 V4(const json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()}; }

// The slider moves the anchors of its fill and its handle to show its value.
bool AnchorsDrivenBySlider(const std::string& what) { return what == "slider.fill" || what == "slider.handle"; }

// The widget's rectangle and look against its entry.
void ExpectPlaced(engine::GameObject& go, const json& entry, const std::string& what, float xShift = 0) {
    // A failed ASSERT in this helper returns from the helper alone, so the calling test goes on to
    // the next entry and one run can report several misplaced widgets.
    auto* r = go.GetComponent<engine::RectTransform>();
    ASSERT_NE(r, nullptr) << what;
    // The slider's two parts skip the anchor, size and pivot checks, as their anchors follow its
    // value. Their position is still compared, unless the entry stretches.
    if (AnchorsDrivenBySlider(what)) {
        if (!Flag(entry, "stretch")) {
            EXPECT_EQ(r->anchoredPosition, V2(entry["pos"])) << what;
        }
    } else if (Flag(entry, "stretch")) {
        EXPECT_EQ(r->anchorMin, glm::vec2(0, 0)) << what;
        EXPECT_EQ(r->anchorMax, glm::vec2(1, 1)) << what;
        EXPECT_EQ(r->sizeDelta, glm::vec2(0, 0)) << what;
    } else {
        // An entry gives either one "anchor" for both corners or a separate "anchorMin" and
        // "anchorMax". The json is const here, where operator[] may not be used on an absent key,
        // so the optional keys are tested with contains first.
        EXPECT_EQ(r->anchorMin, V2(entry.contains("anchor") ? entry["anchor"] : entry["anchorMin"])) << what;
        EXPECT_EQ(r->anchorMax, V2(entry.contains("anchor") ? entry["anchor"] : entry["anchorMax"])) << what;
        EXPECT_EQ(r->anchoredPosition, V2(entry["pos"]) + glm::vec2(xShift, 0)) << what;
        EXPECT_EQ(r->sizeDelta, V2(entry["size"])) << what;
        EXPECT_EQ(r->pivot, entry.contains("pivot") ? V2(entry["pivot"]) : glm::vec2(0.5f)) << what;
    }
    if (entry.contains("color")) {
        auto* img = go.GetComponent<engine::Image>();
        ASSERT_NE(img, nullptr) << what;
        EXPECT_EQ(img->color, V4(entry["color"])) << what;
        // Compares two yes-or-no answers, so it fails both for a radius that left the image
        // unsliced and for a sliced image whose entry has no radius.
        EXPECT_EQ(img->type == engine::ImageType::Sliced, entry.contains("radius")) << what << ": rounded";
    }
    if (entry.contains("text")) {
        // A button's label is its child "label".
        engine::GameObject* holder = go.GetComponent<engine::Text>() ? &go : testing::Find(go, "label");
        ASSERT_NE(holder, nullptr) << what;
        auto* t = holder->GetComponent<engine::Text>();
        ASSERT_NE(t, nullptr) << what;
        EXPECT_EQ(t->text, entry["text"].get<std::string>()) << what;
        EXPECT_EQ(t->fontSize, entry["fontSize"].get<int>()) << what;
        EXPECT_EQ(t->fontStyle == engine::FontStyle::Bold, Flag(entry, "bold")) << what;
        // An absent padding must come out as 0, so a builder that sets its own padding without an
        // entry in the file fails here.
        EXPECT_EQ(t->padding, entry.contains("padding") ? entry["padding"].get<float>() : 0.f) << what;
        if (entry.contains("textColor")) {
            EXPECT_EQ(t->color, V4(entry["textColor"])) << what;
        }
    }
}

TEST(PlayLayout, EveryEntryOfTheShippedFilePlacesTheWidgetOfItsName) {
    engine::Host host;
    const CharacterTuning ct = LoadCharacterTuning();
    engine::GameObject* canvasGo = nullptr;
    {
        // Checked before anything wakes: the loading overlay sizes its doors when it does.
        engine::BuildScope scope;
        // The three build steps run in this order because each needs the one before: BuildPanels
        // takes the canvas, and BuildLatePanels takes the canvas and the panels already built.
        const PlayCanvas canvas = BuildCanvas(nullptr);
        canvasGo = &canvas.full->gameObject();
        PanelsBuilt built = BuildPanels(canvas, ct);
        BuildLatePanels(canvas, ct, built);

        int placed = 0;
        // Kept in a named variable because items() only refers to the json; called on a temporary,
        // it could leave the loop reading a destroyed object.
        const json layout = ShippedLayout();
        for (const auto& [section, widgets] : layout.items()) {
            // A section is named after its root widget, which holds the others.
            engine::GameObject* root = testing::Find(*canvasGo, section);
            ASSERT_NE(root, nullptr) << section;
            for (const auto& [widget, entry] : widgets.items()) {
                const std::string what = section + "." + widget;
                if (entry.contains("count")) {
                    // Copies of one entry in a row, named widget_1, widget_2, ...
                    const int n = entry["count"].get<int>();
                    ASSERT_GT(n, 0) << what;
                    // Names count from 1 but shifts from 0: with a spacing of 100, widget_1 sits
                    // at the entry's own position and widget_3 is 2 * 100 = 200 to its right.
                    for (int i = 0; i < n; ++i) {
                        engine::GameObject* copy = testing::Find(*root, widget + "_" + std::to_string(i + 1));
                        ASSERT_NE(copy, nullptr) << what << " #" << i + 1;
                        ExpectPlaced(*copy, entry, what, entry["spacing"].get<float>() * static_cast<float>(i));
                    }
                    // One number past the count must find nothing, or the builder made more copies
                    // than the file asks for.
                    EXPECT_EQ(testing::Find(*root, widget + "_" + std::to_string(n + 1)), nullptr) << what;
                } else {
                    engine::GameObject* go = testing::Find(*root, widget);
                    ASSERT_NE(go, nullptr) << what << ": an entry no builder uses";
                    ExpectPlaced(*go, entry, what);
                }
                // A row of copies counts as one entry, whatever its count.
                ++placed;
            }
        }
        // A floor on the entries visited, so that a nearly empty file cannot pass by giving the
        // loops nothing to check.
        EXPECT_GT(placed, 40);
    }
}

// The shipped layout file's sections are the ones the play scene's panel rows read, each once.
TEST(PlayLayout, EverySectionIsReadByOnePanelRow) {
    // Counts how many times the rows name each section, so a section shared by two rows shows as 2
    // and fails, as does one that is named by none.
    std::map<std::string, int> readBy;
    for (const PanelRow& row : PanelRows())
        for (std::string_view s : row.sections) ++readBy[std::string(s)];
    std::set<std::string> shipped;
    const json layout = ShippedLayout();
    for (const auto& [section, widgets] : layout.items()) {
        shipped.insert(section);
        EXPECT_EQ(readBy[section], 1) << section << ": a section of assets/layout.json no panel row (or more than one) names";
    }
    // The other direction: a section the rows name but the file lacks. Looking up an unread
    // section above adds it to readBy with 0, but it is in shipped, so it is not reported again
    // here.
    for (const auto& [section, n] : readBy) EXPECT_TRUE(shipped.count(section)) << section << ": a row's section not in assets/layout.json";
}

// A scripted tap reaches a button of a panel as "PANEL/name", PANEL the first section of the
// panel's row (its root object): the path matches the button, and no button outside the panel.
TEST(PlayLayout, EveryPanelsButtonsAreReachedByTapPathsThatStartWithThePanel) {
    engine::Host host;
    const CharacterTuning ct = LoadCharacterTuning();
    engine::BuildScope scope;
    const PlayCanvas canvas = BuildCanvas(nullptr);
    PanelsBuilt built = BuildPanels(canvas, ct);
    BuildLatePanels(canvas, ct, built);
    std::vector<engine::Button*> all;
    // A std::function captured by reference, so that the lambda can call itself and reach buttons
    // at any depth.
    std::function<void(engine::GameObject&)> gather = [&](engine::GameObject& go) {
        if (auto* b = go.GetComponent<engine::Button>()) all.push_back(b);
        for (engine::Transform* c : go.transform().children()) gather(c->gameObject());
    };
    gather(canvas.full->gameObject());
    int checked = 0;
    for (const PanelRow& row : PanelRows()) {
        const std::string panel(row.sections.front());
        engine::GameObject* root = testing::Find(canvas.full->gameObject(), panel);
        ASSERT_NE(root, nullptr) << panel;
        for (engine::Button* b : all) {
            const bool inside = b->gameObject().transform().IsChildOf(&root->transform());
            std::string error;
            const auto path = ParseTapPath(panel + "/" + b->gameObject().name(), &error);
            ASSERT_TRUE(path) << error;
            // Each button is tried against every panel, under its own name. A button of the same
            // name in another panel must therefore not match, which a check of the inside buttons
            // alone would miss.
            EXPECT_EQ(MatchesTapPath(b->gameObject(), *path), inside) << panel << "/" << b->gameObject().name();
            checked += inside;
        }
    }
    // Only buttons inside a panel are counted, since the outside ones would pass even if no path
    // ever matched.
    EXPECT_GT(checked, 30);
}

// Teardown puts the texts back, so the broken layout does not outlive its test.
class LayoutFaults : public ::testing::Test {
protected:
    void TearDown() override { Tuning::ResetTexts(); }
    engine::Engine e;
};

TEST_F(LayoutFaults, NameTheFileAndTheValue) {
    Tuning::SetText("layout", R"({"panel": {
        "noPos": {"anchor": [0.5, 0.5], "size": [10, 10], "color": [1, 1, 1, 1]},
        "rgb": {"stretch": true, "color": [1, 1, 1]},
        "halfFont": {"stretch": true, "text": "A", "fontSize": 5.5},
        "numberText": {"stretch": true, "text": 5, "fontSize": 5},
        "noRadius": {"stretch": true, "color": [1, 1, 1, 1]},
        "flatPos": {"anchor": [0.5, 0.5], "pos": 3, "size": [10, 10]},
        "halfAnchors": {"anchorMin": [0, 0], "pos": [0, 0], "size": [10, 10]}
    }})");
    // Made outside the try below: opening the section must succeed despite its broken entries, and
    // each fault shows only when its own widget is asked for.
    const PanelLayout L("panel");
    struct Case {
        const char* widget;
        void (*make)(const PanelLayout&, const char*);
        const char* message;
    };
    // These lambdas capture nothing, which lets them convert to the plain function pointer in
    // Case.
    auto image = [](const PanelLayout& l, const char* w) { l.Image(w, nullptr); };
    auto label = [](const PanelLayout& l, const char* w) { l.Label(w, nullptr); };
    auto rounded = [](const PanelLayout& l, const char* w) { l.Rounded(w, nullptr); };
    // The maker is part of the case: noRadius is a fault because Rounded asks for a radius. In
    // halfAnchors, anchorMin is present, so the value reported missing is anchorMax. A font size
    // of 5.5 is refused, not rounded.
    const Case cases[] = {
        {"missing", image, "layout.json has no value \"panel.missing\""},
        {"noPos", image, "layout.json has no value \"panel.noPos.pos\""},
        {"rgb", image, "layout.json: \"panel.rgb.color\" is not an array of four numbers"},
        {"halfFont", label, "layout.json: \"panel.halfFont.fontSize\" is not an integer"},
        {"numberText", label, "layout.json: \"panel.numberText.text\" is not a string"},
        {"noRadius", rounded, "layout.json has no value \"panel.noRadius.radius\""},
        {"flatPos", image, "layout.json: \"panel.flatPos.pos\" is not an array of two numbers"},
        {"halfAnchors", image, "layout.json has no value \"panel.halfAnchors.anchorMax\""},
    };
    for (const Case& c : cases) {
        try {
            c.make(L, c.widget);
            ADD_FAILURE() << c.widget << ": no error";
        } catch (const TuningError& err) {
            EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << err.what();
        }
    }
    // A section that is not in the file is an error as well, whether the constructor or Image
    // raises it.
    EXPECT_THROW(PanelLayout("absent").Image("w", nullptr), TuningError);
}

}  // namespace
}  // namespace gulliver
