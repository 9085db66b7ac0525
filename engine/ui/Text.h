#pragma once
// A text label, rasterised with SDL2_ttf (DejaVu Sans, found through fontconfig) into an image
// cached by its text, pixel size, style and alignment. Works without a window.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    std::string text;                 // UTF-8; "\n" breaks lines
    int fontSize = 40;                // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    // The rasterised label at the canvas's current scale (null for an empty text or no font).
    UiImagePtr Rasterise(float canvasScale = 1) const;
    // Size of the text in canvas units.
    glm::vec2 preferredSize() const;

    void Populate(UiMeshBuilder& out, float alpha, float canvasScale) override;
};

// The rasteriser behind Text, for direct use (a texture of a label, tests).
namespace TextRaster {
// White text on transparent; cached. Null when text is empty or the font cannot be opened.
UiImagePtr Render(const std::string& text, int pixelSize, FontStyle style, TextAnchor alignment);
// Size of the text at that pixel size (zero for an empty text or no font).
glm::vec2 Measure(const std::string& text, int pixelSize, FontStyle style);
const std::string& FontPath(FontStyle style);  // empty when no font is installed
// Starts looking the faces up on a worker thread, so that it overlaps other start-up work;
// FontPath then waits for it if it is still going.
void PrepareFonts();
// The labels kept: past 1024 or 2 MB of pixels the least recently drawn go, but not those drawn
// within the last few thousand look-ups.
size_t cacheSize();
size_t cacheBytes();
void ClearCache();
}  // namespace TextRaster

}  // namespace engine
