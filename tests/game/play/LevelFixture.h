#pragma once
// Small level files for the play tests, written as code: entry position -> values.
#include <map>
#include <vector>

#include "game/levels/Road.h"

namespace gulliver::testing {

// A sound 17-entry level: 10 tiles, chest at 40, kind 1, unless the map says otherwise.
inline std::vector<Road> Level(const std::map<int, std::vector<int>>& values, int index9 = 10) {
    std::vector<Road> l(17);
    for (int i = 0; i < 17; ++i) l[static_cast<size_t>(i)].index = i + 1;
    l[0].obstruct = {10};
    l[5].obstruct = {40};
    l[9].obstruct = {1};
    l[9].index = index9;
    for (const auto& [pos, v] : values) l[static_cast<size_t>(pos)].obstruct = v;
    return l;
}

}  // namespace gulliver::testing
