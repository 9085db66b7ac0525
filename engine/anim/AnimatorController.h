#pragma once
// What an animator can play, built in code: layers of named states, each with its clip name,
// length in seconds and loop flag, and a default state per layer.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorStateDesc {
    std::string name;
    std::string clip;     // empty: the state plays no clip
    float length = 1;     // seconds at speed 1
    bool loop = true;
    float speed = 1;
};

struct AnimatorLayerDesc {
    std::string name;
    float defaultWeight = 1;
    std::vector<AnimatorStateDesc> states;
    std::string defaultState;  // empty: the first state

    AnimatorLayerDesc& State(std::string stateName, std::string clip, float length, bool loop = true);
    int Find(const std::string& stateName) const;  // -1 when absent
    int DefaultIndex() const;                      // -1 for a layer without states
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorLayerDesc> layers;

    AnimatorLayerDesc& Layer(std::string layerName, float weight = 1);
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
