// Apart from Host.cpp: only the programs that start the sound link SDL's audio.
#include "engine/audio/AudioSystem.h"
#include "engine/host/Host.h"

namespace engine {

AudioSystem& Host::StartAudio() {
    if (!audio_) {
        audio_ = std::make_unique<AudioSystem>();
        engine_->SetSystem(SystemSlot::Audio, audio_.get());
    }
    return *audio_;
}

}  // namespace engine
