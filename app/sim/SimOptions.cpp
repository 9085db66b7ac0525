#include "app/sim/SimOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <CLI/CLI.hpp>

namespace gulliver::sim {

namespace {

bool ParseNumber(const std::string& s, double* out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

}  // namespace

std::optional<std::vector<ScheduleEntry>> ParseSchedule(const std::string& text, std::string* error) {
    std::vector<ScheduleEntry> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto colon = item.find(':');
        ScheduleEntry e;
        if (colon == std::string::npos || !ParseNumber(item.substr(0, colon), &e.t) ||
            !ParseNumber(item.substr(colon + 1), &e.value)) {
            *error = "\"" + item + "\" is not a t:value pair of numbers";
            return std::nullopt;
        }
        if (e.t < 0) {
            *error = "time " + item.substr(0, colon) + " is negative";
            return std::nullopt;
        }
        if (!out.empty() && e.t < out.back().t) {
            *error = "times must not decrease (" + item + " comes after t = " +
                     std::to_string(out.back().t) + ")";
            return std::nullopt;
        }
        out.push_back(e);
    }
    if (out.empty() || text.back() == ',') {
        *error = "the schedule \"" + text + "\" has an empty entry";
        return std::nullopt;
    }
    return out;
}

ParseOutcome ParseSimArgs(int argc, const char* const* argv) {
    CLI::App app{"gulliver-sim: plays one level headless and prints a JSON report"};
    SimOptions o;
    std::string size, drag;
    auto* levelOpt = app.add_option("--level", o.level, "level number N (default 1)")->check(CLI::PositiveNumber);
    app.add_option("--level-file", o.levelFile, "play this level file as the current level");
    app.add_option("--size", size, "t:s pairs: at game time t set the slider to give size s");
    app.add_option("--drag", drag, "t:dx pairs: a horizontal finger movement of dx pixels at t");
    app.add_option("--seed", o.seed, "random seed (default 1)");
    app.add_option("--max-seconds", o.maxSeconds, "game time before the run counts as a timeout (default 120)")
        ->check(CLI::PositiveNumber);
    app.add_option("--data-dir", o.dataDir, "folder of the preference store (default: a fresh temporary one)");
    app.add_option("--fps", o.fps, "frames per second (default 60)")->check(CLI::Range(1.0, 1000.0));

    ParseOutcome r;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.message = app.help();
        return r;
    } catch (const CLI::ParseError& e) {
        r.exitCode = 2;
        r.message = e.what();
        return r;
    }
    o.levelGiven = levelOpt->count() > 0;
    std::string err;
    if (!size.empty()) {
        auto s = ParseSchedule(size, &err);
        if (!s) return {std::nullopt, 2, "--size: " + err};
        o.size = *s;
        for (const auto& e : o.size)
            if (e.value <= 0) return {std::nullopt, 2, "--size: size " + std::to_string(e.value) + " is not positive"};
    }
    if (!drag.empty()) {
        auto d = ParseSchedule(drag, &err);
        if (!d) return {std::nullopt, 2, "--drag: " + err};
        o.drag = *d;
    }
    r.options = o;
    return r;
}

}  // namespace gulliver::sim
