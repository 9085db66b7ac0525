/*
 * Finds the first row that reaches the size and blends from the row before it.
 */
#include "game/play/CameraFraming.h"

namespace gulliver {

CameraFraming FramingAt(const std::vector<CameraFraming>& table, float size) {
    if (size <= table.front().size) return table.front();
    for (size_t i = 1; i < table.size(); ++i) {
        const CameraFraming& a = table[i - 1];
        const CameraFraming& b = table[i];
        if (size <= b.size) {
            // Never divides by zero: a.size < size <= b.size here. Rows 1 and 3 give k = 0.5 at
            // size 2.
            const float k = (size - a.size) / (b.size - a.size);
            return {size, glm::mix(a.offset, b.offset, k), glm::mix(a.look, b.look, k)};
        }
    }
    return table.back();
}

}  // namespace gulliver
