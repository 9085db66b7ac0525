/*
 * Chooses where the game's window opens and keeps that choice between runs as a small JSON file.
 * LoadWindowPlace reads and checks the file, PlaceFirstWindow weighs the result against the
 * displays and what was asked for, and StoreWindowPlace writes the place back. A file that is
 * absent or refused gives no place, and the size then comes from the display.
 */
#include "engine/platform/WindowPlace.h"

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"

namespace engine {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr glm::ivec2 kDefaultSize{540, 960};

}  // namespace

// Takes nine tenths of the usable height at 9:16, so 1920x1080 gives 547x972. Where that is too
// wide, the width rules instead: 400x1000 gives 400x711. An area under kMinSide either way gives
// kDefaultSize.
glm::ivec2 FitFirstWindow(glm::ivec2 usable) {
    if (usable.x < kMinSide || usable.y < kMinSide) return kDefaultSize;
    int h = static_cast<int>(std::floor(usable.y * 0.9));
    int w = static_cast<int>(std::lround(h * 9.0 / 16.0));
    if (w > usable.x) {
        w = usable.x;
        h = std::min(static_cast<int>(std::lround(w * 16.0 / 9.0)), static_cast<int>(std::floor(usable.y * 0.9)));
    }
    return {std::max(w, kMinSide), std::max(h, kMinSide)};
}

WindowStart PlaceFirstWindow(const std::vector<DisplayArea>& displays, const std::optional<WindowPlace>& remembered,
                             std::optional<glm::ivec2> askedSize, bool askedFullscreen) {
    WindowStart s;
    s.fullscreen = askedFullscreen || (remembered && remembered->fullscreen);
    // An asked size beats the remembered window, whose position is then ignored too; only its
    // fullscreen flag still counts.
    if (askedSize) {
        s.size = *askedSize;
        return s;
    }
    if (remembered) {
        // The title bar's middle must be on a display for the player to reach the window.
        const glm::ivec2 grip = remembered->pos + glm::ivec2(remembered->size.x / 2, 0);
        for (const DisplayArea& d : displays) {
            if (!d.bounds.Contains(grip)) continue;
            const glm::ivec2 room = d.usable.size.x >= kMinSide && d.usable.size.y >= kMinSide ? d.usable.size : d.bounds.size;
            // The size shrinks to the room but the position stays: 540x1200 with 1920x1040 usable
            // opens at 540x1040.
            s.size = glm::max(glm::min(remembered->size, room), glm::ivec2(kMinSide));
            s.pos = remembered->pos;
            return s;
        }
    }
    // With no displays the zero size makes FitFirstWindow return kDefaultSize.
    s.size = FitFirstWindow(displays.empty() ? glm::ivec2(0) : displays.front().usable.size);
    return s;
}

std::string WindowPlaceText(const WindowPlace& p) {
    const nlohmann::ordered_json j{{"x", p.pos.x}, {"y", p.pos.y}, {"width", p.size.x}, {"height", p.size.y},
                                   {"fullscreen", p.fullscreen}};
    return j.dump() + "\n";
}

std::optional<WindowPlace> ReadWindowPlace(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<WindowPlace> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    WindowPlace p;
    // Each row points into p, so the loop checks and fills it in one pass. Positions may be
    // negative, down to -65536.
    const struct {
        const char* key;
        int* value;
        int min, max;
    } numbers[] = {{"x", &p.pos.x, -kMaxSide * 4, kMaxSide * 4},
                   {"y", &p.pos.y, -kMaxSide * 4, kMaxSide * 4},
                   {"width", &p.size.x, kMinSide, kMaxSide},
                   {"height", &p.size.y, kMinSide, kMaxSide}};
    for (const auto& n : numbers) {
        const auto it = j.find(n.key);
        if (it == j.end()) return fail(std::string("\"") + n.key + "\" is missing");
        if (!it->is_number_integer()) return fail(std::string("\"") + n.key + "\" is not a whole number");
        // Read as 64 bits so that 5000000000 meets the range check before it is narrowed to int.
        const auto v = it->get<std::int64_t>();
        if (v < n.min || v > n.max)
            return fail(std::string("\"") + n.key + "\" is " + std::to_string(v) + ", outside " + std::to_string(n.min) +
                        " to " + std::to_string(n.max));
        *n.value = static_cast<int>(v);
    }
    const auto fs = j.find("fullscreen");
    if (fs == j.end()) return fail("\"fullscreen\" is missing");
    if (!fs->is_boolean()) return fail("\"fullscreen\" is not true or false");
    p.fullscreen = fs->get<bool>();
    return p;
}

std::optional<WindowPlace> LoadWindowPlace(const std::filesystem::path& file) {
    std::error_code ec;
    // No file means nothing to reopen, so no warning is logged.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const BoundedFile f = ReadBoundedFile(file, 4096);
    // Holds the read's reason until ReadWindowPlace replaces it with its own, when there was text
    // but it was refused.
    std::string why = "it " + f.Reason();
    if (f.text)
        if (auto p = ReadWindowPlace(*f.text, &why)) return p;
    Log::Warn("The remembered window in {} is not used: {}; the window fits the display", file.string(), why);
    return std::nullopt;
}

bool StoreWindowPlace(const std::filesystem::path& file, const WindowPlace& place, std::string* error) {
    // Written beside the target and then renamed over it, so a failed write leaves the old file as
    // it was.
    const std::filesystem::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << WindowPlaceText(place);
        // Pushes buffered text out now, so that a failed write shows in the stream's state.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        if (error) *error = "cannot replace " + file.string() + " (" + ec.message() + ")";
        // This reuses ec, so the message above has to be built first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
