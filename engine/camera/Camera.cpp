/*
 * Keeps a shared list of enabled cameras in the order they were enabled; main() gives the front
 * one, and re-enabling a camera sends it to the back.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Camera::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
