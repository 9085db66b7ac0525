/*
 * Exercises the audio system with no usable device, with SDL's dummy driver, and with opening
 * switched off. Driver sets the environment variable that SDL reads, so it has to stand before the
 * AudioSystem in a test; being destroyed in reverse order, it then restores the variable after the
 * system has gone. Log::Capture likewise comes before the system, so that lines written during
 * construction are caught. Tests that pass openDevice = false need no Driver.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

ClipPtr Tenth() {  // a tenth of a second at 44.1 kHz
    auto c = std::make_shared<Clip>();
    c->name = "tenth";
    c->samples.assign(4410, 0.1f);
    return c;
}

// Counts lines, not occurrences: the comparison adds 1 for a line that holds the text, however
// often it does.
int LinesWith(const Log::Capture& log, std::string_view text) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.find(text) != std::string::npos;
    return n;
}

// Each test names the driver SDL is to use; SDL reads it when its audio starts. The one the
// environment named comes back after it.
struct Driver {
    explicit Driver(const char* name) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not survive a change of the variable.
        if (const char* was = std::getenv("SDL_AUDIODRIVER")) before = was;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~Driver() {
        if (before) setenv("SDL_AUDIODRIVER", before->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    std::optional<std::string> before;
};

TEST(AudioSystem, WithNoDeviceAtAllItSaysSoOnceAndPlaysOnSilently) {
    Driver none("no-such-driver");
    Log::Capture log;
    Engine e;
    AudioSystem audio;
    e.SetSystem(SystemSlot::Audio, &audio);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(audio.driver(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(LinesWith(log, "No sound"), 1);

    // The mixer runs on the frames' real time, so an effect lasts as long as it would be heard.
    const VoiceId id = audio.Play(Tenth());
    ASSERT_NE(id, 0u);
    // Five steps make 0.0625 s, short of the clip's 0.1 s. The four that follow bring it to 0.1125
    // s, just past its end.
    for (int i = 0; i < 5; ++i) e.Step(0.0125);
    EXPECT_TRUE(audio.mixer()->IsPlaying(id));
    for (int i = 0; i < 4; ++i) e.Step(0.0125);
    EXPECT_FALSE(audio.mixer()->IsPlaying(id));
    EXPECT_EQ(log.lines().size(), 1u) << "nothing more is said per sound";
    // audio is declared after e and so is destroyed first; detaching it here keeps the engine from
    // holding a pointer to a dead system.
    e.SetSystem(SystemSlot::Audio, nullptr);
}

TEST(AudioSystem, OpensTheDummyDriversDeviceAndTakesCallsUnderItsLock) {
    Driver dummy("dummy");
    Log::Capture log;
    AudioSystem audio;
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_EQ(audio.driver(), "dummy");
    EXPECT_EQ(LinesWith(log, "audio device opened on the dummy driver"), 1);
    auto c = std::make_shared<Clip>();
    c->samples.assign(441000, 0.1f);  // ten seconds: still playing however slow this machine
    const VoiceId id = audio.Play(c, 0.5f, 1.5f);
    EXPECT_TRUE(audio.mixer()->IsPlaying(id));
    audio.mixer()->SetVolume(Bus::Effects, 0);
    audio.mixer()->PlayMusic(c, 0.5f);
    EXPECT_EQ(audio.mixer()->volume(Bus::Effects), 0.f);
    EXPECT_EQ(audio.mixer()->music(), c);
}

TEST(AudioSystem, ADeviceClosedAndOpenedAgainWorks) {
    Driver dummy("dummy");
    Log::Capture log;
    // Each pass destroys its system before the next one is built, so the second pass opens a
    // device after the first has been closed.
    for (int i = 0; i < 2; ++i) {
        AudioSystem audio;
        EXPECT_TRUE(audio.deviceOpen());
    }
}

TEST(AudioSystem, WithoutAskingForADeviceItSaysNothing) {
    Log::Capture log;
    AudioSystem audio({.openDevice = false});
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioSystem, TheObserverHearsOfEveryEffectStarted) {
    AudioSystem audio({.openDevice = false});
    std::vector<std::string> heard;
    audio.SetPlayObserver([&](const Clip& c, float gain, float pitch) {
        heard.push_back(c.name + " " + std::to_string(gain) + " " + std::to_string(pitch));
    });
    audio.Play(Tenth(), 0.5f, 2.f);
    // A null clip yields id 0, the value a started effect must not have, and the observer stays
    // silent: the list below holds the first call alone.
    EXPECT_EQ(audio.Play(nullptr), 0u);
    EXPECT_EQ(heard, (std::vector<std::string>{"tenth 0.500000 2.000000"}));
}

}  // namespace
}  // namespace engine
