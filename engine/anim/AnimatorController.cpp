/*
 * Builds a controller's layers and states by appending to vectors, and looks states up by name as
 * the indices the animator works with.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorLayerDesc& AnimatorLayerDesc::State(std::string stateName, std::string clip, float length, bool loop) {
    AnimatorStateDesc s;
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return *this;
}

// With duplicate names the first one wins.
int AnimatorLayerDesc::Find(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorLayerDesc::DefaultIndex() const {
    if (states.empty()) return -1;
    // A default name that matches no state falls back to the first state.
    const int i = defaultState.empty() ? 0 : Find(defaultState);
    return i < 0 ? 0 : i;
}

// The reference points into layers, so a further Layer call may invalidate it; add this layer's
// states first.
AnimatorLayerDesc& AnimatorController::Layer(std::string layerName, float weight) {
    AnimatorLayerDesc l;
    l.name = std::move(layerName);
    l.defaultWeight = weight;
    layers.push_back(std::move(l));
    return layers.back();
}

}  // namespace engine
