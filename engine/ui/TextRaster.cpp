// Text's rasteriser: SDL2_ttf on the font fontconfig finds. Apart from Text.cpp, so that a
// program that lays labels out but never draws them (the simulator) can go without both.
#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/platform/FontLookup.h"
#include "engine/platform/Threads.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct TextKey {
    std::string text;
    int size;
    FontStyle style;
    int align;  // 0 left, 1 centre, 2 right
    // Spelt out: the browser build's libc++ 13 has no <=> for strings.
    bool operator<(const TextKey& o) const { return std::tie(text, size, style, align) < std::tie(o.text, o.size, o.style, o.align); }
};

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// One open face per font file, set to the size each use asks for: a face per size kept a file
// descriptor and a FreeType face open for every size a window was ever given.
struct Face {
    std::unique_ptr<TTF_Font, FontCloser> font;
    int size = 0;
};

struct TtfState {
    bool tried = false;
    bool ok = false;
    std::map<std::string, Face, std::less<>> faces;  // by font file
    struct Cached {
        UiImagePtr image;
        std::uint64_t lastUse = 0;
    };
    std::map<TextKey, Cached> cache;
    size_t cacheBytes = 0;
    std::uint64_t uses = 0;
    bool reported = false;
};

// Start-up is tried once. On failure ok stays false, Font returns null from then on, and labels
// come out empty instead of retrying. A library that is already initialised is accepted as it is.
TtfState& State() {
    static TtfState s;
    if (!s.tried) {
        s.tried = true;
        s.ok = TTF_WasInit() || TTF_Init() == 0;
        if (!s.ok) std::fprintf(stderr, "ui: cannot start the font rasteriser: %s\n", TTF_GetError());
    }
    return s;
}

TTF_Font* Font(int size, FontStyle style) {
    TtfState& s = State();
    if (!s.ok || size <= 0) return nullptr;
    const std::string& file = TextRaster::FontPath(style);
    auto it = s.faces.find(file);
    if (it != s.faces.end()) {
        Face& face = it->second;
        if (face.size != size) {
            if (TTF_SetFontSize(face.font.get(), size) != 0) return nullptr;
            face.size = size;
        }
        return face.font.get();
    }
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!f) {
        if (file.empty()) return nullptr;  // the miss was said when the face was looked up
        if (!s.reported) {
            std::fprintf(stderr, "ui: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
            s.reported = true;
        }
        return nullptr;
    }
    s.faces.emplace(file, Face{std::unique_ptr<TTF_Font, FontCloser>(f), size});
    return f;
}

int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }

// Past either limit the labels least recently drawn go, down to three quarters of it, but never
// one drawn within the last kRecentUses look-ups (a second or two of frames): those of a window
// size left behind go, the ones on screen stay whatever their size.
constexpr size_t kCacheLimit = 1024;
constexpr size_t kCacheBytes = 2u << 20;
constexpr std::uint64_t kRecentUses = 4096;

void Evict(TtfState& s) {
    std::vector<std::pair<std::uint64_t, const TextKey*>> byUse;
    byUse.reserve(s.cache.size());
    for (const auto& [key, c] : s.cache) byUse.emplace_back(c.lastUse, &key);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [use, key] : byUse) {
        if (s.cache.size() <= kCacheLimit * 3 / 4 && s.cacheBytes <= kCacheBytes * 3 / 4) break;
        if (use + kRecentUses > s.uses) break;
        const auto it = s.cache.find(*key);
        s.cacheBytes -= it->second.image->rgba.size();
        s.cache.erase(it);
    }
}

}  // namespace

namespace TextRaster {

const std::string& FontPath(FontStyle style) {
    // Looked up once; a stand-in or a miss is said once per face, on stderr (the engine's log is
    // not below the UI).
    static const FontFaces faces = [] {
        FontFaces f = FindFontFaces("DejaVu Sans");
        for (const FontMatch* m : {&f.regular, &f.bold})
            if (!m->message.empty()) std::fprintf(stderr, "ui: %s\n", m->message.c_str());
        return f;
    }();
    return style == FontStyle::Bold ? faces.bold.file : faces.regular.file;
}

void PrepareFonts() {
    // Held until the program ends, so the look-up is never left half done.
    static const std::shared_future<void> finding = engine::RunAside([] { FontPath(FontStyle::Normal); });
}

UiImagePtr Render(const std::string& text, int pixelSize, FontStyle style, TextAnchor alignment) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    TtfState& s = State();
    TextKey key{text, pixelSize, style, HorizontalOf(alignment)};
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        it->second.lastUse = ++s.uses;
        return it->second.image;
    }
    TTF_Font* font = Font(pixelSize, style);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surf) return nullptr;  // nothing visible (only spaces)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return nullptr;
    auto img = NewUiImage(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4, img->rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    s.cacheBytes += img->rgba.size();
    s.cache.emplace(std::move(key), TtfState::Cached{img, ++s.uses});
    if (s.cache.size() > kCacheLimit || s.cacheBytes > kCacheBytes) Evict(s);
    return img;
}

// Sizes the text without rasterising it: the widest line by the number of lines times the line
// skip. An empty line has no width but still counts for height, so "a\n\nb" is three lines high.
glm::vec2 Measure(const std::string& text, int pixelSize, FontStyle style) {
    TTF_Font* font = Font(pixelSize, style);
    if (!font || text.empty()) return glm::vec2(0.f);
    float w = 0;
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        int lw = 0, lh = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &lw, &lh);
        w = std::max(w, static_cast<float>(lw));
        ++lines;
    }
    return {w, static_cast<float>(lines * TTF_FontLineSkip(font))};
}

size_t cacheSize() { return State().cache.size(); }
size_t cacheBytes() { return State().cacheBytes; }
void ClearCache() {
    State().cache.clear();
    State().cacheBytes = 0;
}

}  // namespace TextRaster

}  // namespace engine
