#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// xorshift32: cheap, and the same on every machine.
struct Noise {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

float Oscillator(Wave w, float phase, float duty, Noise& noise) {
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Square: return phase < duty ? 1.f : -1.f;
        case Wave::Triangle: return 4.f * std::abs(phase - 0.5f) - 1.f;
        case Wave::Saw: return 2.f * phase - 1.f;
        case Wave::Noise: return noise.Next();
    }
    return 0;
}

// Linear ramps at both ends; the exponential decay is applied by the caller, step by step.
struct Ramps {
    float attack, toAttack, seconds, toRelease;  // the reciprocals spare a division per sample
    explicit Ramps(const Tone& t)
        : attack(t.attack), toAttack(t.attack > 0 ? 1 / t.attack : 0), seconds(t.seconds),
          toRelease(t.release > 0 ? 1 / t.release : 0) {}
    float At(float s) const {
        float e = s < attack ? s * toAttack : 1.f;
        if (toRelease > 0) e *= std::clamp((seconds - s) * toRelease, 0.f, 1.f);
        return e;
    }
};

// Per-sample factor that takes `from` to `to` over `count` samples along an exponential curve
// (pitch and cutoff glides sound even that way); 1 when there is no glide.
double GlideFactor(float from, float to, long count) {
    return from > 0 && to > 0 ? std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(count)) : 1.0;
}

float LowPassCoefficient(double hz, int rate) {
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / rate));
}

void AddTone(const Tone& t, std::vector<float>& out, int rate, bool loop, Noise noise) {
    const auto n = static_cast<long>(out.size());
    const long first = std::lround(t.at * static_cast<float>(rate));
    const long count = std::lround(t.seconds * static_cast<float>(rate));
    if (count <= 0 || n == 0) return;
    const auto dt = 1.f / static_cast<float>(rate);
    // Glides, the decay and the cutoff advance by a product per sample instead of a pow or an exp.
    double hz = t.hz, cutoff = t.cutoff, decay = 1;
    const double hzStep = GlideFactor(t.hz, t.hzEnd, count);
    const double cutoffStep = GlideFactor(t.cutoff, t.cutoffEnd, count);
    const double decayStep = t.decay > 0 ? std::exp(-1.0 / (static_cast<double>(t.decay) * rate)) : 1.0;
    float a = t.cutoff > 0 ? LowPassCoefficient(cutoff, rate) : 1.f;
    const Ramps ramps(t);
    float phase = 0, filtered = 0;
    long i = loop ? ((first % n) + n) % n : first;
    for (long k = 0; k < count; ++k, ++i) {
        if (i >= n) {
            if (!loop) break;
            i -= n;
        }
        const float s = static_cast<float>(k) * dt;
        float f = static_cast<float>(hz);
        if (t.vibratoDepth > 0) f *= 1.f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * s);
        float x = Oscillator(t.wave, phase, t.duty, noise);
        phase += f * dt;
        if (phase >= 1) phase -= std::floor(phase);
        if (t.cutoff > 0) {
            if (cutoffStep != 1.0 && k % 16 == 0) a = LowPassCoefficient(cutoff, rate);
            filtered += a * (x - filtered);
            x = filtered;
        }
        if (i >= 0) out[static_cast<size_t>(i)] += x * t.gain * ramps.At(s) * static_cast<float>(decay);
        hz *= hzStep;
        cutoff *= cutoffStep;
        if (s >= t.attack) decay *= decayStep;
    }
}

}  // namespace

float NoteHz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

Clip Render(std::string name, std::span<const Tone> tones, const RenderOptions& o) {
    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = o.sampleRate;
    float seconds = o.seconds;
    if (seconds <= 0)
        for (const Tone& t : tones) seconds = std::max(seconds, t.at + t.seconds);
    clip.samples.assign(static_cast<size_t>(std::lround(seconds * static_cast<float>(o.sampleRate))), 0.f);
    std::uint32_t seed = o.seed ? o.seed : 1;
    for (const Tone& t : tones) {
        AddTone(t, clip.samples, o.sampleRate, o.loop, Noise{seed});
        seed = seed * 1664525u + 1013904223u;  // each tone its own noise
        if (!seed) seed = 1;
    }
    if (o.peak > 0) {
        float loudest = 0;
        for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
        if (loudest > 0)
            for (float& s : clip.samples) s *= o.peak / loudest;
    }
    return clip;
}

}  // namespace engine
