#pragma once
// Sounds made from arithmetic: oscillators, noise, glides, envelopes and a low-pass, summed into a
// clip. The game's effects and music are recipes of these, built at start-up; nothing is loaded.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/Clip.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sounding event of a clip: a note, a sweep or a burst of noise.
struct Tone {
    Wave wave = Wave::Sine;
    float at = 0;             // start, seconds into the clip
    float seconds = 0.1f;     // length, envelope included
    float hz = 440;           // pitch at the start (ignored by noise)
    float hzEnd = 0;          // pitch at the end, reached by an exponential glide; 0 holds the start
    float gain = 0.5f;
    float attack = 0.005f;    // linear rise from silence
    float release = 0.02f;    // linear fall to silence at the end
    float decay = 0;          // > 0: exponential fall after the attack, with this time constant
    float cutoff = 0;         // > 0: one-pole low-pass at this frequency, Hz
    float cutoffEnd = 0;      // the cutoff at the end (a sweep); 0 holds it
    float vibratoHz = 0;      // pitch wobble rate
    float vibratoDepth = 0;   // and depth, as a fraction of the pitch
    float duty = 0.5f;        // share of a square wave's period spent high
};

// Equal temperament, A4 (69) = 440 Hz.
float NoteHz(int midi);

struct RenderOptions {
    int sampleRate = 44100;
    float seconds = 0;         // the clip's length; 0: until the last tone ends
    bool loop = false;         // tones that run past the end continue from the start (seamless loops)
    std::uint32_t seed = 1;    // the noise's, so a recipe always gives the same clip
    float peak = 0;            // > 0: scaled so the loudest sample has this magnitude
};

Clip Render(std::string name, std::span<const Tone> tones, const RenderOptions& options = {});

}  // namespace engine
