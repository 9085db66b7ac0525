#pragma once
// Reading the size rules off the HUD: marks on the size slider at the sizes that matter (5: the
// small bots, 6: walls, mini cars and bridges, 7: big cars), the runner's size, a one-line hint
// the first time in a session each kind of obstacle comes into sight (and "Too big for the
// bridge!" as one starts to wobble), and the treasure keys held. It only reads the run.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/Road.h"

namespace engine {
class Slider;
class Text;
class GameObject;
}  // namespace engine

namespace gulliver {

enum class HintKind { SmallBots, Walls, MiniCars, BigCars, Bridges, Wobble, Count };

// The hint's line for a kind.
std::string_view HintText(HintKind kind);

// Where each kind of obstacle stands along the run (z), from a level's entries.
struct ObstacleRows {
    std::array<std::vector<float>, static_cast<size_t>(HintKind::Count)> z;
    static ObstacleRows Of(const std::vector<Road>& level);
};

// The first kind not yet shown that stands between z and reach ahead of it, if any.
std::optional<HintKind> HintDue(const ObstacleRows& rows, float z, float reach,
                                const std::array<bool, static_cast<size_t>(HintKind::Count)>& shown);

class SizeGuide final : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;  // the size slider the marks stand on
    float scaleValue = 1;                // the runner's slider value per size, over 1.3
    engine::Transform* hud = nullptr;    // the canvas the readout, hint and keys go on

    static constexpr float kHintSeconds = 2.6f;
    // Shown once per session: the hints a player has seen stay seen until the game is restarted.
    static inline std::array<bool, static_cast<size_t>(HintKind::Count)> shown{};

    // Makes the marks, the readout, the hint's card and the keys' pill; call while building the
    // HUD, so the panels made after it lie over them.
    void Build();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const std::string& hint() const { return hintLine_; }  // on screen now, or empty

private:
    void Show(HintKind kind);

    ObstacleRows rows_;
    engine::Ref<engine::Text> readout_, hintText_, keys_;
    engine::Ref<engine::GameObject> hintCard_;
    std::string hintLine_;
    float hintLeft_ = 0;
    float shownSize_ = -1;
    int shownKeys_ = -1;
    int listener_ = -1;
    bool wobbled_ = false;
};

}  // namespace gulliver
