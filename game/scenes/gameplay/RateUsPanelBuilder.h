#pragma once
// The rate-us popup: for now its backdrop, shown by the play controller after some wins.
// Layout: the "rateUsPanel" section of assets/layout.json.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gulliver {

// The popup's object, hidden.
engine::GameObject* BuildRateUsPanel(engine::Transform* root);

}  // namespace gulliver
