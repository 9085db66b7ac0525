#pragma once
// Sound output: the mixer behind SDL's audio device. Without a device (a server, CI, a machine
// with no sound card) it says so in one log line and runs on silently: the mixer still advances
// with the frames, so what plays and when it ends is the same as with a device. The device side
// (opening, closing, its lock) is SdlAudio.cpp: a program that never makes an AudioSystem, as the
// simulator, plays through the mixer's code without linking SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace engine {

// The device the mixer plays on; its thread calls AudioSystem's callback.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Lock() = 0;  // holds the device's thread off the mixer
    virtual void Unlock() = 0;
};

struct AudioOptions {
    bool openDevice = true;  // false: silent from the start, no device asked for
    int sampleRate = 44100;
    int bufferFrames = 1024;  // per device callback: about 23 ms at 44.1 kHz
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(const AudioOptions& options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool deviceOpen() const { return device_ != nullptr; }
    const std::string& driver() const { return driver_; }  // SDL's driver; empty without a device
    int sampleRate() const { return sampleRate_; }

    // The mixer, locked against the device's thread while the handle lives:
    // audio.mixer()->Play(clip) holds the lock for that one call.
    class Locked {
    public:
        Locked(Mixer& m, AudioDevice* device);
        ~Locked();
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
        Mixer* operator->() const { return &mixer_; }
        Mixer& operator*() const { return mixer_; }

    private:
        Mixer& mixer_;
        AudioDevice* device_;
    };
    Locked mixer() { return Locked(mixer_, device_.get()); }

    // Plays an effect and tells the observer, if one is set (tests, a debug log).
    VoiceId Play(const ClipPtr& clip, float gain = 1, float pitch = 1);
    using PlayObserver = std::function<void(const Clip& clip, float gain, float pitch)>;
    void SetPlayObserver(PlayObserver observer) { observer_ = std::move(observer); }

    // Without a device, mixes the frame's real time into nothing.
    void EndOfFrame() override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    int sampleRate_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;  // null: silent
    std::string driver_;
    PlayObserver observer_;
    double owed_ = 0;  // frames of real time not yet mixed, without a device
    std::vector<float> scratch_;
};

}  // namespace engine
