#pragma once
// Work handed to the main-thread dispatcher may run after its owner is gone (the queue outlives
// a run of the game). Guard() wraps it so that it does nothing once the owner's lifeline is cut.
#include <memory>
#include <utility>

namespace gulliver {

class Lifeline {
public:
    template <class F>
    auto Guard(F f) const {
        return [w = std::weak_ptr<const char>(token_), f = std::move(f)](auto&&... a) mutable {
            if (auto held = w.lock()) f(std::forward<decltype(a)>(a)...);
        };
    }
    void Cut() { token_.reset(); }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>(0);
};

}  // namespace gulliver
