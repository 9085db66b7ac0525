/*
 * Drives the sound director frame by frame and checks what reaches the mixer: which effects play,
 * at what gain and pitch, and which music loop sounds, fades, holds or falls silent. The tests
 * emit run events, change settings or set game state by hand, then read the fixture's list of
 * heard effects or ask the mixer directly. A run event is heard as soon as it is emitted, while a
 * changed setting or game flag is given a frame to take effect. The runner's instance, the game
 * manager and the stored settings are shared global state, so each test sets up only what it
 * needs.
 */
#include "game/audio/SoundDirector.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundRules.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/screens/ProgressPanel.h"
#include "game/widgets/JustButton.h"
#include "tests/game/audio/SoundFixture.h"

namespace gulliver::testing {
namespace {

using engine::Bus;

// Adds a bare runner and a bare game manager to the sound fixture. Neither exists unless a test
// asks for it, which is how the cases without them are covered.
class SoundDirectorTest : public SoundFixture {
protected:
    // A runner whose size the director reads; it never starts, so it needs nothing of a scene.
    PlayerController* Runner(float size) {
        engine::GameObject* go = engine::NewObject("Runner");
        // Has to come before AddComponent, so that the controller is added to an object that is
        // already inactive.
        go->SetActive(false);
        auto* p = go->AddComponent<PlayerController>();
        // Set by hand because the runner never starts. This pointer is how a test's runner becomes
        // visible to the director.
        PlayerController::Instance = p;
        go->transform().localScale(glm::vec3(size));
        return p;
    }
    GameManager* Game() {
        // The scope lasts until the function returns, so it covers both making the object and
        // adding its component.
        engine::BuildScope scope;
        return engine::NewObject("GameManager")->AddComponent<GameManager>();
    }
    void TearDown() override {
        // Cleared before the base tears down, so that the next test does not find this test's
        // runner through the global pointer.
        PlayerController::Instance = nullptr;
        SoundFixture::TearDown();
    }
};

TEST_F(SoundDirectorTest, EachRunEventPlaysItsEffectAtItsLevelAndSeveralSoundTogether) {
    Frames(1);
    for (auto what : {RunLog::kGem, RunLog::kJump, RunLog::kWallBroken, RunLog::kStart, RunLog::kResult})
        RunLog::Emit(what);
    // Five events give three sounds: the start and the result add nothing to the list. This is an
    // ASSERT because the lines below index into it.
    ASSERT_EQ(Names(), (std::vector<std::string>{"gem", "jump", "wall break"}));
    EXPECT_EQ(heard[0].gain, SfxGain(Sfx::Gem));
    EXPECT_EQ(heard[2].gain, SfxGain(Sfx::WallBreak));
    EXPECT_EQ(heard[1].pitch, 1.f);
    EXPECT_EQ(audio.mixer()->voiceCount(), 3);
    // A precondition on the clips themselves: the gem must outlast the jump by more than the 0.05
    // s margin, or the count of two voices below would mean nothing.
    ASSERT_LT(bank[Sfx::Jump]->seconds() + 0.05, bank[Sfx::Gem]->seconds());
    Seconds(bank[Sfx::Jump]->seconds() + 0.05);
    EXPECT_EQ(audio.mixer()->voiceCount(), 2) << "the jump is over; the others ring on";
    Seconds(bank[Sfx::WallBreak]->seconds());
    EXPECT_EQ(audio.mixer()->voiceCount(), 0);
}

TEST_F(SoundDirectorTest, TheSoundSwitchSilencesAtOnceAndStopsNewEffects) {
    Frames(1);
    RunLog::Emit(RunLog::kFall);  // a long one, still sounding when the switch goes off
    Config::SetSound(false);
    Frames(1);
    EXPECT_EQ(audio.mixer()->volume(Bus::Effects), 0.f);
    // Tries both ways in, a run event and a direct PlaySfx call. Neither may add to the list,
    // which still holds only the fall.
    RunLog::Emit(RunLog::kGem);
    PlaySfx(Sfx::ButtonPress);
    EXPECT_EQ(Names(), (std::vector<std::string>{"fall"}));

    // The settings panel writes the key itself; the director reads it every frame all the same.
    engine::Prefs::SetInt("sound", 1);
    Frames(1);
    EXPECT_EQ(audio.mixer()->volume(Bus::Effects), 1.f);
    RunLog::Emit(RunLog::kGem);
    EXPECT_EQ(Names(), (std::vector<std::string>{"fall", "gem"}));
    EXPECT_EQ(audio.mixer()->volume(Bus::Music), kMusicVolume) << "the music switch is its own";
}

TEST_F(SoundDirectorTest, TheMusicSwitchSilencesTheMusicAtOnceAndItPlaysOnUnheard) {
    Frames(1);
    // With no game manager in the scene, the director plays the panel loop.
    EXPECT_EQ(audio.mixer()->music(), bank.panelLoop);
    Config::SetMusic(false);
    Frames(1);
    EXPECT_EQ(audio.mixer()->volume(Bus::Music), 0.f);
    // The loop is still the mixer's current music: the switch turns the bus down and does not stop
    // the clip.
    EXPECT_EQ(audio.mixer()->music(), bank.panelLoop);
    EXPECT_EQ(audio.mixer()->volume(Bus::Effects), 1.f);
    engine::Prefs::SetInt("music", 1);
    Frames(1);
    EXPECT_EQ(audio.mixer()->volume(Bus::Music), kMusicVolume);
}

// The volumes scale each bus under its switch: the level the mixer ramps to and what it puts
// out, read from the store every frame like the switches.
TEST_F(SoundDirectorTest, TheVolumesSetTheMixersLevelsUnderTheSwitches) {
    // The volumes are percentages. The expected music level also carries kMusicVolume, so a volume
    // of 25 gives a quarter of that constant, not 0.25.
    const struct Case {
        int sound, music;
        bool soundOn;
        float effects, musicLevel;
    } cases[] = {
        {100, 100, true, 1.f, kMusicVolume},
        {40, 100, true, 0.4f, kMusicVolume},
        {100, 25, true, 1.f, 0.25f * kMusicVolume},
        {0, 0, true, 0.f, 0.f},
        {60, 50, false, 0.f, 0.5f * kMusicVolume},  // the switch off silences whatever the volume
    };
    for (const Case& c : cases) {
        // Packs both volumes into one number for the failure message: 40 and 100 read as 40100.
        SCOPED_TRACE(c.sound * 1000 + c.music);
        Config::SetSoundVolume(c.sound);
        Config::SetMusicVolume(c.music);
        Config::SetSound(c.soundOn);
        Frames(1);
        EXPECT_FLOAT_EQ(audio.mixer()->volume(Bus::Effects), c.effects);
        EXPECT_FLOAT_EQ(audio.mixer()->volume(Bus::Music), c.musicLevel);
    }

    // What is heard: an effect of level 0.5 at volume 40, the music silent, comes out at 0.2 (the
    // mixer's ramp to it, its own tests' matter, is over within the frame).
    Config::SetSound(true);
    Config::SetSoundVolume(100);
    Config::SetMusicVolume(0);
    Frames(1);
    // Two floats for each frame, left and right, so frame i starts at index 2 * i.
    std::vector<float> out(2 * engine::Mixer::kRampFrames);
    {
        auto m = audio.mixer();
        m->Mix(out.data(), engine::Mixer::kRampFrames);  // the music's ramp to silence is over
        auto clip = std::make_shared<engine::Clip>();
        // A constant signal makes each output sample simply 0.5 times the bus level. The clip must
        // also be long enough to be still sounding at the last read below.
        clip->samples.assign(20000, 0.5f);
        m->Play(clip);
        m->Mix(out.data(), 1);
        EXPECT_NEAR(out[0], 0.5f, 1e-4f);
    }
    Config::SetSoundVolume(40);
    Frames(1);
    audio.mixer()->Mix(out.data(), engine::Mixer::kRampFrames);
    // Reads the last frame of the buffer, by which point the ramp from full volume down to 40 %
    // has ended.
    EXPECT_NEAR(out[2 * (engine::Mixer::kRampFrames - 1)], 0.2f, 1e-4f);
}

TEST_F(SoundDirectorTest, MusicCrossFadesToTheRunsLoopAtTheStartAndBackAtTheEnd) {
    GameManager* gm = Game();
    // Long enough for the first fade-in to finish, so the levels compared later start from exactly
    // 1.
    Seconds(2);
    EXPECT_EQ(audio.mixer()->music(), bank.panelLoop);
    EXPECT_EQ(audio.mixer()->MusicLevel(*bank.panelLoop), 1.f) << "faded in from silence";

    gm->isStart = true;
    Frames(1);
    EXPECT_EQ(audio.mixer()->music(), bank.playLoop);
    // Halfway through the fade both loops should be near 0.5. The tolerance allows for time moving
    // in whole frames.
    Seconds(kMusicCrossFadeSeconds / 2);
    EXPECT_NEAR(audio.mixer()->MusicLevel(*bank.playLoop), 0.5f, 0.05f);
    EXPECT_NEAR(audio.mixer()->MusicLevel(*bank.panelLoop), 0.5f, 0.05f);
    // The extra 0.1 s carries the fade past its end, which is why the levels can then be compared
    // exactly.
    Seconds(kMusicCrossFadeSeconds / 2 + 0.1);
    EXPECT_EQ(audio.mixer()->MusicLevel(*bank.playLoop), 1.f);
    EXPECT_EQ(audio.mixer()->MusicLevel(*bank.panelLoop), 0.f);

    // isStart stays true here, so the end flag has to win over it for the panel loop to return.
    gm->isEnd = true;
    Frames(1);
    EXPECT_EQ(audio.mixer()->music(), bank.panelLoop);
    engine::Destroy(&gm->gameObject());  // the scene reloads: the home screen's music stays
    Seconds(2);
    EXPECT_EQ(audio.mixer()->music(), bank.panelLoop);
    EXPECT_EQ(audio.mixer()->MusicLevel(*bank.playLoop), 0.f);
}

TEST_F(SoundDirectorTest, MusicHoldsWhileTheGameStandsStillIsInTheBackgroundOrShowsAnAd) {
    struct Case {
        const char* why;
        // Puts the condition in force when on is true and lifts it when false. The focus case
        // negates the flag because there the condition is the loss of focus. The lambdas capture
        // nothing, so they convert to plain function pointers.
        void (*set)(engine::Engine&, bool on);
    };
    const Case cases[] = {
        {"time scale 0 (the settings popup)", [](engine::Engine& eng, bool on) { eng.timeScale(on ? 0.f : 1.f); }},
        {"focus lost", [](engine::Engine& eng, bool on) { eng.SendApplicationFocus(!on); }},
        {"app paused", [](engine::Engine& eng, bool on) { eng.SendApplicationPause(on); }},
        {"an ad showing", [](engine::Engine&, bool on) { SoundDirector::SetAdShowing(on); }},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.set(e, true);
        Frames(1);
        EXPECT_TRUE(audio.mixer()->musicHeld());
        RunLog::Emit(RunLog::kGem);
        // The list keeps growing from case to case, so only its last entry belongs to this one.
        EXPECT_EQ(heard.back().name, "gem") << "effects still play";
        // Each condition is lifted and checked before the next is set, so a hold left over from
        // one case cannot make the following one pass.
        c.set(e, false);
        Frames(1);
        EXPECT_FALSE(audio.mixer()->musicHeld());
    }
}

TEST_F(SoundDirectorTest, FocusAndAdsHoldTheMusicWithoutWaitingForAFrame) {
    Frames(1);
    e.SendApplicationFocus(false);
    EXPECT_TRUE(audio.mixer()->musicHeld());
    // Focus is given back first, which leaves the ad as the only reason for the next hold.
    e.SendApplicationFocus(true);
    SoundDirector::SetAdShowing(true);
    EXPECT_TRUE(audio.mixer()->musicHeld());
    SoundDirector::SetAdShowing(false);
    EXPECT_FALSE(audio.mixer()->musicHeld());
}

TEST_F(SoundDirectorTest, TheGrowSoundsPitchFollowsTheRunnersSize) {
    // Four times kPitchSize is expected to give pitch 0.5, and a quarter of it gives 2 further
    // down. Both fit one over the square root of the size ratio.
    PlayerController* p = Runner(kPitchSize * 4);
    Frames(1);
    RunLog::Emit(RunLog::kGrow);
    ASSERT_EQ(Names(), (std::vector<std::string>{"grow"}));
    EXPECT_FLOAT_EQ(heard[0].pitch, 0.5f);
    EXPECT_EQ(heard[0].gain, SfxGain(Sfx::Grow));

    // Half the clip at half speed; then the runner shrinks to a quarter of the starting size and
    // the rest plays four times as fast: ends well before the clip's length at half speed.
    const double clip = bank[Sfx::Grow]->seconds();
    Seconds(clip / 4);
    p->transform().localScale(glm::vec3(kPitchSize / 4));
    RunLog::Emit(RunLog::kShrink);  // the shrink sound takes over from the grow sound
    EXPECT_FLOAT_EQ(heard[1].pitch, 2.f);
    // One voice and not two: the grow sound was cut off, not left ringing under the shrink sound.
    EXPECT_EQ(audio.mixer()->voiceCount(), 1);
    // No event goes with this change of size, so the pitch can only follow if the director updates
    // the sounding voice.
    p->transform().localScale(glm::vec3(kPitchSize * 4));
    // Measured in lengths of the grow clip, 1.5 lengths of time at half speed use up 0.75 of a
    // length of sound. The further half length and 0.05 s bring that to just over one, which ends
    // the voice. At pitch 2 this first wait alone would have played three lengths.
    Seconds(clip * 1.5);
    EXPECT_EQ(audio.mixer()->voiceCount(), 1) << "deepened with the runner: still going at half speed";
    Seconds(clip / 2 + 0.05);
    EXPECT_EQ(audio.mixer()->voiceCount(), 0);
}

TEST_F(SoundDirectorTest, WithoutARunnerTheGrowSoundPlaysAsMade) {
    Frames(1);
    RunLog::Emit(RunLog::kShrink);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].pitch, 1.f);
}

TEST_F(SoundDirectorTest, ButtonsClickAndTheWinPanelsCounterTicks) {
    Frames(1);
    auto* button = engine::NewObject("Button")->AddComponent<JustButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Called directly, so no pointer or event system is needed. The listener and the click sound
    // must both follow from this one call.
    button->OnPointerClick({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"button press"}));
    button->SetEnable(false);
    button->OnPointerClick({});
    EXPECT_EQ(heard.size(), 1u) << "a disabled button is silent";

    heard.clear();
    // Resets the saved progress, so the panel counts from 0.
    DataUseInGame::gameData = {};
    auto* panel = engine::NewObject("WinPanel")->AddComponent<ProgressPanel>();
    panel->SetInfo();  // counts 0 % to 25 %, a step each 0.1 s
    // Twenty-five steps of 0.1 s take about 2.5 s, so 3 s leaves room for the last tick and would
    // also show any extra one.
    Seconds(3);
    EXPECT_EQ(heard.size(), 25u);
    for (const Heard& h : heard) EXPECT_EQ(h.name, "coin count");
    // Twenty-five ticks have 24 gaps between them, hence 2.4 s and not 2.5.
    EXPECT_NEAR(heard.back().t - heard.front().t, 2.4, 0.02);
}

TEST_F(SoundDirectorTest, GoneDirectorHearsNothingMore) {
    Frames(1);
    // The frame after it lets the destruction take effect before the instance is checked.
    engine::Destroy(&director->gameObject());
    Frames(1);
    EXPECT_FALSE(SoundDirector::instance);
    RunLog::Emit(RunLog::kGem);
    // With no director left, a direct call must also do nothing, just like the event before it.
    PlaySfx(Sfx::Gem);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundDirectorTest, ASecondDirectorReplacesTheFirst) {
    // The fixture's own director is still there at this point. If both went on listening, the
    // single gem would be heard twice.
    SoundDirector* second = SoundDirector::Create(audio);
    Frames(1);
    EXPECT_EQ(SoundDirector::instance.get(), second);
    RunLog::Emit(RunLog::kGem);
    EXPECT_EQ(heard.size(), 1u) << "one gem, one sound";
}

}  // namespace
}  // namespace gulliver::testing
