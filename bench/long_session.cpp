// A long session in one process, drawn: 50 levels played with their designers' solutions and
// drawn offscreen by the GL renderer (31 to 35 first, which combine every kind of piece, so the
// first five build everything a level can hold; then 1 to 35 and 21 to 30), the window given a
// new size before each of the 2nd to the 31st (30 sizes, so every label is rasterised at new
// pixel sizes long after the start). After the first five levels the resident memory may grow by
// at most 2 MB and the open file descriptors not at all.
//   bench_long_session [LEVELS=50] [DRAW_EVERY=3] [SIZES=30]
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/sim/Sim.h"
#include "bench/OffscreenGl.h"
#include "engine/core/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/play/Solutions.h"

namespace {

double RssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 50;
    const int drawEvery = argc > 2 ? std::atoi(argv[2]) : 3;
    const int sizes = argc > 3 ? std::atoi(argv[3]) : 30;
    if (levels < 6 || drawEvery < 1) {
        std::fprintf(stderr, "usage: bench_long_session [LEVELS=50 (at least 6)] [DRAW_EVERY=3]\n");
        return 2;
    }
    engine::Log::SetLevel(engine::Log::Level::Off);
    auto [window, gl, error] = benchgl::OpenOffscreenGl();
    auto solutions = gulliver::LoadSolutions(&error);
    if (!gl || !solutions) {
        std::fprintf(stderr, "bench_long_session: %s\n", error.c_str());
        return 3;
    }
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    constexpr double kFlatMb = 2;
    double rssAfter5 = 0, rssHighest = 0;
    int fdsAfter5 = 0, fdsHighest = 0, resizes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < levels; ++i) {
        const int level = i < 5 ? 31 + i : i < 40 ? i - 4 : 21 + (i - 40) % 15;
        if (i >= 1 && i <= sizes && sdl) {
            // Portrait and landscape, each a canvas scale of its own; the largest first, so the
            // frame buffers' own growth is over by level 5.
            const int k = i == 1 ? 30 : i - 1;
            const int w = 360 + 21 * k, h = i % 3 == 0 ? 360 + 9 * k : 640 + 19 * k;
            SDL_SetWindowSize(sdl, w, h);
            ++resizes;
        }
        gulliver::sim::SimOptions run;
        run.level = level;
        run.levelGiven = true;
        for (const auto& s : *solutions)
            if (s.level == level) run.size = s.size;
        engine::Screen::Set(window->drawableSize().x, window->drawableSize().y);
        int frame = 0;
        const auto out = gulliver::sim::RunSim(run, [&](engine::Engine&, double) {
            if (++frame % drawEvery) return;
            gl->Render();
            window->SwapBuffers();
        });
        if (!out.report) {
            std::fprintf(stderr, "level %d: %s\n", level, out.error.c_str());
            return 3;
        }
        const double rss = RssMb();
        const int fds = OpenDescriptors();
        std::printf("level %2d (%2d of %d) %4d x %-4d %-7s rss %6.1f MB  heap %5.1f MB  descriptors %d  labels %zu (%.1f MB)\n",
                    level, i + 1, levels, window->drawableSize().x, window->drawableSize().y, out.report->result.c_str(), rss,
                    static_cast<double>(mallinfo2().uordblks) / (1 << 20), fds,
                    engine::TextRaster::cacheSize(), static_cast<double>(engine::TextRaster::cacheBytes()) / (1 << 20));
        if (i == 4) rssAfter5 = rss, fdsAfter5 = fds;
        if (i >= 4) rssHighest = std::max(rssHighest, rss), fdsHighest = std::max(fdsHighest, fds);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool flat = rssHighest - rssAfter5 <= kFlatMb && fdsHighest == fdsAfter5;
    std::printf("long session: %d levels, %d window sizes, after level 5: rss %.1f MB, highest %.1f MB (+%.1f); "
                "descriptors %d, highest %d; %.0f s: %s\n",
                levels, resizes, rssAfter5, rssHighest, rssHighest - rssAfter5, fdsAfter5, fdsHighest, secs,
                flat ? "flat" : "GROWS");
    return flat ? 0 : 1;
}
