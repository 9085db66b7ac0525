/*
 * Pairs an image with a label, looking both up on first use unless they were set beforehand.
 * Sprite changes end in SetSprite, which can also resize the image to the new sprite's
 * proportions.
 */
#include "game/widgets/ImageWithText.h"

#include "engine/core/GameObject.h"

namespace gulliver {

engine::Image* ImageWithText::image() {
    if (!mImg) mImg = gameObject().GetComponentInChildren<engine::Image>();
    return mImg.get();
}

engine::Text* ImageWithText::label() {
    if (!mTxt) mTxt = gameObject().GetComponentInChildren<engine::Text>();
    return mTxt.get();
}

engine::RectTransform* ImageWithText::rectTransform() const {
    return gameObject().GetComponent<engine::RectTransform>();
}

engine::SpritePtr ImageWithText::sprite() {
    engine::Image* img = image();
    return img ? img->sprite : nullptr;
}

void ImageWithText::sprite(engine::SpritePtr s) {
    engine::Image* img = image();
    // An unchanged sprite also skips the resize; calling SetSprite directly applies it again.
    if (img && img->sprite == s) return;
    SetSprite(std::move(s));
}

void ImageWithText::SetSprite(engine::SpritePtr pSprite) {
    engine::Image* img = image();
    if (!img) return;
    img->sprite = pSprite;
    // Clearing the sprite leaves the image at its last size, as there are no proportions to
    // follow.
    if (!mAutoReize || !pSprite) return;
    const glm::vec2 native = pSprite->size();
    engine::RectTransform* own = rectTransform();
    engine::RectTransform* imgRect = img->rectTransform();
    switch (mAutoReizeType) {
        case AutoResizeType::FixedWith:
            // A fixed size of 0 means not measured yet; once taken, it is kept for later sprites.
            // With 300, a 200 x 100 sprite is shown at 300 x 150.
            if (mFixedSize == 0 && own) mFixedSize = own->rect().width;
            imgRect->sizeDelta = {mFixedSize, native.y * mFixedSize / native.x};
            break;
        case AutoResizeType::FixedHeight:
            if (mFixedSize == 0 && own) mFixedSize = own->rect().height;
            imgRect->sizeDelta = {native.x * mFixedSize / native.y, mFixedSize};
            break;
        case AutoResizeType::None:
            break;
    }
}

// A null image or text leaves that part to the lookup on first use.
void ImageWithText::Setup(engine::Image* img, engine::Text* txt, bool autoResize, AutoResizeType type, float fixedSize) {
    mImg = img;
    mTxt = txt;
    mAutoReize = autoResize;
    mAutoReizeType = type;
    mFixedSize = fixedSize;
}

}  // namespace gulliver
