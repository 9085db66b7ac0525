#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/FontLookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

struct FontKey {
    int size;
    FontStyle style;
    auto operator<=>(const FontKey&) const = default;
};

struct TextKey {
    std::string text;
    int size;
    FontStyle style;
    int align;  // 0 left, 1 centre, 2 right
    auto operator<=>(const TextKey&) const = default;
};

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct TtfState {
    bool tried = false;
    bool ok = false;
    std::map<FontKey, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    std::map<TextKey, UiImagePtr> cache;
    bool reported = false;
};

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
    auto it = s.fonts.find({size, style});
    if (it != s.fonts.end()) return it->second.get();
    const std::string& file = TextRaster::FontPath(style);
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!f) {
        if (file.empty()) return nullptr;  // the miss was said when the face was looked up
        if (!s.reported) {
            std::fprintf(stderr, "ui: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
            s.reported = true;
        }
        return nullptr;
    }
    s.fonts.emplace(FontKey{size, style}, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

constexpr size_t kCacheLimit = 1024;

}  // namespace

namespace TextRaster {

const std::string& FontPath(FontStyle style) {
    // Looked up once per face; a stand-in or a miss is said once, on stderr (the engine's log is
    // not below the UI).
    auto find = [](bool bold) {
        const FontMatch m = FindFont("DejaVu Sans", bold);
        if (!m.message.empty()) std::fprintf(stderr, "ui: %s\n", m.message.c_str());
        return m.file;
    };
    static const std::string regular = find(false);
    static const std::string bold = find(true);
    return style == FontStyle::Bold ? bold : regular;
}

UiImagePtr Render(const std::string& text, int pixelSize, FontStyle style, TextAnchor alignment) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    TtfState& s = State();
    TextKey key{text, pixelSize, style, HorizontalOf(alignment)};
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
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
    if (s.cache.size() >= kCacheLimit) s.cache.clear();
    s.cache.emplace(std::move(key), img);
    return img;
}

size_t cacheSize() { return State().cache.size(); }
void ClearCache() { State().cache.clear(); }

}  // namespace TextRaster

UiImagePtr Text::Rasterise(float canvasScale) const {
    const int px = static_cast<int>(std::lround(fontSize * canvasScale));
    return TextRaster::Render(text, px, fontStyle, alignment);
}

glm::vec2 Text::preferredSize() const {
    TTF_Font* font = Font(fontSize, fontStyle);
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

void Text::Populate(UiMeshBuilder& out, float alpha, float canvasScale) {
    const float scale = canvasScale > 0 ? canvasScale : 1.f;
    UiImagePtr img = Rasterise(scale);
    if (!img) return;
    RectTransform* rt = rectTransform();
    const Rect r = rt->rect();
    const glm::vec2 size = glm::vec2(img->width, img->height) / scale;
    const int h = HorizontalOf(alignment), v = VerticalOf(alignment);
    const float x = h == 0 ? r.x : h == 1 ? r.center().x - size.x * 0.5f : r.x + r.width - size.x;
    const float y = v == 2 ? r.y : v == 1 ? r.center().y - size.y * 0.5f : r.y + r.height - size.y;
    const glm::mat4 m = rt->localToScreenMatrix();
    auto S = [&](float px, float py) { return glm::vec2(m * glm::vec4(px, py, 0.f, 1.f)); };
    const glm::vec2 pos[4] = {S(x, y), S(x, y + size.y), S(x + size.x, y + size.y), S(x + size.x, y)};
    const glm::vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    glm::vec4 c = color * tint;
    c.a *= alpha;
    out.Quad(img.get(), pos, uv, c);
    out.Keep(std::move(img));
}

}  // namespace engine
