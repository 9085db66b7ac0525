#pragma once
// The utility library's base of layout components.
#include <functional>

#include "engine/core/Component.h"

namespace gulliver {

class MyAlignment : public engine::Component {
public:
    virtual void Initialize() {}
    virtual void Align() {}
    virtual void AlignByTweener(std::function<void()> onFinish) { (void)onFinish; }
};

}  // namespace gulliver
