#pragma once
// Every sound of the game, synthesised from the recipes in SoundBank.cpp and Music.cpp the
// first time it is asked for, then kept: nothing is downloaded or read from disk.
#include <array>

#include "engine/audio/Clip.h"
#include "game/audio/Sfx.h"

namespace gulliver {

struct SoundBank {
    std::array<engine::ClipPtr, kSfxCount> effects;
    engine::ClipPtr playLoop;   // music of a run
    engine::ClipPtr panelLoop;  // music of the home screen and the panels

    const engine::ClipPtr& operator[](Sfx s) const { return effects[static_cast<size_t>(s)]; }

    static const SoundBank& Get();  // built once per run of the program
    // Starts building it on a worker thread; Get() then waits for what is left.
    static void Prepare();
    // Whether Get() would return at once (after Prepare, once the worker is done).
    static bool Ready();
};

inline constexpr int kSoundRate = 44100;
engine::Clip MakeEffect(Sfx s, int sampleRate = kSoundRate);
engine::Clip MakePlayLoop(int sampleRate = kSoundRate);
engine::Clip MakePanelLoop(int sampleRate = kSoundRate);

}  // namespace gulliver
