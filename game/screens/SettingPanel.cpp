#include "game/screens/SettingPanel.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/characters/RunnerStates.h"
#include "game/data/Config.h"
#include "game/ghost/Ghosts.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Language.h"
#include "game/data/SceneNames.h"
#include "game/play/GameManager.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Running on the road: the animator is in its run states, with nothing else playing over them.
bool Running(const PlayerController& p) {
    const GameManager* gm = GameManager::Instance.get();
    return p.run && !p.isChangeState && !p.isThrow && !(gm && gm->isEnd);
}

}  // namespace

void ApplyMotionSetting() { engine::ParticleSystem::density = Config::GetReducedMotion() ? 0.5f : 1.f; }

void SettingPanel::Start() {
    if (btnMusic) btnMusic->onClick.AddListener([this] { Music_OnClick(); });
    if (btnSound) btnSound->onClick.AddListener([this] { Sound_OnClick(); });
    if (btnRate) btnRate->onClick.AddListener([this] { Rate_OnClick(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close_OnClick(); });
    if (btnReplay) btnReplay->onClick.AddListener([this] { Replay_OnClick(); });
    if (btnQuit) btnQuit->onClick.AddListener([this] { Quit_OnClick(); });
    if (btnVsync) btnVsync->onClick.AddListener([this] { Vsync_OnClick(); });
    if (btnMotion) btnMotion->onClick.AddListener([this] { Motion_OnClick(); });
    if (btnGhosts) btnGhosts->onClick.AddListener([this] { Ghosts_OnClick(); });
    if (btnOneButton) btnOneButton->onClick.AddListener([this] { OneButton_OnClick(); });
    if (btnControls) btnControls->onClick.AddListener([this] { Controls_OnClick(); });
    if (btnLanguage) btnLanguage->onClick.AddListener([this] { Language_OnClick(); });
    if (btnLanguage)
        if (auto* label = btnLanguage->gameObject().GetComponentInChildren<engine::Text>())
            label->text = LanguageName(engine::I18n::Current());
    music = Config::GetMusic();
    sound = Config::GetSound();
    vsync = Config::GetVsync();
    reducedMotion = Config::GetReducedMotion();
    ghosts = ghost::GhostsShown();
    oneButton = Config::GetOneButton();
    // The switches show what is stored: a switch left off in an earlier run must not look on.
    ShowSwitch(btnMusic.get(), musicLook, music);
    ShowSwitch(btnSound.get(), soundLook, sound);
    ShowSwitch(btnVsync.get(), vsyncLook, vsync);
    ShowSwitch(btnMotion.get(), motionLook, reducedMotion);
    ShowSwitch(btnGhosts.get(), ghostsLook, ghosts);
    ShowSwitch(btnOneButton.get(), oneButtonLook, oneButton);
    for (auto [slider, volume] : {std::pair{sldMusic.get(), Config::GetMusicVolume()},
                                  std::pair{sldSound.get(), Config::GetSoundVolume()}})
        if (slider) {
            slider->minValue(0);
            slider->maxValue(static_cast<float>(Config::kMaxVolume));
            slider->wholeNumbers(true);
            slider->SetValueWithoutNotify(static_cast<float>(volume));
        }
    if (sldMusic) sldMusic->onValueChanged.AddListener([this](float v) { MusicVolume_OnChanged(v); });
    if (sldSound) sldSound->onValueChanged.AddListener([this](float v) { SoundVolume_OnChanged(v); });
}

void SettingPanel::OnEnable() {
    if (!card) return;
    // On real time: the game stands still while the popup is open.
    card->transform().localScale(glm::vec3(0.85f));
    engine::Tweens::Scale(*card, glm::vec3(1.f), kPopInSeconds).setEase(engine::Ease::OutBack).setRealtime();
}

void SettingPanel::Music_OnClick() {
    music = !music;
    Config::SetMusic(music);
    ShowSwitch(btnMusic.get(), musicLook, music);
}

void SettingPanel::Sound_OnClick() {
    sound = !sound;
    Config::SetSound(sound);
    ShowSwitch(btnSound.get(), soundLook, sound);
}

void SettingPanel::Vsync_OnClick() {
    vsync = !vsync;
    Config::SetVsync(vsync);  // the frame loop passes it to the window from the next frame
    ShowSwitch(btnVsync.get(), vsyncLook, vsync);
}

void SettingPanel::Motion_OnClick() {
    reducedMotion = !reducedMotion;
    Config::SetReducedMotion(reducedMotion);
    ApplyMotionSetting();
    ShowSwitch(btnMotion.get(), motionLook, reducedMotion);
}

void SettingPanel::Ghosts_OnClick() {
    ghosts = !ghosts;
    ghost::ShowGhosts(ghosts);  // a ghost on screen goes or comes at once
    ShowSwitch(btnGhosts.get(), ghostsLook, ghosts);
}

void SettingPanel::OneButton_OnClick() {
    oneButton = !oneButton;
    Config::SetOneButton(oneButton);
    ShowSwitch(btnOneButton.get(), oneButtonLook, oneButton);
}

void SettingPanel::Controls_OnClick() {
    if (controlsPanel) controlsPanel->SetActive(true);
}

void SettingPanel::Language_OnClick() {
    PickLanguage(NextLanguage(engine::I18n::Current()));
    // Every label is made in the language in force: the scene is made anew, as REPLAY does.
    reopenAfterLoad = true;
    Replay_OnClick();
}

void SettingPanel::MusicVolume_OnChanged(float volume) { Config::SetMusicVolume(static_cast<int>(volume + 0.5f)); }
void SettingPanel::SoundVolume_OnChanged(float volume) { Config::SetSoundVolume(static_cast<int>(volume + 0.5f)); }

void SettingPanel::ShowSwitch(JustButton* button, const SwitchLook& look, bool on) const {
    if (button)
        if (auto* img = dynamic_cast<engine::Image*>(button->graphic())) img->color = on ? colorBtn : kWhite;
    if (look.icon) look.icon->color = on ? colorIconOn : colorIconOff;
    if (look.state) {
        look.state->text = on ? Tr("ON") : Tr("OFF");
        look.state->color = on ? colorIconOn : colorIconOff;
    }
}

void SettingPanel::Replay_OnClick() {
    engine::Time::timeScale(1);
    engine::SceneManager::LoadScene(kGamePlayScene);
}

void SettingPanel::Quit_OnClick() {
    // On disk before the game goes: whatever ends the process after this, nothing is lost.
    if (DataUseInGame::loaded) DataUseInGame::SaveData();
    engine::Prefs::Flush();
    engine::Log::Info("Quit from the settings");
    engine::Engine::Current().Quit();
}

void SettingPanel::Close_OnClick() {
    engine::Time::timeScale(1);
    if (UIController* ui = UIController::instance.get()) ui->SetCam(false);
    // Back into the run states only where the runner was running: before the first drag, in a
    // grow, a throw or a fall, the animation it was in goes on from where it stood.
    if (PlayerController* p = PlayerController::Instance.get(); p && p->anim && Running(*p)) {
        p->anim->CrossFadeInFixedTime(anim_states::RunLower, 0.1f, 0);
        p->anim->CrossFadeInFixedTime(anim_states::RunUpper, 0.1f, 1);
    }
    gameObject().SetActive(false);
}

bool SettingPanel::Back() {
    if (!gameObject().activeInHierarchy()) return false;
    Close_OnClick();
    return true;
}

}  // namespace gulliver
