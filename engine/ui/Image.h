#pragma once
// A sprite (or a plain colour) in a rectangle: simple, 9-sliced, or filled to a fraction.
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
public:
    SpritePtr sprite;                 // null: the rectangle in plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;        // Radial360
    bool preserveAspect = false;      // Simple and Filled: fit the sprite inside the rectangle

    float fillAmount() const { return fillAmount_; }
    void fillAmount(float v);         // clamped to 0 ... 1

    // The rectangle takes the sprite's size in pixels.
    void SetNativeSize();

    void Populate(UiMeshBuilder& out, float alpha, float canvasScale) override;

private:
    float fillAmount_ = 1;
};

// Every picture of the images under root, shown or not, painted ahead (PaintAhead): for a panel
// about to open.
void PaintPicturesAhead(const GameObject& root);

}  // namespace engine
