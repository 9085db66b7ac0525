#pragma once
// One entry of a level file: its meaning is fixed by its position in the file.
#include <vector>

namespace gulliver {

struct Road {
    int index = 0;
    std::vector<int> obstruct;  // absent in the file counts as no values

    bool operator==(const Road&) const = default;
};

}  // namespace gulliver
