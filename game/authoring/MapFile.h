#pragma once
// The layout the authoring tool edits: created empty when the tool starts and never filled.
#include <vector>

namespace gulliver {

struct MapFile {
    std::vector<int> index;
    std::vector<int> obstacle;
};

}  // namespace gulliver
