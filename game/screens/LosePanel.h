#pragma once
// The lose panel: shown by the play controller about 2 s after a lost run. Its revive, skip and
// no-thanks buttons come with the ads; what the run needs of it is the panel itself.
#include "engine/core/Component.h"

namespace gulliver {

class LosePanel final : public engine::Component {};

}  // namespace gulliver
