/*
 * Polling appends the queued events to the caller's list in order, then empties the queue so none
 * is delivered twice.
 */
#include "engine/platform/Window.h"

namespace engine {

void HeadlessWindow::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

std::unique_ptr<HeadlessWindow> CreateHeadlessWindow(int width, int height) {
    return std::make_unique<HeadlessWindow>(glm::ivec2{width, height});
}

}  // namespace engine
