#pragma once
// Pointer input of the current frame, in screen pixels with the origin at the bottom left.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int id;  // 0: the mouse; touches count from 1
    glm::vec2 position;
};

struct Input {
    // Events that arrived for this frame, in order.
    static const std::vector<PointerEvent>& events();
    static bool GetMouseButton(int button);      // held (the first pointer for button 0)
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static glm::vec2 mousePosition();
    static bool backPressed();  // the back button (Escape on a desktop) this frame
};

// The drawing surface in pixels and its safe area (the whole surface on desktop).
struct Screen {
    static int width();
    static int height();
    static glm::vec4 safeArea();  // x, y, width, height
    static void Set(int width, int height);
    static void SetSafeArea(const glm::vec4& area);
};

}  // namespace engine
