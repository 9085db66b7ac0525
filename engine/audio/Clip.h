#pragma once
// A sound held in memory: mono samples in [-1, 1] at a sample rate.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Clip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace engine
