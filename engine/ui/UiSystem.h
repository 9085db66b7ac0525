#pragma once
// The UI service of one engine: fits the canvases to the screen, routes this frame's pointer
// events to UI elements and builds the draw list the renderer shows. Make one per engine (the
// app and tests that press UI elements) and destroy it before its engine; it detaches itself.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiFocus.h"

namespace engine {

class Canvas;
class Graphic;

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();  // the one of the current engine, or null

    int pixelDragThreshold = 10;  // a pressed pointer becomes a drag past this many pixels

    void PreUpdate() override;  // layout, then this frame's pointer events
    // A new scene starts without a focus shown: its first key move shows it.
    void OnSceneUnloaded() override { focus_.Hide(); }

    // Every visible graphic of every canvas, lowest sorting order first, in hierarchy order.
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return list_; }

    // The topmost raycast target under a screen point (canvas sort order, then hierarchy:
    // later siblings on top); null when none.
    Graphic* Raycast(const glm::vec2& screen);
    // Sends one pointer event at once (what PreUpdate does for each queued event).
    void Dispatch(const PointerEvent& e);

    // The keys' and pads' focus on the buttons; drawn over every canvas.
    UiFocus& focus() { return focus_; }
    const UiFocus& focus() const { return focus_; }

    // Canvases of the engine's scenes, in drawing order.
    const std::vector<Canvas*>& Canvases() const;
    void Layout();

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        std::vector<Ref<GameObject>> hovered;  // the element under the pointer and its ancestors
        Ref<GameObject> press, drag, click;
    };
    void UpdateHover(Pointer& p, GameObject* hit);

    Engine& engine_;
    UiDrawList list_;
    mutable std::vector<Canvas*> canvases_;
    std::vector<UiImagePtr> keep_;  // images the list points at, held until the next build
    std::map<int, Pointer> pointers_;
    UiFocus focus_{*this};
};

}  // namespace engine
