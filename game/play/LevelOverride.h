#pragma once
// A level file to play in place of the one the level rule picks (the simulator's --level-file
// and the tests' fixtures). Set before the play scene loads; the builder takes it after the
// loader's reload, so the rest of the scene still follows the record's userLevel.
#include <optional>
#include <vector>

#include "game/levels/Road.h"

namespace gulliver {

struct LevelOverride {
    static void Set(std::vector<Road> entries) { Slot() = std::move(entries); }
    static void Clear() { Slot().reset(); }
    static const std::optional<std::vector<Road>>& Get() { return Slot(); }

private:
    static std::optional<std::vector<Road>>& Slot() {
        static std::optional<std::vector<Road>> slot;
        return slot;
    }
};

}  // namespace gulliver
