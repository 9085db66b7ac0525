#pragma once
// A scripted finger on the play screen: pressed at the screen's centre one frame before its
// first movement, moved sideways by each entry's pixels when its time comes, and lifted after
// the last one unless told to stay down.
#include <cstddef>
#include <vector>

#include "game/play/SizeSchedule.h"

namespace engine {
class Engine;
}

namespace gulliver {

class DragScript {
public:
    DragScript(std::vector<ScheduleEntry> moves, bool release) : moves_(std::move(moves)), release_(release) {}

    // Before a frame of `frame` seconds; now: the script's clock (game seconds of the play scene).
    void Feed(engine::Engine& e, double now, double frame);

private:
    std::vector<ScheduleEntry> moves_;
    bool release_;
    std::size_t next_ = 0;
    bool pressed_ = false, released_ = false;
    float x_ = 0;
};

}  // namespace gulliver
