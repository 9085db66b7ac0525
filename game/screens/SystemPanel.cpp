#include "game/screens/SystemPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gulliver {

void SystemPanel::Awake() {
    if (instance && instance.get() != this) engine::Destroy(&instance->gameObject());
    instance = this;
    doorWidth = engine::Screen::width() / 2;
    const float w = static_cast<float>(doorWidth);
    for (auto* door : {doorLeft.get(), doorRight.get()})
        if (door) door->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    if (doorLeft) doorLeft->anchoredPosition.x = -2 * w;
    if (doorRight) doorRight->anchoredPosition.x = 2 * w;
}

void SystemPanel::MoveDoor(engine::RectTransform* door, float x, std::function<void()> done) {
    if (!door) {
        if (done) done();
        return;
    }
    auto b = engine::UiTweens::MoveAnchoredX(*door, x, 1.f);
    if (done) b.setOnComplete(std::move(done));
}

void SystemPanel::ShowLoading(const std::string& targetScene) {
    if (loadingScreen) loadingScreen->SetActive(true);
    const float w = static_cast<float>(doorWidth);
    MoveDoor(doorLeft.get(), 0.5f * w, {});
    engine::Ref<SystemPanel> self(this);
    MoveDoor(doorRight.get(), -0.5f * w, [self, targetScene] {
        if (!self) return;
        if (self->txtLoading) self->txtLoading->gameObject().SetActive(true);
        if (!targetScene.empty()) self->sceneName = targetScene;
    });
    Invoke(&SystemPanel::HideLoading, 2);
}

void SystemPanel::HideLoading() {
    if (txtLoading) txtLoading->gameObject().SetActive(false);
    const float w = static_cast<float>(doorWidth);
    MoveDoor(doorLeft.get(), -2 * w, {});
    engine::Ref<SystemPanel> self(this);
    MoveDoor(doorRight.get(), 2 * w, [self] {
        if (self && self->loadingScreen) self->loadingScreen->SetActive(false);
    });
    engine::SceneManager::LoadScene(sceneName);
}

}  // namespace gulliver
