#pragma once
// The game's sound: hears the run log and plays its effects, picks the music for the moment and
// cross-fades to it, follows the sound and music switches every frame, and holds the music while
// the game stands still, is in the background or shows an ad. Lives on a persistent object.
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/Sfx.h"
#include "game/data/Session.h"

namespace gulliver {

struct SoundBank;

class SoundDirector final : public engine::Component {
public:
    static inline engine::Ref<SoundDirector>& instance = Session::Current().soundDirector;

    // On a new persistent object of the current engine; `audio` must outlive it.
    static SoundDirector* Create(engine::AudioSystem& audio);

    // The ads code calls this when a full-screen ad opens and when it closes; the music waits.
    static void SetAdShowing(bool showing);
    static bool adShowing() { return adShowing_; }

    engine::AudioSystem* audio = nullptr;  // set before Awake
    const SoundBank* bank = nullptr;       // the shared bank unless a test gives its own

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    void Play(Sfx s);  // nothing while the sound switch is off

private:
    void Hear(std::string_view what);
    void Apply();  // switches, hold, music choice, the size sound's pitch

    inline static bool& adShowing_ = Session::Current().adShowing;
    int listener_ = 0;
    bool focused_ = true;
    bool appPaused_ = false;
    bool sound_ = true;  // the switches as last read
    engine::VoiceId sizeVoice_ = 0;  // the grow or shrink sound playing, whose pitch follows the size
};

}  // namespace gulliver
