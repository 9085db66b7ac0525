/*
 * Gives callers one shared component through a slot in the session, and read access to the curves
 * it owns. Start claims the slot, and CreateAnimationCurves must run before the curves are of use.
 */
#pragma once
// A registry of three animation curves for small effects; the effect operations themselves
// animate nothing.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Session.h"

namespace engine {
class Image;
}

namespace gulliver {

class SimpleLeanFX : public engine::Component {
public:
    // Null until some instance's Start has claimed the slot.
    static SimpleLeanFX* instance() { return mInstance.get(); }

    engine::Ref<engine::Image> imgTest;  // not used

    void Start() override;
    // Replaces all three curves; until it is called the getters return default-constructed ones.
    void CreateAnimationCurves();

    int Bubble(engine::Transform& pTarget, float time, std::function<void()> pOnFinished);
    int SingleHightLight(engine::Transform& pTarget, float time, std::function<void()> pOnFinished);
    void Shake(engine::Transform& pTarget, float pTime, float pIntensity, std::function<void()> pOnFinished);
    void FadeIn(engine::Image& pImage, float pTime, std::function<void()> pOnFinished);
    void FadeOut(engine::Image& pImage, float pTime, std::function<void()> pOnFinished);

    const engine::AnimationCurve& bubbleAnim() const { return mBubbleAnim; }
    const engine::AnimationCurve& fadeInAndOutAnim() const { return mFadeInAndOutAnim; }
    const engine::AnimationCurve& shakeAnim() const { return mShakeAnim; }

private:
    // A reference, not a copy: it is bound once, during static initialisation, to the slot of the
    // session current then, and cannot be bound to another later.
    static inline engine::Ref<SimpleLeanFX>& mInstance = Session::Current().leanFx;
    engine::AnimationCurve mBubbleAnim;
    engine::AnimationCurve mFadeInAndOutAnim;
    engine::AnimationCurve mShakeAnim;
};

}  // namespace gulliver
