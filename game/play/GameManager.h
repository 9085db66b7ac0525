#pragma once
// The play scene's controller: builds the level from its file when the scene starts, then
// runs it — drags into the size slider, the race progress display, the end and its result.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/data/Session.h"
#include "game/levels/Road.h"
#include "game/play/KindTemplates.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Animator;
class VirtualCamera;
struct SkyMaterial;
}  // namespace engine

namespace gulliver {

class BotController;
class ReadData;
class TouchController;
class ProgressPanel;
class LosePanel;

class GameManager final : public engine::Component {
public:
    static inline engine::Ref<GameManager>& Instance = Session::Current().gameManager;  // reads as none once its scene is gone

    // Build: templates.
    engine::TemplateRef Road;         // straight road tile, laid 6 apart
    engine::TemplateRef bridge;       // 30 long
    engine::TemplateRef water;        // 30 long
    engine::TemplateRef curveRoad;    // 48 long
    KindTemplates laid;               // each kind laid by z (game/levels/ObstacleKind.h)
    engine::TemplateRef chest;
    engine::TemplateRef key;
    engine::TemplateRef coin;
    engine::Ref<engine::GameObject> roadParent_1;  // parent of the player's-lane bridges
    engine::Ref<engine::GameObject> roadParent_2;  // parent of the bot's-lane bridges
    std::shared_ptr<const engine::SkyMaterial> sBoxMat_1, sBoxMat_2, sBoxMat_3;  // sky, one per theme
    engine::Ref<BotController> bot;
    engine::Ref<ReadData> readData;
    engine::Ref<engine::Image> imgFog;             // the progress display's fill
    engine::Ref<engine::Image> imgIconPlayer;
    engine::Ref<engine::Image> imgIconBot;
    engine::Ref<engine::GameObject> rateUsPanel;   // the rate-us popup's object
    engine::Ref<engine::GameObject> handIcon;      // tutorial hand of level 1
    std::string sceneName;
    bool isEnd = false;
    bool isStart = false;
    bool win = false;
    bool haveBot = false;
    int roadLength = 0;
    float initRoadPos = 0;  // z of the next road piece
    float chestPos = 0;     // the race's finish distance
    float fogWidth = 0;
    engine::Ref<engine::Animator> chestAnim;  // the player's chest's animation

    // Run.
    engine::Ref<engine::VirtualCamera> cam_1;  // start, and a run without the bot
    engine::Ref<engine::VirtualCamera> cam_2;  // race
    engine::Ref<engine::VirtualCamera> cam_3;  // end, when the player finishes alive
    engine::Ref<engine::Slider> slider;        // the size control
    engine::Ref<TouchController> touch;        // the drag area
    float touchRange = 1;                      // drag sensitivity, in screen widths
    engine::Ref<engine::GameObject> processRoad;  // the race progress display
    engine::Ref<ProgressPanel> winPanel;
    engine::Ref<LosePanel> losePanel;

    // What the end of a run asks of the screens above this layer; the play scene's builder
    // wires them (an unwired one is skipped).
    struct ScreenCalls {
        std::function<engine::GameObject*(bool win)> resultPanel;  // the win or the lose panel's object
        std::function<void()> hideHome;                           // the home display's top, at the result
        std::function<void(bool win)> showResult;                 // that panel on (the win panel filled in), the other off
    } screens;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ChangeCam();
    void EndLevel(bool i, bool dead);
    // Whether p is more than margin beyond the built road's ends, beside it or above it; never
    // before a level is built.
    bool FarOutside(const glm::vec3& p, float margin) const;
    // The random generator's seed for a level's scene: the engine's seed mixed with the level.
    static std::uint64_t LevelSeed(std::uint64_t seed, int level);

private:
    void InitMap();
    void InitRoad();
    void InitChest();
    void InitCoinMap();
    void ChangeSkyBox();
    void ResultEnable();

    void PlaceAll(const ObstacleKindInfo& kind);
    void NoteStart();  // logs the run's start once
    bool startLogged_ = false;
    std::optional<float> roadEnd_;  // once the road is laid
};

}  // namespace gulliver
