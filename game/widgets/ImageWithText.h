#pragma once
// An image with a label; a new sprite can resize the image to keep a fixed width or height.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gulliver {

enum class AutoResizeType { None = 0, FixedWith = 1, FixedHeight = 2 };

class ImageWithText : public engine::Component {
public:
    engine::Image* image();              // mImg, or the first image on the object or below
    engine::Text* label();               // mTxt, or the first text on the object or below
    engine::RectTransform* rectTransform() const;
    engine::SpritePtr sprite();
    void sprite(engine::SpritePtr s);    // no change when the image already shows it
    void SetSprite(engine::SpritePtr pSprite);

protected:
    engine::Ref<engine::Image> mImg;
    engine::Ref<engine::Text> mTxt;
    bool mAutoReize = false;
    AutoResizeType mAutoReizeType = AutoResizeType::None;
    float mFixedSize = 0;                // taken from the own rectangle when first needed

public:
    // Scene set-up (the fields above are the editor's).
    void Setup(engine::Image* img, engine::Text* txt, bool autoResize, AutoResizeType type, float fixedSize = 0);
    float fixedSize() const { return mFixedSize; }
};

}  // namespace gulliver
