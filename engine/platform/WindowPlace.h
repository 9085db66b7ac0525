#pragma once
// Where the game's window opens: the first one fits the display, later ones open where the
// player left the last one (a small file in the data folder), unless that place is off every
// display now.
#include <glm/vec2.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScreenRect {
    glm::ivec2 pos{};
    glm::ivec2 size{};
    bool Contains(glm::ivec2 p) const {
        return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
    }
};

struct DisplayArea {
    ScreenRect bounds;  // the whole display, in screen points
    ScreenRect usable;  // less the desktop's panels and docks
};

// The window as the player left it: the windowed place and size (points) and fullscreen.
struct WindowPlace {
    glm::ivec2 pos{};
    glm::ivec2 size{};
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

inline constexpr const char* kWindowPlaceFileName = "window.json";

// A portrait 9:16 window at most 90 % of the usable height and no wider than the usable width;
// 540 x 960 where the display says nothing usable.
glm::ivec2 FitFirstWindow(glm::ivec2 usable);

struct WindowStart {
    glm::ivec2 size{};
    std::optional<glm::ivec2> pos;  // none: centred on the first display
    bool fullscreen = false;
};

// The first window of this start. A size asked for (the command line) wins and is centred; a
// remembered place is used where its top edge's middle lies on one of the displays, shrunk to
// that display's usable area; otherwise the window fits the first display. Fullscreen is asked
// for or remembered.
WindowStart PlaceFirstWindow(const std::vector<DisplayArea>& displays, const std::optional<WindowPlace>& remembered,
                             std::optional<glm::ivec2> askedSize, bool askedFullscreen);

// The file's text: {"x": .., "y": .., "width": .., "height": .., "fullscreen": ..}.
std::string WindowPlaceText(const WindowPlace& place);
// None, with what is wrong in *error, for text that is not such an object, a value of the wrong
// kind, or a size outside 64 to 16384.
std::optional<WindowPlace> ReadWindowPlace(std::string_view text, std::string* error);

// The remembered place in that file; none when there is no file, and none with a log line
// naming the file and the fault when it cannot be read (the file is left as it is).
std::optional<WindowPlace> LoadWindowPlace(const std::filesystem::path& file);
// Written to a new file that then replaces the old one, so a crash leaves one or the other whole.
bool StoreWindowPlace(const std::filesystem::path& file, const WindowPlace& place, std::string* error = nullptr);

}  // namespace engine
