#pragma once
// A text label, rasterised with SDL2_ttf (DejaVu Sans, found through fontconfig) into an image
// cached by its text, pixel size, style and alignment. Works without a window.
#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold };

// How a text is set in a box: the largest size from fontSize down to the minimum at which it
// fits on its own lines, else broken into more lines at spaces, else (fits false) the minimum.
struct TextFit {
    int size = 0;          // canvas units
    std::string text;      // with the line breaks added
    glm::vec2 extent{0};   // the set text's size, canvas units
    bool fits = true;
};

class Text : public Graphic {
public:
    std::string text;                 // UTF-8; "\n" breaks lines
    int fontSize = 40;                // canvas units
    int minFontSize = 0;              // the smallest it shrinks to; 0: three fifths of fontSize
    float padding = 0;                // kept clear at the box's left and right (a pill's round ends)
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    // The rasterised label at the canvas's current scale (null for an empty text or no font).
    UiImagePtr Rasterise(float canvasScale = 1);
    // Size of the text in canvas units, unfitted.
    glm::vec2 preferredSize() const;
    // The text set in a box of that size (canvas units), less the padding; a box without area takes
    // it as it is.
    TextFit FitIn(glm::vec2 box) const;
    // The text set in its own rectangle.
    TextFit Fitted();
    int minimumSize() const { return minFontSize > 0 ? std::min(minFontSize, fontSize) : (fontSize * 3 + 4) / 5; }

    void Populate(UiMeshBuilder& out, float alpha, float canvasScale) override;

private:
    struct FitKey {
        std::string text;
        int size = 0, minSize = 0;
        FontStyle style = FontStyle::Normal;
        glm::vec2 box{0};
        float padding = 0;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_;
    mutable TextFit fit_;
    mutable bool fitValid_ = false;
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
