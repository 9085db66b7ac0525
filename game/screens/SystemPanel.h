#pragma once
// The loading overlay: two doors close over the screen, then the scene loads and they open.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace gulliver {

class SystemPanel final : public engine::Component {
public:
    static inline engine::Ref<SystemPanel> instance;

    engine::Ref<engine::GameObject> loadingScreen;  // active only while the doors move or stand closed
    engine::Ref<engine::RectTransform> doorLeft;
    engine::Ref<engine::RectTransform> doorRight;
    engine::Ref<engine::Text> txtLoading;           // shown while the doors are closed
    int doorWidth = 0;                              // half the screen width in pixels
    std::string sceneName;                          // loaded when the doors open

    void Awake() override;

    void ShowLoading(const std::string& targetScene);
    void HideLoading();

private:
    void MoveDoor(engine::RectTransform* door, float x, std::function<void()> done);
};

}  // namespace gulliver
