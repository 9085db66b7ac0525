#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "engine/platform/DriverAllocations.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// ALSA prints its own complaints about a missing sound card straight to stderr; the reason
// reaches our one log line through SDL_GetError. At GV_LOG_LEVEL=debug they are left to show.
class QuietStderr {
public:
    QuietStderr() {
        if (Log::level() == Log::Level::Debug) return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) Restore();
        if (null >= 0) close(null);
    }
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
};

}  // namespace

AudioSystem::Locked::Locked(Mixer& m, std::uint32_t device) : mixer_(m), device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
}

AudioSystem::Locked::~Locked() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

AudioSystem::AudioSystem(const AudioOptions& o) : sampleRate_(o.sampleRate), mixer_(o.sampleRate) {
    if (!o.openDevice) return;
    DriverAllocations driverKeeps;
    SDL_AudioSpec have{};
    std::string problem;
    {
        QuietStderr quiet;  // our own lines come after it
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = std::string("SDL audio cannot start (") + SDL_GetError() + ")";
        } else {
            subsystemUp_ = true;
            SDL_AudioSpec want{};
            want.freq = o.sampleRate;
            want.format = AUDIO_F32SYS;
            want.channels = Mixer::kChannels;
            want.samples = static_cast<Uint16>(o.bufferFrames);
            want.callback = &AudioSystem::Callback;
            want.userdata = this;
            // No changes allowed: SDL converts our float stereo to whatever the device takes.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            const char* driver = SDL_GetCurrentAudioDriver();
            driver_ = driver ? driver : "?";
            if (device_ == 0) {
                problem = "no audio device on the " + driver_ + " driver (" + SDL_GetError() + ")";
                driver_.clear();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                subsystemUp_ = false;
            }
        }
    }
    if (!problem.empty()) {
        Log::Info("No sound: {}; playing silently", problem);
        return;
    }
    Log::Info("Sound: audio device opened on the {} driver, {} Hz, {} frames a buffer", driver_, have.freq,
              have.samples);
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    DriverAllocations driverKeeps;
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId AudioSystem::Play(const ClipPtr& clip, float gain, float pitch) {
    if (!clip) return 0;
    if (observer_) observer_(*clip, gain, pitch);
    return mixer()->Play(clip, gain, pitch);
}

void AudioSystem::EndOfFrame() {
    if (device_) return;
    const Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    owed_ += static_cast<double>(e->unscaledDeltaTime()) * sampleRate_;
    const auto frames = static_cast<int>(std::floor(owed_));
    if (frames <= 0) return;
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
