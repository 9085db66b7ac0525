/*
 * Keeps one instance registered in the session's slot and builds the curves from short lists of
 * time and value pairs. Registration happens in Start, while the curves are filled by a separate
 * call.
 */
#include "game/widgets/SimpleLeanFX.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace gulliver {

namespace {
engine::AnimationCurve Curve(std::initializer_list<std::pair<float, float>> keys) {
    engine::AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey({t, v, 0, 0});
    return c;
}
}  // namespace

void SimpleLeanFX::Start() {
    if (!mInstance) {
        // The first instance to start takes the slot; a later one removes its whole game object,
        // not just this component.
        mInstance = this;
    } else if (mInstance.get() != this) {
        engine::Destroy(&gameObject());
    }
}

void SimpleLeanFX::CreateAnimationCurves() {
    // Swings a tenth either side of 1 and ends where it began, so a repeat joins without a jump.
    mBubbleAnim = Curve({{0, 1}, {0.25f, 1.1f}, {0.5f, 1}, {0.75f, 0.9f}, {1, 1}});
    mFadeInAndOutAnim = Curve({{0, 0}, {0.5f, 1}, {1, 0}});
    mShakeAnim = Curve({{0, 1}, {0.25f, 1.1f}, {0.5f, 1}, {0.75f, 0.9f}, {1, 1}});
}

int SimpleLeanFX::Bubble(engine::Transform& pTarget, float, std::function<void()>) {
    pTarget.localScale(glm::vec3(0.f));
    return 0;
}

int SimpleLeanFX::SingleHightLight(engine::Transform&, float, std::function<void()>) { return 0; }
void SimpleLeanFX::Shake(engine::Transform&, float, float, std::function<void()>) {}
void SimpleLeanFX::FadeIn(engine::Image&, float, std::function<void()>) {}
void SimpleLeanFX::FadeOut(engine::Image&, float, std::function<void()>) {}

}  // namespace gulliver
