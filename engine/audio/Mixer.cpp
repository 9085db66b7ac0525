/*
 * Sums effect voices and music tracks into stereo, resampling each clip to the output rate. The
 * control methods change only lists and targets; Mix does the work over time, moving positions,
 * fades and volume ramps frame by frame and removing what has ended. Voices run once and are known
 * by id, while tracks loop and are known by their clip's address. Nothing here locks, so control
 * calls and Mix must not overlap.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The lower bound keeps playback moving forward: a pitch of 0 would hold a voice in place for
// good, and a negative one would run it off the front of the clip.
constexpr float kMinPitch = 1.f / 16, kMaxPitch = 16;

// Interpolates linearly between neighbours: position 2.25 with s[2] = 0 and s[3] = 0.4 gives 0.1.
// After the last sample a loop heads for its first one, anything else for silence. The position
// must lie in [0, s.size()).
float Sample(const std::vector<float>& s, double position, bool wrap) {
    const auto i = static_cast<size_t>(position);
    const float frac = static_cast<float>(position - static_cast<double>(i));
    const size_t j = i + 1 < s.size() ? i + 1 : wrap ? 0 : i;
    const float b = i + 1 < s.size() || wrap ? s[j] : 0.f;
    return s[i] + (b - s[i]) * frac;
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
    voices_.reserve(kMaxVoices);  // the device's thread never allocates for a voice
    tracks_.reserve(kMaxTracks + 1);
    for (auto* b : {&effectsBuf_, &musicBuf_, &holdBuf_}) b->reserve(4096);  // larger than a device's buffer
}

VoiceId Mixer::Play(ClipPtr clip, float gain, float pitch) {
    if (!clip || clip->samples.empty()) return 0;
    if (voices_.size() >= kMaxVoices)
        voices_.erase(std::min_element(voices_.begin(), voices_.end(),
                                       [](const Voice& a, const Voice& b) { return a.id < b.id; }));
    const VoiceId id = nextId_++;
    // Skips 0 when the counter wraps, as 0 means no voice.
    if (nextId_ == 0) nextId_ = 1;
    voices_.push_back({std::move(clip), 0.0, std::max(gain, 0.f), std::clamp(pitch, kMinPitch, kMaxPitch), id});
    return id;
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    for (Voice& v : voices_)
        if (v.id == id) v.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void Mixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::IsPlaying(VoiceId id) const {
    return id != 0 && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

// At least one frame, so that Mix never divides by a zero fadeLeft and still lands on the target.
int Mixer::FadeFrames(float seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate_))));
}

void Mixer::PlayMusic(ClipPtr loop, float fadeSeconds) {
    if (!loop || loop->samples.empty()) {
        StopMusic(fadeSeconds);
        return;
    }
    // Compares pointers, not contents: an equal clip loaded twice counts as another loop.
    if (music_ == loop) return;
    music_ = loop;
    const int frames = FadeFrames(fadeSeconds);
    bool found = false;
    for (Track& t : tracks_) {
        // Tracks fade from their present level, so a loop called back halfway through its fade-out
        // rises from 0.5 without restarting.
        t.target = t.clip == loop ? 1.f : 0.f;
        t.fadeLeft = frames;
        found = found || t.clip == loop;
    }
    // When the loop wasn't found, all existing tracks are fading out, so dropping one never
    // removes the wanted music.
    if (!found) {
        if (tracks_.size() >= kMaxTracks)  // the quietest of those fading out makes room
            tracks_.erase(std::min_element(tracks_.begin(), tracks_.end(),
                                           [](const Track& a, const Track& b) { return a.level < b.level; }));
        tracks_.push_back({std::move(loop), 0.0, 0.f, 1.f, frames});
    }
    // With no fade the levels are set here, as Mix would otherwise still give the change one
    // frame.
    if (fadeSeconds <= 0) {
        for (Track& t : tracks_) t.level = t.target;
        std::erase_if(tracks_, [](const Track& t) { return t.target == 0; });
    }
}

void Mixer::StopMusic(float fadeSeconds) {
    music_.reset();
    const int frames = FadeFrames(fadeSeconds);
    for (Track& t : tracks_) {
        t.target = 0;
        t.fadeLeft = frames;
    }
    if (fadeSeconds <= 0) tracks_.clear();
}

float Mixer::MusicLevel(const Clip& loop) const {
    for (const Track& t : tracks_)
        if (t.clip.get() == &loop) return t.level;
    return 0;
}

void Mixer::SetVolume(Bus bus, float volume) { target_[Index(bus)] = std::clamp(volume, 0.f, 1.f); }

// Moves one frame towards the target without passing it: 1 to 0.5 takes 128 frames. Landing
// exactly on the target is what lets Mix test hold_ against 0.
float Mixer::Ramp(float current, float target) {
    constexpr float kStep = 1.f / kRampFrames;
    if (current < target) return std::min(target, current + kStep);
    return std::max(target, current - kStep);
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    const auto n = static_cast<size_t>(frames);
    effectsBuf_.assign(n, 0.f);
    musicBuf_.assign(n, 0.f);

    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        // Clip samples per output frame: a 22050 Hz clip at pitch 2 steps by 1 in a 44100 Hz
        // mixer.
        const double step = v.pitch * static_cast<double>(v.clip->sampleRate) / sampleRate_;
        const auto end = static_cast<double>(s.size());
        for (size_t f = 0; f < n && v.position < end; ++f) {
            effectsBuf_[f] += Sample(s, v.position, false) * v.gain;
            v.position += step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.clip->samples.size()); });

    // Held music runs on until its hold ramp reaches silence, then stands where it is.
    std::vector<float>& gain = holdBuf_;
    gain.assign(n, 0.f);
    // The number of frames in which tracks advance. If the music is held and already silent it
    // becomes 0, so positions and cross-fades both stand still.
    size_t sounding = n;
    for (size_t f = 0; f < n; ++f) {
        hold_ = Ramp(hold_, musicHeld_ ? 0.f : 1.f);
        gain[f] = hold_;
        if (musicHeld_ && hold_ == 0 && sounding == n) sounding = f;
    }
    for (Track& t : tracks_) {
        const std::vector<float>& s = t.clip->samples;
        const double step = static_cast<double>(t.clip->sampleRate) / sampleRate_;
        const auto size = static_cast<double>(s.size());
        for (size_t f = 0; f < sounding; ++f) {
            if (t.fadeLeft > 0) {  // straight to the target, landing on it exactly
                // Dividing by the frames left gives a straight line from any level: 0 to 1 in 4
                // frames goes 0.25, 0.5, 0.75, 1.
                t.level += (t.target - t.level) / static_cast<float>(t.fadeLeft);
                if (--t.fadeLeft == 0) t.level = t.target;
            }
            musicBuf_[f] += Sample(s, t.position, true) * t.level;
            t.position += step;
            if (t.position >= size) t.position -= size;
        }
    }
    // The target is checked as well, since a loop just starting to fade in may also be at level 0.
    std::erase_if(tracks_, [](const Track& t) { return t.level == 0 && t.target == 0; });

    for (size_t f = 0; f < n; ++f) {
        current_[0] = Ramp(current_[0], target_[0]);
        current_[1] = Ramp(current_[1], target_[1]);
        // The hold gain applies to music only; effects keep sounding while it is held.
        const float x = effectsBuf_[f] * current_[0] + musicBuf_[f] * current_[1] * gain[f];
        out[2 * f] = out[2 * f + 1] = std::clamp(x, -1.f, 1.f);
    }
}

}  // namespace engine
