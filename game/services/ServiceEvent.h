#pragma once
// One subscriber slot of an outside service's event. A service may raise it on any thread: the
// handler is copied under the lock and called outside it, so it may unsubscribe itself.
#include <functional>
#include <mutex>
#include <utility>

namespace gulliver {

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler h) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(h);
    }
    void Unsubscribe() { Subscribe({}); }
    bool subscribed() const {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(handler_);
    }

    void Raise(Args... args) const {
        Handler h;
        {
            std::lock_guard lock(mutex_);
            h = handler_;
        }
        if (h) h(args...);
    }

private:
    mutable std::mutex mutex_;
    Handler handler_;
};

}  // namespace gulliver
