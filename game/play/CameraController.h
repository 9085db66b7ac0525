#pragma once
// Owns the run camera's follow offset and can shake it. It also frames the three virtual
// cameras by the runner's size: the run camera, the race camera and the end camera each place
// themselves and their look-at point from a table of sizes, so the runner stays whole, the road
// ahead shows over its head and, in a race, the bot stays at the side, from the smallest size
// to the biggest.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "game/play/CameraFraming.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace gulliver {

class CameraController final : public engine::Component {
public:
    static inline engine::Ref<CameraController> Instance;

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

    void Awake() override;
    void Start() override;
    void Update() override;

    // A timed sequence for the caller to run on one of its own components (and stop at will).
    engine::Coroutine Shake(float duration, float magnitude);

private:
    static engine::Coroutine ShakeSeq(engine::Ref<CameraController> self, float duration, float magnitude);
    void Frame();
    void Frame(Framed& f, float size, bool offset);

    int shakes_ = 0;  // running shakes: the run camera's offset is theirs meanwhile
};

}  // namespace gulliver
