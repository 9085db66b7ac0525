#pragma once
// The mixer: voices of effects and the music's loops summed into stereo frames. A plain object
// over buffers, with no device and no thread of its own; whoever owns it guards it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/Clip.h"

namespace engine {

enum class Bus { Effects, Music };
using VoiceId = std::uint32_t;  // 0: no voice

class Mixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 24;     // the oldest effect gives way to a new one beyond this
    static constexpr int kMaxTracks = 3;      // music loops sounding at once during cross-fades
    static constexpr int kRampFrames = 256;   // volume and hold changes take this long: no clicks

    explicit Mixer(int sampleRate = 44100);

    // Effects. pitch 1 plays the clip as it is, 2 an octave up (and twice as fast).
    VoiceId Play(ClipPtr clip, float gain = 1, float pitch = 1);
    void SetPitch(VoiceId id, float pitch);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Music: `loop` fades in over `fadeSeconds` while the others fade out; a loop that is still
    // fading out comes back from where it is. Asking for the loop already playing changes nothing.
    void PlayMusic(ClipPtr loop, float fadeSeconds);
    void StopMusic(float fadeSeconds);
    const ClipPtr& music() const { return music_; }  // the loop playing or fading in; null: none
    float MusicLevel(const Clip& loop) const;       // its cross-fade level, 0 to 1
    // Held music keeps its place and its fades and sounds nothing until let go.
    void HoldMusic(bool held) { musicHeld_ = held; }
    bool musicHeld() const { return musicHeld_; }

    // 0 silences the bus within kRampFrames; effects still start and run their course.
    void SetVolume(Bus bus, float volume);
    float volume(Bus bus) const { return target_[Index(bus)]; }

    // Writes `frames` interleaved stereo frames over what `out` held, advancing every voice.
    void Mix(float* out, int frames);
    int sampleRate() const { return sampleRate_; }

private:
    struct Voice {
        ClipPtr clip;
        double position = 0;  // in the clip's samples
        float gain = 1;
        float pitch = 1;
        VoiceId id = 0;
    };
    struct Track {
        ClipPtr clip;
        double position = 0;
        float level = 0;   // cross-fade gain
        float target = 0;  // 0 or 1
        int fadeLeft = 0;  // frames until level reaches target
    };
    static int Index(Bus b) { return b == Bus::Music ? 1 : 0; }
    static float Ramp(float current, float target);
    int FadeFrames(float seconds) const;

    int sampleRate_;
    std::vector<Voice> voices_;
    std::vector<Track> tracks_;
    ClipPtr music_;
    VoiceId nextId_ = 1;
    std::array<float, 2> target_{1, 1};
    std::array<float, 2> current_{1, 1};
    bool musicHeld_ = false;
    float hold_ = 1;  // ramps to 0 while the music is held
    std::vector<float> effectsBuf_, musicBuf_, holdBuf_;  // one Mix call's sums, kept to spare allocations
};

}  // namespace engine
