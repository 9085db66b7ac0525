/*
 * Checks where the first window goes and how its place survives until the next start.
 * FitFirstWindow works out a default size from the usable display area, and PlaceFirstWindow
 * weighs that default against a remembered place and the command line. WindowPlaceText and
 * ReadWindowPlace turn a place into JSON text and back, and StoreWindowPlace and LoadWindowPlace
 * carry that text through a file. The tests are mostly tables of input and expected result, so a
 * new case is usually one more row.
 */
#include "engine/platform/WindowPlace.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDir.h"
#include "tests/engine/platform/Files.h"

#include <gtest/gtest.h>

namespace {

using engine::DisplayArea;
using engine::WindowPlace;

TEST(WindowPlace, TheFirstWindowIsPortraitAtMostNineTenthsOfTheUsableHeightAndNoWiderThanIt) {
    // The expected sizes take 90 % of the height rounded down, then 9:16 of that whole number
    // rounded to the nearest. For 1280x772: 694.8 becomes 694, and 694 * 9 / 16 = 390.4 becomes
    // 390. Where that is too wide the width leads: 300 wide gives 300 * 16 / 9 = 533 high.
    const struct {
        glm::ivec2 usable, expected;
    } cases[] = {
        {{1280, 800}, {405, 720}},     // no panel
        {{1280, 772}, {390, 694}},     // a 28-point top panel: the HUD's top bar stays on screen
        {{1920, 1040}, {527, 936}},
        {{3840, 2112}, {1069, 1900}},
        {{800, 1232}, {623, 1108}},    // a portrait display
        {{1024, 552}, {279, 496}},
        {{300, 1000}, {300, 533}},     // narrower than 9:16 of 90 %: the width decides
        {{0, 0}, {540, 960}},          // the display says nothing usable
        {{40, 900}, {540, 960}},
    };
    for (const auto& c : cases) {
        const glm::ivec2 got = engine::FitFirstWindow(c.usable);
        EXPECT_EQ(got, c.expected) << c.usable.x << "x" << c.usable.y;
        // An area under 64 on either side gets the fixed 540x960, which is larger than the area
        // itself, so the two limits hold just for the usable ones.
        if (c.usable.x >= 64 && c.usable.y >= 64) {
            EXPECT_LE(got.y, c.usable.y * 0.9);
            EXPECT_LE(got.x, c.usable.x);
        }
    }
}

TEST(WindowPlace, ARememberedPlaceIsUsedOnlyOnADisplayAndTheCommandLineWins) {
    // Each display is its full rectangle, then the usable one. The first loses 28 points at the
    // top, the second 40 at the bottom, and the second starts at y = -200, so negative positions
    // can be on a display.
    const std::vector<DisplayArea> two = {{{{0, 0}, {1280, 800}}, {{0, 28}, {1280, 772}}},
                                          {{{1280, -200}, {1920, 1080}}, {{1280, -200}, {1920, 1040}}}};
    const std::vector<DisplayArea> one = {two.front()};
    // A place off the displays loses its position and size but keeps its fullscreen flag. One that
    // is too large keeps its position and is cut to the usable area, 1000x2000 to 1000x772. A size
    // from the command line drops the remembered position as well.
    const struct {
        const char* what;
        std::vector<DisplayArea> displays;
        std::optional<WindowPlace> remembered;
        std::optional<glm::ivec2> asked;
        bool askedFullscreen;
        glm::ivec2 size;
        std::optional<glm::ivec2> pos;
        bool fullscreen;
    } cases[] = {
        {"first start", one, std::nullopt, std::nullopt, false, {390, 694}, std::nullopt, false},
        {"left on the first display", one, WindowPlace{{100, 50}, {450, 700}, false}, std::nullopt, false, {450, 700}, glm::ivec2(100, 50), false},
        {"left on the second display", two, WindowPlace{{1500, -100}, {600, 1000}, true}, std::nullopt, false, {600, 1000}, glm::ivec2(1500, -100), true},
        {"the second display is gone", one, WindowPlace{{1500, -100}, {600, 1000}, false}, std::nullopt, false, {390, 694}, std::nullopt, false},
        {"its title bar above every display", one, WindowPlace{{100, -30}, {400, 700}, false}, std::nullopt, false, {390, 694}, std::nullopt, false},
        {"larger than the display now", one, WindowPlace{{0, 0}, {1000, 2000}, false}, std::nullopt, false, {1000, 772}, glm::ivec2(0, 0), false},
        {"fullscreen remembered off a display", one, WindowPlace{{-5000, 0}, {400, 700}, true}, std::nullopt, false, {390, 694}, std::nullopt, true},
        {"--width/--height win", one, WindowPlace{{100, 50}, {450, 700}, false}, glm::ivec2(300, 500), false, {300, 500}, std::nullopt, false},
        {"--fullscreen", one, std::nullopt, std::nullopt, true, {390, 694}, std::nullopt, true},
        {"no display known", {}, std::nullopt, std::nullopt, false, {540, 960}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const engine::WindowStart s = engine::PlaceFirstWindow(c.displays, c.remembered, c.asked, c.askedFullscreen);
        EXPECT_EQ(s.size, c.size) << c.what;
        EXPECT_EQ(s.pos, c.pos) << c.what;
        EXPECT_EQ(s.fullscreen, c.fullscreen) << c.what;
    }
}

TEST(WindowPlace, TheRememberedRecordReadsBackAndABadOneSaysWhatIsWrong) {
    // The negative x is deliberate: a display left of the main one has such coordinates, so the
    // reader must accept them.
    const WindowPlace p{{-120, 40}, {450, 800}, true};
    std::string error;
    EXPECT_EQ(engine::ReadWindowPlace(engine::WindowPlaceText(p), &error), p) << error;

    // Each row breaks one thing and names a piece of the message it must cause. 1e9 is refused for
    // its notation though its value is whole, and 99999999999 must show up unwrapped in the
    // message though it does not fit 32 bits.
    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {"", "not a JSON object"},
        {"[1, 2, 3]", "not a JSON object"},
        {"{\"x\": 1, \"y\": 2, \"width\": 400, \"height\": 700", "not a JSON object"},
        {"{\"y\": 2, \"width\": 400, \"height\": 700, \"fullscreen\": false}", "\"x\" is missing"},
        {"{\"x\": \"10\", \"y\": 2, \"width\": 400, \"height\": 700, \"fullscreen\": false}", "\"x\" is not a whole number"},
        {"{\"x\": 1.5, \"y\": 2, \"width\": 400, \"height\": 700, \"fullscreen\": false}", "\"x\" is not a whole number"},
        {"{\"x\": 1, \"y\": 2, \"width\": 0, \"height\": 700, \"fullscreen\": false}", "\"width\" is 0, outside 64 to 16384"},
        {"{\"x\": 1, \"y\": 2, \"width\": 400, \"height\": -700, \"fullscreen\": false}", "\"height\" is -700"},
        {"{\"x\": 1, \"y\": 2, \"width\": 400, \"height\": 99999999999, \"fullscreen\": false}", "\"height\" is 99999999999"},
        {"{\"x\": 1e9, \"y\": 2, \"width\": 400, \"height\": 700, \"fullscreen\": false}", "\"x\" is not a whole number"},
        {"{\"x\": 1, \"y\": 9000000, \"width\": 400, \"height\": 700, \"fullscreen\": false}", "\"y\" is 9000000"},
        {"{\"x\": 1, \"y\": 2, \"width\": 400, \"height\": 700, \"fullscreen\": 1}", "\"fullscreen\" is not true or false"},
        {"{\"x\": 1, \"y\": 2, \"width\": 400, \"height\": 700}", "\"fullscreen\" is missing"},
    };
    for (const auto& b : bad) {
        // Emptied for each row, so a message left by the row before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(engine::ReadWindowPlace(b.text, &error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << " -> " << error;
    }
}

TEST(WindowPlace, TheFileIsReplacedWholeAndABadFileIsNamedAndLeftAsItIs) {
    engine::TempDir dir{"gv-window"};
    const auto file = dir / engine::kWindowPlaceFileName;
    EXPECT_FALSE(engine::LoadWindowPlace(file)) << "no file on the first start";

    const WindowPlace p{{10, 20}, {405, 720}, false};
    std::string error;
    ASSERT_TRUE(engine::StoreWindowPlace(file, p, &error)) << error;
    EXPECT_EQ(engine::LoadWindowPlace(file), p);
    // The new text goes through a neighbour ending in .new, which must be gone once the store has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

    // Valid JSON with fields absent, so the load fails on the content and not on the syntax.
    const std::string garbage = "{\"x\": 10, \"width\": \"wide\"}";
    gvtest::WriteFile(file, garbage);
    engine::Log::Capture log;
    EXPECT_FALSE(engine::LoadWindowPlace(file));
    EXPECT_TRUE(log.Contains(file.string())) << "names the file";
    EXPECT_TRUE(log.Contains("is missing")) << "and what is wrong";
    EXPECT_EQ(gvtest::ReadFile(file), garbage);

    std::filesystem::remove(file);
    // The folder makes both reading and replacing fail. The failed store must leave the folder
    // alone and clean up its own .new file.
    std::filesystem::create_directory(file);  // a folder where the file should be
    EXPECT_FALSE(engine::LoadWindowPlace(file));
    EXPECT_FALSE(engine::StoreWindowPlace(file, p, &error));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

}  // namespace
