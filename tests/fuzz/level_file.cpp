// The level-file reader on any bytes: it returns, within its limits, a sound level or one line
// naming the file and the fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/levels/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gulliver;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelFile f = ParseLevelFile("Level_fuzz", text);
    if (!f.ok()) {
        if (!f.list.empty() || f.error.rfind("Level file Level_fuzz ", 0) != 0 || f.error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    if (size > kLevelMaxBytes || f.list.size() < static_cast<size_t>(kLevelMinEntries) || f.list.size() > kLevelMaxEntries)
        std::abort();
    size_t obstacles = 0;
    for (const Road& r : f.list) {
        if (r.obstruct.size() > kLevelMaxValues) std::abort();
        obstacles += r.obstruct.size();
    }
    for (LevelEntry e : kEntriesWithFirstValue)
        if (EntryOf(f.list, e).obstruct.empty()) std::abort();
    if (EntryOf(f.list, LevelEntry::RoadTiles).obstruct[0] > kLevelMaxRoadTiles) std::abort();
    (void)obstacles;
    return 0;
}
