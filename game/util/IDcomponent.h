#pragma once
// Tags a pooled object with an integer, so that a pool can hand out objects by kind.
#include "engine/core/Component.h"

namespace gulliver {

class IDcomponent : public engine::Component {
public:
    int ID = 0;
};

}  // namespace gulliver
