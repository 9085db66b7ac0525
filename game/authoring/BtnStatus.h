#pragma once
// The obstacle kind chosen in the authoring scene's palette (ObstacleKind, from 1); 0 until one
// is chosen.
namespace gulliver {

struct BtnStatus {
    static inline int sttBtn = 0;
};

}  // namespace gulliver
