#include "app/gulliver_options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace gulliver {

std::optional<int> ParseOptions(int argc, const char* const* argv, GameOptions& o) {
    CLI::App app{"Gulliver: grow and shrink your runner to reach the chest first.", "gulliver"};
    app.add_option("--data-dir", o.dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/gulliver)");
    app.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::Range(1, 1000000000));
    app.add_option("--width", o.width, "Window width in points")->check(CLI::Range(64, 16384));
    app.add_option("--height", o.height, "Window height in points")->check(CLI::Range(64, 16384));
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to PATH and quit (with --frames N: after N frames)");
    app.add_option("--level", o.level, "Start this level")->check(CLI::Range(1, 1000000));
    app.add_option("--size", o.sizeSchedule, "Scripted size schedule, as gulliver-sim takes it");
    app.add_flag("--mute", o.mute, "No sound or music (the saved sound and music switches stay as they are)");
    app.add_option("--ads", o.ads, "Test ad network: off, or fill=F,delay=S,length=S (default: assets/services.json)");
    app.add_option("--remote-config", o.remoteConfig, "Remote configuration: a JSON file or an http:// address");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "gulliver: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return std::nullopt;
}

}  // namespace gulliver
