#pragma once
// The obstacle kind chosen in the authoring scene's palette (ObstacleKind, from 1); 0 until one
// is chosen.
#include "game/data/Session.h"

namespace gulliver {

struct BtnStatus {
    static inline int& sttBtn = Session::Current().authoringButton;
};

}  // namespace gulliver
