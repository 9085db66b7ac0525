#pragma once
// A curve through keys (time, value) with in and out tangents, evaluated as a cubic Hermite
// between neighbouring keys and held flat outside the first and last key.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    void AddKey(const Keyframe& k);  // kept sorted by time
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    float Evaluate(float time) const;  // 0 for a curve without keys

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
