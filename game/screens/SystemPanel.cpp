/*
 * Moves two doors across the screen around a scene load. ShowLoading closes them and names the
 * target, HideLoading opens them and loads it, and the static openOnStart tells the panel of the
 * new scene to begin closed. MoveDoor carries each slide and its follow-up step.
 */
#include "game/screens/SystemPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Text.h"

namespace gulliver {

void SystemPanel::Awake() {
    if (instance && instance.get() != this) engine::Destroy(&instance->gameObject());
    instance = this;
    FitDoors();
}

void SystemPanel::Start() {
    if (!openOnStart) return;
    openOnStart = false;
    // The scene came in behind closed doors: they open on its first frame.
    if (loadingScreen) loadingScreen->SetActive(true);
    if (doorLeft) doorLeft->anchoredPosition.x = 0.5f * doorWidth;
    if (doorRight) doorRight->anchoredPosition.x = -0.5f * doorWidth;
    OpenDoors();
}

void SystemPanel::FitDoors() {
    const engine::RectTransform* any = doorLeft ? doorLeft.get() : doorRight.get();
    const engine::Canvas* c = any ? any->canvas() : nullptr;
    doorWidth = (c ? c->size().x : static_cast<float>(engine::Screen::width())) / 2;
    for (auto* door : {doorLeft.get(), doorRight.get()})
        if (door) door->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, doorWidth);
    // Positions are door centres. On a canvas 1080 wide doorWidth is 540: the left door rests at
    // -1080, wholly outside, and closes at 270, covering 0 to 540.
    if (doorLeft) doorLeft->anchoredPosition.x = -2 * doorWidth;
    if (doorRight) doorRight->anchoredPosition.x = 2 * doorWidth;
}

void SystemPanel::MoveDoor(engine::RectTransform* door, float x, std::function<void()> done) {
    // Without a door the follow-up still runs, at once, so a missing right door does not stop the
    // scene from being named.
    if (!door) {
        if (done) done();
        return;
    }
    auto b = engine::UiTweens::MoveAnchoredX(*door, x, 1.f);
    if (done) b.setOnComplete(std::move(done));
}

void SystemPanel::ShowLoading(const std::string& targetScene) {
    // The window may have changed its shape since the panel woke.
    FitDoors();
    if (loadingScreen) loadingScreen->SetActive(true);
    const float w = doorWidth;
    MoveDoor(doorLeft.get(), 0.5f * w, {});
    engine::Ref<SystemPanel> self(this);
    MoveDoor(doorRight.get(), -0.5f * w, [self, targetScene] {
        if (!self) return;
        if (self->txtLoading) self->txtLoading->gameObject().SetActive(true);
        if (!targetScene.empty()) self->sceneName = targetScene;
    });
    // The slide takes 1 s, so its completion has set sceneName before this call reads it.
    Invoke(&SystemPanel::HideLoading, 2);
}

void SystemPanel::HideLoading() {
    OpenDoors();
    if (sceneName.empty()) return;  // nothing was ever named: the doors just open again
    // Set before the load because the next panel's Start reads it, then clears it so that it
    // serves one load.
    openOnStart = true;
    engine::SceneManager::LoadScene(sceneName);
}

void SystemPanel::OpenDoors() {
    if (txtLoading) txtLoading->gameObject().SetActive(false);
    const float w = doorWidth;
    MoveDoor(doorLeft.get(), -2 * w, {});
    engine::Ref<SystemPanel> self(this);
    MoveDoor(doorRight.get(), 2 * w, [self] {
        if (self && self->loadingScreen) self->loadingScreen->SetActive(false);
    });
}

}  // namespace gulliver
