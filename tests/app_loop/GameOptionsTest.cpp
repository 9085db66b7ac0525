// The game's command line: every bad value refused before a window opens, with exit 2 and a
// message that says what to give instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/gulliver_options.h"
#include "engine/platform/TempDir.h"
#include "tests/support/VersionLine.h"

namespace {

// An empty exit means the game would go on to start. EXPECT_FALSE(p.exit) asks for just that, so a
// code of 0, as help and version give, would fail it too.
struct Parsed {
    std::optional<int> exit;
    std::string err;
    gulliver::GameOptions options;
};

// ParseOptions writes its messages itself, so both streams are captured around the call. The
// standard output is dropped; tests that need it call ParseOptions directly.
Parsed Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"gulliver"};
    for (auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    p.exit = gulliver::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options);
    // Fetched only to end the capture. Googletest allows one capture of a stream at a time, so
    // leaving it open would abort the next test that starts one.
    testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

class GameOptionsTest : public testing::Test {
protected:
    engine::TempDir temp{"gv-options"};
    // Made from temp, which therefore has to be declared before it.
    const std::filesystem::path dir = temp.path();
};

TEST_F(GameOptionsTest, GoodValuesAreRead) {
    // The folder "new" does not exist yet, and for --data-dir that is no fault, whereas a
    // --screenshot in a missing folder is refused.
    const Parsed p = Parse({"--frames", "30", "--width", "720", "--level", "12", "--data-dir", (dir / "new").string(),
                            "--screenshot", (dir / "shot.png").string(), "--assets", "/opt/gulliver/assets"});
    EXPECT_FALSE(p.exit) << p.err;
    EXPECT_EQ(p.options.frames, 30);
    EXPECT_EQ(p.options.assets, "/opt/gulliver/assets");
    EXPECT_EQ(p.options.width, 720);
    EXPECT_EQ(p.options.level, 12);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));  // trying the path leaves nothing behind
}

TEST_F(GameOptionsTest, TheAuthoringSceneIsNamedOrTheFileToEditTakesThere) {
    EXPECT_EQ(Parse({"--scene", "authoring"}).options.scene, "Authoring");
    // An empty list is no playable level, yet it is accepted: the parse asks only whether the file
    // is there, not what it holds.
    std::ofstream(dir / "level.json") << "[]";
    const Parsed p = Parse({"--edit", (dir / "level.json").string()});
    EXPECT_FALSE(p.exit) << p.err;
    // --edit alone leads to the authoring scene. The command line's "authoring" is stored with a
    // capital, as the scene's name.
    EXPECT_EQ(p.options.scene, "Authoring");
    EXPECT_EQ(p.options.editFile, (dir / "level.json").string());
    EXPECT_EQ(Parse({}).options.scene, "") << "the loading scene first";
}

TEST_F(GameOptionsTest, VersionPrintsOneLineAndExitsZeroBeforeAnythingElse) {
    // Before the paths are tried: a --screenshot that could not be written does not matter.
    std::vector<const char*> argv{"gulliver", "--screenshot", "/proc/shot.png", "--version"};
    gulliver::GameOptions o;
    testing::internal::CaptureStdout();
    const std::optional<int> exit = gulliver::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
    const std::string out = testing::internal::GetCapturedStdout();
    // The same screenshot path gives 2 in the table of bad values, so a 0 here proves that
    // --version is answered first.
    EXPECT_EQ(exit, 0);
    ASSERT_TRUE(out.ends_with("\n")) << out;
    // The line end is cut off because IsVersionLine accepts none.
    EXPECT_TRUE(gvtest::IsVersionLine(out.substr(0, out.size() - 1), "gulliver")) << out;
}

TEST_F(GameOptionsTest, BadValuesExitTwoUpFrontSayingWhatToGive) {
    std::ofstream(dir / "file") << "not a folder";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // opening it to write would wait for a reader
    // The file and the fifo must exist before the rows are tried. /proc is used for a path that
    // cannot be written because it refuses new files even to root, whom a folder without write
    // permission would not stop.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--width", "0x200"}, "--width: \"0x200\" is not a whole number in decimal; give one from 64 to 16384"},
        {{"--frames", " 3"}, "--frames: \" 3\" is not a whole number"},
        {{"--level", "0"}, "--level: 0 is out of range; give a whole number from 1 to 1000000"},
        {{"--height", "99999999999999"}, "--height: 99999999999999 is out of range"},
        {{"--data-dir", (dir / "file").string()}, "is not a folder"},
        {{"--screenshot", (dir / "missing" / "shot.png").string()}, "does not exist"},
        {{"--screenshot", dir.string()}, "is a folder"},
        {{"--screenshot", "/proc/shot.png"}, "cannot be written"},
        {{"--screenshot", (dir / "fifo").string()}, "fifo is not a regular file; give a file name"},
        {{"--screenshot", "/dev/null"}, "is not a regular file"},
        {{"--scene", "GamePlay"}, "--scene"},
        {{"--edit", (dir / "missing.json").string()}, "missing.json does not exist; give a level file"},
        {{"--edit", dir.string()}, "is not a file"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.exit, 2) << c.args[0];
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
    }
    // Reads the first letter of "not a folder". Had the parse opened the file for writing and
    // emptied it, this would be the end of the file instead.
    EXPECT_EQ(std::ifstream(dir / "file").rdbuf()->sgetc(), 'n');  // the file stays as it was
}

}  // namespace

namespace {

// A fault on the command line is one line: the program, the flag and what is wrong (the nearest
// flag for a slip of the keys), then where to look.
TEST(GameCommandLine, AFaultIsOneLineNamingTheFlagAndTheNearestOne) {
    // A suggestion is made only when some flag is near enough, so --zzz gets none. A word that
    // begins with two dashes is not taken as a value, which leaves --data-dir without one before
    // --mute. The hint in brackets comes only when the loose word follows a flag that takes no
    // value: "--fullscreen 1" gets it, "--frames 2 extra" does not.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--levle", "3"}, "gulliver: unknown flag --levle; did you mean --level? See --help.\n"},
        {{"--fulscreen"}, "gulliver: unknown flag --fulscreen; did you mean --fullscreen? See --help.\n"},
        {{"--level=3", "--sceen", "authoring"}, "gulliver: unknown flag --sceen; did you mean --scene? See --help.\n"},
        {{"--zzz"}, "gulliver: unknown flag --zzz. See --help.\n"},
        {{"-l", "3"}, "gulliver: unknown flag -l. See --help.\n"},
        {{"--scene", "foo"}, "gulliver: --scene: \"foo\" is not a scene to start in; give authoring. See --help.\n"},
        {{"--frames"}, "gulliver: --frames needs a value. See --help.\n"},
        {{"--data-dir", "--mute"}, "gulliver: --data-dir needs a value. See --help.\n"},
        {{"--level", "3", "--level", "4"}, "gulliver: --level is given twice; give it once. See --help.\n"},
        {{"--fullscreen", "1"}, "gulliver: \"1\" is not a flag (--fullscreen takes no value). See --help.\n"},
        {{"--frames", "2", "extra"}, "gulliver: \"extra\" is not a flag. See --help.\n"},
        {{"7"}, "gulliver: \"7\" is not a flag. See --help.\n"},
        {{"--level", "0"}, "gulliver: --level: 0 is out of range; give a whole number from 1 to 1000000. See --help.\n"},
        {{"--level=x"}, "gulliver: --level: \"x\" is not a whole number in decimal; give one from 1 to 1000000. See --help.\n"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.exit, 2) << c.args[0];
        // Compared whole, line end included, since this is the text as it was written to stderr.
        EXPECT_EQ(p.err, c.line);
    }
    // A negative number is a value, not a flag; the value check says what is wrong with it.
    EXPECT_EQ(Parse({"--width", "-5"}).err,
              "gulliver: --width: -5 is out of range; give a whole number from 64 to 16384. See --help.\n");
    // A value joined by an equals sign and a flag without a value, together, are a good command
    // line.
    EXPECT_FALSE(Parse({"--scene=authoring", "--mute"}).exit);
}

TEST(GameCommandLine, HelpListsEveryFlagOnStdout) {
    std::vector<const char*> argv{"gulliver", "--help"};
    gulliver::GameOptions o;
    testing::internal::CaptureStdout();
    EXPECT_EQ(gulliver::ParseOptions(2, argv.data(), o), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    // "--level " ends in a space so that --levels cannot stand in for it.
    for (const char* flag : {"--help", "--version", "--data-dir", "--frames", "--width", "--height", "--fullscreen",
                             "--screenshot", "--level ", "--size", "--drag", "--tap", "--levels", "--solution", "--mute",
                             "--ads", "--remote-config", "--scene", "--edit", "--assets"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
