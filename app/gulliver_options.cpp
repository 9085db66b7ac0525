/*
 * Turns the command line into a filled GameOptions, or into an exit code when the run is not to
 * start. ParseOptions ties the flags to fields, checks the arguments' shape, lets CLI11 parse
 * them, then has CheckPaths judge files and combinations that a single flag's check cannot. The
 * values that follow from other flags are derived last, so CheckPaths still sees a frame count or
 * scene that was not given as 0 or empty.
 */
#include "app/gulliver_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/ArgCheck.h"
#include "app/SharedFlags.h"
#include "app/Version.h"

namespace gulliver {
namespace {

namespace fs = std::filesystem;

// Paths the run will write to, checked before the first frame rather than after the last.
std::string CheckPaths(const GameOptions& o) {
    // The overloads taking ec return false instead of throwing, so a path that cannot be queried
    // counts as missing. A data folder that does not exist yet passes; only something else in its
    // place is refused.
    std::error_code ec;
    if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
        return "--data-dir: " + o.dataDir + " is not a folder; give a folder for the saved progress";
    if (!o.screenshot.empty()) {
        const fs::path shot = o.screenshot;
        // A bare name such as shot.png has an empty parent path, which would fail the folder test
        // below; "." stands in for it.
        const fs::path dir = shot.parent_path().empty() ? fs::path(".") : shot.parent_path();
        if (const std::string why = NotARegularFile(o.screenshot); !why.empty())
            return "--screenshot: " + o.screenshot + " " + why + "; give a file name";
        if (!fs::is_directory(dir, ec)) return "--screenshot: the folder " + dir.string() + " does not exist";
        // Only trying tells (permissions, read-only or special file systems); a file made for the
        // try is removed again, one already there is left as it is.
        const bool existed = fs::exists(shot, ec);
        // Without O_TRUNC a picture already there keeps its contents. O_EXCL makes the open fail
        // if the file appears after the exists test, so the unlink below cannot remove someone
        // else's file. O_NONBLOCK keeps the open from waiting on a pipe without a reader.
        const int fd = ::open(shot.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | (existed ? 0 : O_CREAT | O_EXCL), 0644);
        if (fd < 0) return "--screenshot: " + o.screenshot + " cannot be written (" + std::strerror(errno) + ")";
        ::close(fd);
        if (!existed) ::unlink(shot.c_str());
    }
    if (!o.playFile.empty() && !fs::is_regular_file(o.playFile, ec))
        return o.playFile + (fs::exists(o.playFile, ec) ? " is not a file" : " does not exist") +
               "; give a level file to play (a JSON array of entries)";
    // Each way of choosing a level adds 1: --edit a.json with --level 3 makes 2 and is refused
    // below. --scene is not counted, so it may accompany --edit or --import, which lead to the
    // authoring scene anyway.
    const int tasks = int(!o.playFile.empty()) + int(!o.editFile.empty()) + int(!o.importCode.empty()) + int(o.level > 0);
    if (!o.playFile.empty() && !o.scene.empty()) return o.playFile + " is played, not edited: --scene does not go with it";
    if (tasks > 1) return "a level file to play, --edit, --import and --level each choose what to play; give one";
    if (!o.editFile.empty() && !fs::is_regular_file(o.editFile, ec))
        return "--edit: " + o.editFile + (fs::exists(o.editFile, ec) ? " is not a file" : " does not exist") +
               "; give a level file (a JSON array of entries)";
    return {};
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, GameOptions& o) {
    CLI::App app{"Gulliver: grow and shrink your runner to reach the chest first.", "gulliver"};
    // The range starts at 1, so 0 in o.frames can only mean that the flag was not given.
    app.add_option("--frames", o.frames, "Quit after N frames")->check(WholeNumber(1, 1000000000));
    app.add_option("--width", o.width, "Window width in points (default: as last left, else fitting the display)")->check(WholeNumber(64, 16384));
    app.add_option("--height", o.height, "Window height in points (default: as last left, else fitting the display)")->check(WholeNumber(64, 16384));
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to PATH and quit (with --frames N: after N frames)");
    app.add_flag("--mute", o.mute, "No sound or music (the saved sound and music switches stay as they are)");
    app.add_option("--scene", o.scene, "Start in this scene: authoring (the authoring tool and the level editor)")
        ->transform(CLI::Validator(
            [](std::string& s) -> std::string {
                // The match is exact, and the accepted word is then replaced by the scene's own
                // name, so later code sees "Authoring". A non-empty return is the error text.
                if (s != "authoring") return "\"" + s + "\" is not a scene to start in; give authoring";
                s = "Authoring";
                return {};
            },
            "authoring"));
    app.add_option("--lang", o.lang, "Play in this language (de, fr, es, pt_BR, ru, en); default: the one picked in the settings, else the system's")
        ->check(CLI::Validator(
            [](const std::string& s) -> std::string {
                // Tests the shape only: pt_BR passes, "de fr" fails on the space, and a
                // well-formed code for a language the game lacks gets through here. The cast
                // matters because isalnum is undefined for negative char values.
                const bool shaped = !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@';
                });
                return shaped ? std::string() : "\"" + s + "\" is not a language code; give one like de or pt_BR";
            },
            "CODE"));
    app.add_option("--edit", o.editFile, "Open this level file in the level editor (starts in the authoring scene)");
    app.add_option("--replay", o.replay, "Play a recorded run (a file of <data folder>/ghosts/) in the window");
    // The list is matched by position and many neighbours are strings, so two swapped entries
    // would still compile and send one flag's value to another's field.
    AddSharedFlags(app, Program::Game,
                   {o.dataDir, o.level, o.sizeSchedule, o.dragSchedule, o.taps, o.keys, o.pad, o.levels, o.solution, o.ads, o.cheats,
                    o.remoteConfig, o.assets});
    app.add_option("--import", o.importCode, "Keep the level a share code holds in the data folder's levels and open it in the level editor");
    app.add_option("FILE", o.playFile, "A level file to play (FILE.json, as the level editor saves them), on a copy of the saved progress");
    app.set_version_flag("--version", VersionLine("gulliver"), "Print the version and the commit it was built from");
    try {
        if (const auto why = CheckArgumentShape(app, argc, argv, {}, ".json")) {
            std::cerr << UsageError("gulliver", *why) << "\n";
            return 2;
        }
        // CLI11 reports help and version by throwing too, and both types derive from ParseError,
        // so their handlers must stay ahead of the general one or --help would end with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << VersionLine("gulliver") << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << UsageError("gulliver", DescribeParseError(e)) << "\n";
        return 2;
    }
    if (const std::string why = CheckPaths(o); !why.empty()) {
        std::cerr << UsageError("gulliver", why) << "\n";
        return 2;
    }
    // A screenshot needs a last frame, and 0 would run until the window closes. With --frames 120
    // the picture is of frame 120; without it, of frame 1.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    if (!o.editFile.empty() || !o.importCode.empty()) o.scene = "Authoring";
    return std::nullopt;
}

}  // namespace gulliver
