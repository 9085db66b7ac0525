#pragma once
// Owns the run camera's follow offset and can shake it. It also frames the three virtual
// cameras by the runner's size: the run camera, the race camera and the end camera each place
// themselves and their look-at point from a table of sizes, so the runner stays whole, the road
// ahead shows over its head and, in a race, the bot stays at the side, from the smallest size
// to the biggest. The race camera also keeps the rival whole on screen while it is within
// reach: it steps back along its line of sight as far as that takes, up to a limit; a rival
// left farther behind is let go once it has left the screen, never cut by the camera's near
// plane on its way.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "game/data/Session.h"
#include "game/play/CameraFraming.h"

namespace engine {
class Camera;
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace gulliver {

class CameraController final : public engine::Component {
public:
    static inline engine::Ref<CameraController>& Instance = Session::Current().cameraController;

    engine::Ref<engine::VirtualCamera> camPos;   // the camera whose follow offset is shaken
    engine::Ref<engine::VirtualCamera> tempCam;  // camPos's follow-offset holder, found at start
    glm::vec3 camLocalPos{0.f};                  // the framed follow offset, restored after a shake

    // Framing by size (scene data).
    struct Framed {
        engine::Ref<engine::VirtualCamera> cam;
        engine::Ref<engine::GameObject> target;  // the point it looks at: a child of the runner
        std::vector<CameraFraming> table;
    };
    engine::Ref<engine::GameObject> runner;  // whose size frames the cameras
    Framed run, race, end;                   // run.cam is camPos
    engine::Ref<engine::GameObject> rival;   // the bot racer, kept in the race camera's view
    engine::Ref<engine::Camera> view;        // the camera drawn through: its near clip, the screen's shape
    // Within reach: the race camera stands at most this many times as far from its look-at
    // point as its table says.
    float raceReach = 1.8f;

    // The part of the screen the race camera keeps the rival in: clear of the slider at the
    // bottom and the progress bar at the top (normalised screen units).
    static constexpr glm::vec2 kRaceScreenLo{-0.95f, -0.70f}, kRaceScreenHi{0.95f, 0.78f};
    static constexpr float kRaceClearance = 1.f;  // world units past the near plane
    static constexpr float kRaceFogDepth = 0.5f;   // the runner no deeper in the fog than this share of it

    void Awake() override;
    void Start() override;
    void Update() override;

    // A timed sequence for the caller to run on one of its own components (and stop at will).
    engine::Coroutine Shake(float duration, float magnitude);

private:
    static engine::Coroutine ShakeSeq(engine::Ref<CameraController> self, float duration, float magnitude);
    void Frame();
    void Frame(Framed& f, float size, bool offset);
    // The race camera's step back from its table's place, along its line of sight.
    float RaceStepBack(const CameraFraming& at);

    int shakes_ = 0;        // running shakes: the run camera's offset is theirs meanwhile
    float raceBack_ = 0;    // how far the race camera stands back of its table's place now
};

}  // namespace gulliver
