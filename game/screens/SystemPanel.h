#pragma once
// The loading overlay: two doors close over the screen, then the scene loads and they open.
// The doors are anchored at the canvas's left and right edges by their centres, so they close at
// a quarter of the canvas in from each edge and meet in the middle. Their width is in canvas
// units, the units of every rectangle of the canvas, whatever the window's pixels.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Session.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace gulliver {

class SystemPanel final : public engine::Component {
public:
    static inline engine::Ref<SystemPanel>& instance = Session::Current().systemPanel;

    engine::Ref<engine::GameObject> loadingScreen;  // active only while the doors move or stand closed
    engine::Ref<engine::RectTransform> doorLeft;
    engine::Ref<engine::RectTransform> doorRight;
    engine::Ref<engine::Text> txtLoading;           // shown while the doors are closed
    float doorWidth = 0;                            // half the canvas width, in canvas units
    std::string sceneName;                          // loaded when the doors open

    // Set when the doors load a scene while closed: the next panel starts closed and opens them.
    static inline bool& openOnStart = Session::Current().doorsOpenOnStart;

    void Awake() override;
    void Start() override;

    void ShowLoading(const std::string& targetScene);
    void HideLoading();

private:
    void FitDoors();  // each door half the canvas wide, at rest outside it
    void OpenDoors();
    void MoveDoor(engine::RectTransform* door, float x, std::function<void()> done);
};

}  // namespace gulliver
