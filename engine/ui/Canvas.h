#pragma once
// The root of a UI tree. Its rectangle is the screen in canvas units: the reference resolution
// (1080 x 1920) scaled to the screen. Expand (the default) keeps the whole reference layout in
// view: a taller screen shows more at the top and bottom, a wider one more at the sides.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;           // camera mode: the camera that draws the canvas
    float planeDistance = 100;         // camera mode: distance of the canvas plane
    int sortingOrder = 0;              // higher draws on top and takes pointers first
    glm::vec2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;      // MatchWidthOrHeight: 0 width ... 1 height

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    static float ScaleFactorFor(const glm::vec2& screen, const glm::vec2& reference, ScreenMatchMode mode,
                                float match);
    glm::vec2 size() const;  // in canvas units

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Canvases that are enabled on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& Live();
    // Fits the canvas's rectangle and transform to the screen; the UI system calls it each frame.
    void Fit();
};

// Alpha and interaction of a UI subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
