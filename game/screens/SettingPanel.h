#pragma once
// The settings popup: the music and sound switches with their volume sliders, vsync, reduced
// motion and one-button play, the Controls card, the language, replay of the level, quit, and close. The home
// display opens it and stops game time (time scale 0); close and replay let time go again. Its
// buttons act at once, so they work while the game stands still; the switches are stored at
// once and the sound follows them from the next frame.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Session.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;

class SettingPanel final : public engine::Component {
public:
    // What shows a switch's state besides its image's colour: its icon's colour and a caption.
    struct SwitchLook {
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> state;  // "ON" or "OFF"
    };

    engine::Ref<JustButton> btnMusic;   // the switches: the image takes colorBtn when on, white when off
    engine::Ref<JustButton> btnSound;
    engine::Ref<engine::Slider> sldMusic;  // volumes 0 to 100, stored as they move
    engine::Ref<engine::Slider> sldSound;
    engine::Ref<JustButton> btnVsync;      // switches like music and sound
    engine::Ref<JustButton> btnMotion;     // reduced motion
    engine::Ref<JustButton> btnGhosts;     // the ghost of the best run shown or hidden
    engine::Ref<JustButton> btnOneButton;  // one-button play
    engine::Ref<JustButton> btnControls;   // opens the Controls card
    engine::Ref<engine::GameObject> controlsPanel;
    engine::Ref<JustButton> btnLanguage;   // shows the language in force; a tap goes to the next one
    engine::Ref<JustButton> btnRate;    // bound to a handler that does nothing; none in this scene
    engine::Ref<JustButton> btnClose;
    engine::Ref<JustButton> btnReplay;  // restarts the level
    engine::Ref<JustButton> btnQuit;    // saves the record and leaves the game
    glm::vec4 colorBtn{0.25f, 0.75f, 0.35f, 1};  // a switch that is on
    bool music = true;                  // read from the store on start
    bool sound = true;
    bool vsync = true;
    bool reducedMotion = false;
    bool ghosts = true;
    bool oneButton = false;
    SwitchLook musicLook, soundLook, vsyncLook, motionLook, ghostsLook, oneButtonLook;
    glm::vec4 colorIconOn{1, 1, 1, 1}, colorIconOff{0.55f, 0.58f, 0.66f, 1};
    engine::Ref<engine::GameObject> card;  // pops in on real time each time the popup opens

    void Start() override;
    void OnEnable() override;

    void Music_OnClick();
    void Sound_OnClick();
    void Vsync_OnClick();
    void Motion_OnClick();
    void Ghosts_OnClick();
    void OneButton_OnClick();
    void Controls_OnClick();
    void MusicVolume_OnChanged(float volume);
    void SoundVolume_OnChanged(float volume);
    void Language_OnClick();
    void Rate_OnClick() {}
    void Close_OnClick();
    void Replay_OnClick();
    void Quit_OnClick();

    // The back button: closes the popup when it is open.
    bool Back();

    static constexpr float kPopInSeconds = 0.2f;
    // Set by a change of language, which rebuilds the scene in it: the new scene opens the
    // settings again so the player can go on picking.
    static inline bool& reopenAfterLoad = Session::Current().settingsReopenAfterLoad;

private:
    void ShowSwitch(JustButton* button, const SwitchLook& look, bool on) const;
};

// Sets the particles' density from the stored reduced-motion setting (each play scene and each
// change of the switch).
void ApplyMotionSetting();

}  // namespace gulliver
