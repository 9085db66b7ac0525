// gv-make-icon: the desktop icon, drawn at build time from the game's own art
// (game/shop/AppIcon: no GL, so no display is needed), each size drawn at that size.
//   gv-make-icon ASSETS_DIR SIZE OUT.png [SIZE OUT.png ...]
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screenshot.h"
#include "game/shop/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: gv-make-icon ASSETS_DIR SIZE OUT.png [SIZE OUT.png ...]\n");
        return 2;
    }
    std::string error;
    if (!engine::Resources::Locate(argv[1], &error)) {
        std::fprintf(stderr, "gv-make-icon: %s\n", error.c_str());
        return 2;
    }
    try {
        engine::Engine engine;
        engine::GameObject& figure = gulliver::shop::BuildIconFigure();
        for (int i = 2; i + 1 < argc; i += 2) {
            const std::string_view s = argv[i];
            int size = 0;
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), size);
            if (ec != std::errc() || end != s.data() + s.size() || size < 8 || size > 4096) {
                std::fprintf(stderr, "gv-make-icon: \"%s\" is not a size from 8 to 4096\n", argv[i]);
                return 2;
            }
            const std::vector<std::uint8_t> rgba = gulliver::shop::DrawAppIcon(figure, size);
            if (!engine::WritePng(argv[i + 1], size, size, rgba, &error)) {
                std::fprintf(stderr, "gv-make-icon: %s\n", error.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gv-make-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
