#pragma once
// The live (enabled, active) components of one kind that the renderer walks each frame. Members
// join in OnEnable and leave in OnDisable or when destroyed; removal is O(1) by swapping.
#include <vector>

namespace engine {

template <class T>
class Registry {
public:
    static const std::vector<T*>& items() { return items_; }
    static void Add(T* t) {
        if (t->registryIndex_ >= 0) return;
        t->registryIndex_ = static_cast<int>(items_.size());
        items_.push_back(t);
    }
    static void Remove(T* t) {
        const int i = t->registryIndex_;
        if (i < 0) return;
        items_[static_cast<size_t>(i)] = items_.back();
        items_[static_cast<size_t>(i)]->registryIndex_ = i;
        items_.pop_back();
        t->registryIndex_ = -1;
    }

private:
    static inline std::vector<T*> items_;
};

}  // namespace engine
