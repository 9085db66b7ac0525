#pragma once
// The rate-us popup, shown by the play controller on the levels it names: five stars, what the
// popup says, and a close button that comes later. Layout: the "RateUsPanel" section of
// assets/layout.json.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gulliver {

// The popup's object (its component is a RateUsPanel), hidden.
engine::GameObject* BuildRateUsPanel(engine::Transform* root);

}  // namespace gulliver
