// The device side of AudioSystem: SDL's audio device, opened when the system is made.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/audio/AudioSystem.h"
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

class SdlDevice final : public AudioDevice {
public:
    explicit SdlDevice(SDL_AudioDeviceID id) : id_(id) {}
    ~SdlDevice() override {
        DriverAllocations driverKeeps;
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    void Lock() override { SDL_LockAudioDevice(id_); }
    void Unlock() override { SDL_UnlockAudioDevice(id_); }

private:
    SDL_AudioDeviceID id_;
};

}  // namespace

AudioSystem::AudioSystem(const AudioOptions& o) : sampleRate_(o.sampleRate), mixer_(o.sampleRate) {
    if (!o.openDevice) return;
    DriverAllocations driverKeeps;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = 0;
    std::string problem;
    {
        QuietStderr quiet;  // our own lines come after it
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = std::string("SDL audio cannot start (") + SDL_GetError() + ")";
        } else {
            SDL_AudioSpec want{};
            want.freq = o.sampleRate;
            want.format = AUDIO_F32SYS;
            want.channels = Mixer::kChannels;
            want.samples = static_cast<Uint16>(o.bufferFrames);
            want.callback = &AudioSystem::Callback;
            want.userdata = this;
            // No changes allowed: SDL converts our float stereo to whatever the device takes.
            id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            const char* driver = SDL_GetCurrentAudioDriver();
            driver_ = driver ? driver : "?";
            if (id == 0) {
                problem = "no audio device on the " + driver_ + " driver (" + SDL_GetError() + ")";
                driver_.clear();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!problem.empty()) {
        Log::Info("No sound: {}; playing silently", problem);
        return;
    }
    device_ = std::make_unique<SdlDevice>(id);
    Log::Info("Sound: audio device opened on the {} driver, {} Hz, {} frames a buffer", driver_, have.freq,
              have.samples);
    SDL_PauseAudioDevice(id, 0);
}

}  // namespace engine
