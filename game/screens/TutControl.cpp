#include "game/screens/TutControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace gulliver {

void TutControl::OnEnable() {
    // Read at the first showing, before its slide starts (OnEnable comes before Start).
    if (!startRead_ && imgHand) {
        localPosHand = imgHand->anchoredPosition.x;
        startRead_ = true;
    }
    StopCoroutine(tut_);
    tut_ = StartCoroutine(StartTut());
}

void TutControl::OnDisable() {
    if (!imgHand) return;
    engine::Tweens::Kill(imgHand->gameObject());
    imgHand->anchoredPosition.x = localPosHand;  // the next showing starts where the first did
}

void TutControl::Slide(float x) {
    engine::UiTweens::MoveAnchoredX(*imgHand, x, kSlideSeconds).setEase(engine::Ease::InOutSine).setOnComplete([this] {
        direction_ = !direction_;
    });
}

engine::Coroutine TutControl::StartTut() {
    direction_ = false;
    while (imgHand && gameObject().activeInHierarchy()) {
        Slide(direction_ ? localPosHand : std::abs(localPosHand));
        co_await engine::Wait(kSlideSeconds);
        // The slide's end may come after the wait's in the same frame: the next slide turns back.
        while (imgHand && engine::Tweens::IsTweening(imgHand->gameObject())) co_await engine::NextFrame();
    }
}

}  // namespace gulliver
