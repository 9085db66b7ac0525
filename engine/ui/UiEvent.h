#pragma once
// A list of listeners called in the order they were added (a button's click, a slider's change).
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a key for RemoveListener.
    std::uint64_t AddListener(Listener f) {
        listeners_.push_back({++nextKey_, std::move(f)});
        return nextKey_;
    }
    void RemoveListener(std::uint64_t key) { std::erase_if(listeners_, [key](auto& l) { return l.key == key; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // A listener may add or remove listeners; the ones present when Invoke began are called.
    void Invoke(Args... args) {
        const auto snapshot = listeners_;
        for (auto& l : snapshot) l.fn(args...);
    }

private:
    struct Entry {
        std::uint64_t key;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::uint64_t nextKey_ = 0;
};

}  // namespace engine
