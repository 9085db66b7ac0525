// The two music loops, written as note patterns over a four-chord progression; each loop's last
// notes ring over into its first bar, so it repeats without a seam.
#include <vector>

#include "engine/audio/Synth.h"
#include "game/audio/SoundBank.h"

namespace gulliver {
namespace {

using engine::NoteHz;
using engine::Tone;
using engine::Wave;

struct Chord {
    int root, third, fifth;  // MIDI notes, around middle C
};

constexpr float F(int i) { return static_cast<float>(i); }

// Shared by both loops, so changing from one to the other does not change the peak level.
constexpr float kMusicPeak = 0.7f;

}  // namespace

engine::Clip MakePlayLoop(int sampleRate) {
    constexpr float beat = 60.f / 128;
    constexpr int bars = 8;
    const Chord progression[] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};  // C G Am F
    // Semitones above the chord's root two octaves down: over C they give 36, 48 and 43. The 7
    // fits both major and minor, since the fifth is 7 above the root in all four chords.
    const int bassSteps[] = {0, 0, 12, 0, 0, 12, 7, 12};
    // Places in chordNotes, not semitones, so they must stay within 0 to 3. Over C they stand for
    // 72, 76, 79 and 84.
    const int leadFirst[] = {0, 1, 2, 3, 2, 1, 2, 1};
    const int leadSecond[] = {3, 2, 1, 2, 0, 1, 2, 3};
    std::vector<Tone> t;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = progression[bar % 4];
        const float start = F(bar * 4) * beat;
        for (int b = 0; b < 4; ++b) {
            const float at = start + F(b) * beat;
            t.push_back({.at = at, .seconds = 0.2f, .hz = 150, .hzEnd = 45, .gain = 0.9f, .attack = 0.001f,
                         .decay = 0.06f});  // kick
            // Half a beat after the kick, which puts the hat on the offbeat.
            t.push_back({.wave = Wave::Noise, .at = at + beat / 2, .seconds = 0.05f, .gain = 0.15f,
                         .attack = 0.001f, .decay = 0.015f});  // hat
            // On the second and fourth beats: a burst of noise for the rattle and a short falling
            // tone for the drum's body.
            if (b % 2 == 1) {  // snare
                t.push_back({.wave = Wave::Noise, .at = at, .seconds = 0.18f, .gain = 0.35f, .attack = 0.001f,
                             .decay = 0.06f, .cutoff = 3500});
                t.push_back({.at = at, .seconds = 0.1f, .hz = 200, .hzEnd = 160, .gain = 0.2f, .attack = 0.001f,
                             .decay = 0.04f});
            }
        }
        const int chordNotes[] = {c.root + 12, c.third + 12, c.fifth + 12, c.root + 24};
        const int* lead = bar < bars / 2 ? leadFirst : leadSecond;
        // Eighth notes, 0.234 seconds apart; the lead's 0.25 slightly overlaps the next note.
        for (int e = 0; e < 8; ++e) {
            const float at = start + F(e) * beat / 2;
            t.push_back({.wave = Wave::Square, .at = at, .seconds = 0.22f, .hz = NoteHz(c.root - 24 + bassSteps[e]),
                         .gain = 0.35f, .attack = 0.005f, .release = 0.04f, .decay = 0.15f, .cutoff = 600});
            t.push_back({.wave = Wave::Triangle, .at = at, .seconds = 0.25f, .hz = NoteHz(chordNotes[lead[e]]),
                         .gain = 0.18f, .attack = 0.004f, .release = 0.05f, .decay = 0.12f});
        }
        for (int n : {c.root, c.third, c.fifth})
            t.push_back({.at = start, .seconds = 4 * beat, .hz = NoteHz(n), .gain = 0.06f, .attack = 0.1f,
                         .release = 0.2f});  // pad
    }
    // The length comes from the bar count and not from the last tone, which keeps the loop in
    // time.
    return engine::Render("play music", t,
                          {.sampleRate = sampleRate, .seconds = F(bars * 4) * beat, .loop = true, .seed = 101,
                           .peak = kMusicPeak});
}

// Built the same way at 92 beats a minute, about 20.9 seconds. The chords are the play loop's
// four, begun from A minor.
engine::Clip MakePanelLoop(int sampleRate) {
    constexpr float beat = 60.f / 92;
    constexpr int bars = 8;
    const Chord progression[] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};  // Am F C G
    // Places in bellNotes, 0 to 3. The two patterns alternate from bar to bar, where the play loop
    // changes its lead at the half.
    const int bellFirst[] = {2, 1, 0, 1};
    const int bellSecond[] = {0, 2, 3, 2};
    std::vector<Tone> t;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = progression[bar % 4];
        const float start = F(bar * 4) * beat;
        // Each chord runs 0.3 seconds past its bar, as long as the next one takes to fade in, so
        // the harmony changes without a gap. The last bar's runs past the clip's end.
        for (int n : {c.root, c.third, c.fifth})
            t.push_back({.wave = Wave::Triangle, .at = start, .seconds = 4 * beat + 0.3f, .hz = NoteHz(n),
                         .gain = 0.09f, .attack = 0.3f, .release = 0.6f, .cutoff = 1200});  // pad, overlapping the next bar
        // Two bass notes a bar, on the first and third beats, each two beats long.
        for (int h = 0; h < 2; ++h)
            t.push_back({.at = start + F(h * 2) * beat, .seconds = 2 * beat, .hz = NoteHz(c.root - 24), .gain = 0.3f,
                         .attack = 0.02f, .release = 0.3f, .decay = 0.8f});  // bass
        const int bellNotes[] = {c.root + 12, c.third + 12, c.fifth + 12, c.root + 24};
        const int* bell = bar % 2 == 0 ? bellFirst : bellSecond;
        for (int q = 0; q < 4; ++q) {
            const float at = start + F(q) * beat;
            const float hz = NoteHz(bellNotes[bell[q]]);
            t.push_back({.at = at, .seconds = 0.9f, .hz = hz, .gain = 0.22f, .attack = 0.003f, .decay = 0.35f});
            // The octave above, quieter and quicker to die away, gives the note its struck,
            // bell-like start.
            t.push_back({.at = at, .seconds = 0.5f, .hz = 2 * hz, .gain = 0.05f, .attack = 0.003f, .decay = 0.15f});
        }
        // The shaker is louder on the beat than between beats, 0.06 against 0.04.
        for (int e = 0; e < 8; ++e)
            t.push_back({.wave = Wave::Noise, .at = start + F(e) * beat / 2, .seconds = 0.04f,
                         .gain = e % 2 ? 0.04f : 0.06f, .attack = 0.003f, .decay = 0.012f, .cutoff = 6000});  // shaker
    }
    return engine::Render("panel music", t,
                          {.sampleRate = sampleRate, .seconds = F(bars * 4) * beat, .loop = true, .seed = 202,
                           .peak = kMusicPeak});
}

}  // namespace gulliver
