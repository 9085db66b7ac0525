/*
 * Drives the mixer from one of two clocks: the device's thread through Callback or, without a
 * device, the engine's frames through EndOfFrame.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

namespace engine {

AudioSystem::Locked::Locked(Mixer& m, AudioDevice* device) : mixer_(m), device_(device) {
    if (device_) device_->Lock();
}

AudioSystem::Locked::~Locked() {
    if (device_) device_->Unlock();
}

AudioSystem::~AudioSystem() { device_.reset(); }  // the device's thread stops before the mixer goes

VoiceId AudioSystem::Play(const ClipPtr& clip, float gain, float pitch) {
    if (!clip) return 0;
    // Called before the lock is taken, so a slow observer doesn't hold up the device's thread.
    if (observer_) observer_(*clip, gain, pitch);
    return mixer()->Play(clip, gain, pitch);
}

void AudioSystem::EndOfFrame() {
    // With a device open, Callback does the mixing; doing it here too would advance sounds twice.
    if (device_) return;
    const Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    owed_ += static_cast<double>(e->unscaledDeltaTime()) * sampleRate_;
    const auto frames = static_cast<int>(std::floor(owed_));
    if (frames <= 0) return;
    // Carries the fraction over: at 44100 Hz and 144 frames a second, 306.25 are owed each time,
    // so every fourth call mixes 307.
    owed_ -= frames;
    scratch_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
    mixer_.Mix(scratch_.data(), frames);
}

void AudioSystem::Callback(void* self, std::uint8_t* stream, int bytes) {
    // SDL holds the device's lock around this call.
    auto* audio = static_cast<AudioSystem*>(self);
    audio->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

}  // namespace engine
