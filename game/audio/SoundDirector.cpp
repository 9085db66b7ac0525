/*
 * Turns run events and direct PlaySfx calls into effects, and keeps the mixer in step with the
 * state of the game. Events arrive through Hear, which looks up an effect and hands it to Play;
 * everything continuous goes through Apply, run on every Update and at once when focus, pause or
 * an ad changes. The two share sound_, which Apply reads and Play obeys, and sizeVoice_, which
 * Play sets and Apply re-pitches.
 */
#include "game/audio/SoundDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundRules.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"

namespace gulliver {
namespace {

float PlayerSize() {
    const PlayerController* p = PlayerController::Instance.get();
    return p ? p->size() : kPitchSize;
}

}  // namespace

void PlaySfx(Sfx s) {
    if (SoundDirector* d = SoundDirector::instance.get()) d->Play(s);
}

SoundDirector* SoundDirector::Create(engine::AudioSystem& audio) {
    engine::BuildScope scope;  // Awake waits until the audio is set
    engine::GameObject* go = engine::NewObject("Sound");
    engine::DontDestroyOnLoad(go);
    auto* d = go->AddComponent<SoundDirector>();
    d->audio = &audio;
    return d;
}

// The flag lives in the session, not in the component, so a value set while no director exists
// still counts at the next one's first Apply.
void SoundDirector::SetAdShowing(bool showing) {
    adShowing_ = showing;
    if (SoundDirector* d = instance.get()) d->Apply();
}

void SoundDirector::Awake() {
    if (instance && instance.get() != this) engine::Destroy(&instance->gameObject());
    instance = this;
    if (!bank) bank = &SoundBank::Get();
    // The lambda holds a Ref and tests it, so an event that comes after the component is gone is
    // dropped instead of reaching a dead object.
    listener_ = RunLog::AddListener([self = engine::Ref<SoundDirector>(this)](double, std::string_view what) {
        if (self) self->Hear(what);
    });
    Apply();
}

void SoundDirector::OnDestroy() {
    RunLog::RemoveListener(listener_);
    // When a newer director has already taken over in Awake, instance is no longer this one and
    // must stay as it is.
    if (instance.get() == this) instance = nullptr;
}

void SoundDirector::Update() { Apply(); }

void SoundDirector::OnApplicationFocus(bool focused) {
    focused_ = focused;
    Apply();
}

void SoundDirector::OnApplicationPause(bool paused) {
    appPaused_ = paused;
    Apply();
}

void SoundDirector::Play(Sfx s) {
    if (!audio || !bank || !sound_) return;
    const bool sized = s == Sfx::Grow || s == Sfx::Shrink;
    const engine::VoiceId id = audio->Play((*bank)[s], SfxGain(s), sized ? GrowPitch(PlayerSize()) : 1.f);
    if (sized) {
        // Stopping comes after the new sound has started, so the ids are compared first: were both
        // the same, this would cut off the sound just begun.
        if (sizeVoice_ != id) audio->mixer()->Stop(sizeVoice_);  // a new change of size takes over
        sizeVoice_ = id;
    }
}

void SoundDirector::Hear(std::string_view what) {
    if (const auto s = SfxForRunEvent(what)) Play(*s);
}

void SoundDirector::Apply() {
    if (!audio || !bank) return;
    // Read every frame: whoever writes the switches (the settings panel, Config), they act at once.
    sound_ = Config::GetSound();
    const bool music = Config::GetMusic();
    const engine::Engine* e = engine::Engine::CurrentOrNull();
    // Only a time scale of exactly 0 holds the music; slow motion lets it run on.
    const bool still = e && e->timeScale() == 0;
    const GameManager* gm = GameManager::Instance.get();
    const MusicLoop loop = MusicFor(gm && gm->isStart, gm && gm->isEnd);

    auto m = audio->mixer();
    // The mixer ramps every change of level, so a slider dragged across its range does not click.
    const float effects = static_cast<float>(Config::GetSoundVolume()) / Config::kMaxVolume;
    const float musicLevel = static_cast<float>(Config::GetMusicVolume()) / Config::kMaxVolume;
    // Play merely refuses new effects while the switch is off; level 0 here also silences those
    // already sounding.
    m->SetVolume(engine::Bus::Effects, sound_ ? effects : 0.f);
    m->SetVolume(engine::Bus::Music, music ? kMusicVolume * musicLevel : 0.f);
    m->HoldMusic(still || !focused_ || appPaused_ || adShowing_);
    m->PlayMusic(loop == MusicLoop::Play ? bank->playLoop : bank->panelLoop, kMusicCrossFadeSeconds);
    if (m->IsPlaying(sizeVoice_)) m->SetPitch(sizeVoice_, GrowPitch(PlayerSize()));
}

}  // namespace gulliver
