#pragma once
// Which effect each happening of a run plays, how loud, at what pitch, and which music goes
// with which moment. Plain functions, so the rules are tested without sound.
#include <optional>
#include <string_view>

#include "game/audio/Sfx.h"

namespace gulliver {

// The run log's event (RunLog::k...) to its effect; none for those that only move the music.
std::optional<Sfx> SfxForRunEvent(std::string_view what);

// Each effect's level against the others, 0 to 1.
float SfxGain(Sfx s);

// The grow and shrink sounds' pitch for the runner's size: as made at the starting size, an
// octave lower at four times that size, an octave higher at a quarter; no further either way.
inline constexpr float kPitchSize = 2.6f;
float GrowPitch(float size);

enum class MusicLoop { Panels, Play };
// The run's own music from the first drag until it ends; the panels' before and after.
MusicLoop MusicFor(bool runStarted, bool runEnded);

inline constexpr float kMusicVolume = 0.55f;       // the music bus under the effects, switch on
inline constexpr float kMusicCrossFadeSeconds = 1.5f;

}  // namespace gulliver
