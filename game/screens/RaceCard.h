#pragma once
// A race's presentation: the rival's name card and a 3-2-1 count on the home display of a race
// level, "GO!" as the run starts, and at the end "YOU BEAT NAME!" on the win panel or "NAME WON"
// on the lose panel when the rival reached its chest first. Drawn only: the count never holds
// the start back, the first drag starts the run whenever it comes, as in every level.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

// The rival's name for a level: the same for a level every time.
std::string_view RivalName(int level);
// What the count shows `seconds` after it began, before the run starts: "3", "2", "1", "GO!".
std::string_view CountAt(float seconds);

class RaceCard final : public engine::Component {
public:
    static constexpr float kStep = 0.8f;  // seconds per number

    engine::Ref<engine::GameObject> winPanel, losePanel;

    // Makes the card and the count over the HUD root (call while building the HUD).
    void Build(engine::Transform* root);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const std::string& name() const { return name_; }

private:
    engine::Ref<engine::GameObject> card_, count_;
    engine::Ref<engine::Text> nameText_, countText_;
    std::string name_;
    bool known_ = false, race_ = false, started_ = false, lost_ = false, titled_ = false;
    float clock_ = 0, goLeft_ = 0;
    int listener_ = -1;
};

}  // namespace gulliver
