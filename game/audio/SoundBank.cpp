#include "game/audio/SoundBank.h"

#include <atomic>
#include <chrono>
#include <future>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/platform/Threads.h"

namespace gulliver {
namespace {

using engine::NoteHz;
using engine::Tone;
using engine::Wave;

constexpr float kPeak = 0.8f;  // every effect is scaled to this; the rules set their levels

constexpr float F(int i) { return static_cast<float>(i); }

// One tone per note, the first at `at` and each next one `every` seconds later; a bend > 0 glides
// each note down (or up) to that share of its pitch.
std::vector<Tone> Notes(Tone tone, float at, float every, std::initializer_list<int> notes, float bend = 0) {
    std::vector<Tone> t;
    int i = 0;
    for (int n : notes) {
        tone.at = at + every * F(i++);
        tone.hz = NoteHz(n);
        if (bend > 0) tone.hzEnd = NoteHz(n) * bend;
        t.push_back(tone);
    }
    return t;
}

// What changes from one scattered tone to the next.
struct ScatterStep {
    float hz = 0;
    float hzEnd = 0;
    float gain = 0;
};

// One tone per start time, the i-th with i steps added to the first one's pitch and gain.
std::vector<Tone> Scatter(Tone first, ScatterStep step, std::initializer_list<float> starts) {
    std::vector<Tone> t;
    int i = 0;
    for (float at : starts) {
        Tone tone = first;
        tone.at = at;
        if (step.hz != 0) tone.hz = first.hz + step.hz * F(i);
        if (step.hzEnd != 0) tone.hzEnd = first.hzEnd + step.hzEnd * F(i);
        if (step.gain != 0) tone.gain = first.gain + step.gain * F(i);
        t.push_back(tone);
        ++i;
    }
    return t;
}

std::vector<Tone> Join(std::vector<Tone> a, const std::vector<Tone>& b, const std::vector<Tone>& c = {}) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

struct Recipe {
    Sfx sfx;
    std::vector<Tone> tones;
};

// Every effect's tones, one row per effect in the order of Sfx.
const Recipe kRecipes[] = {
    {Sfx::Grow,  // a rising, slightly wobbly swell; the director bends its pitch with the size
     {{.wave = Wave::Square, .seconds = 0.45f, .hz = 220, .hzEnd = 440, .gain = 0.4f, .attack = 0.02f,
       .release = 0.12f, .cutoff = 1800, .vibratoHz = 12, .vibratoDepth = 0.03f},
      {.seconds = 0.45f, .hz = 440, .hzEnd = 880, .gain = 0.3f, .attack = 0.02f, .release = 0.12f}}},
    {Sfx::Shrink,
     {{.wave = Wave::Square, .seconds = 0.45f, .hz = 440, .hzEnd = 220, .gain = 0.4f, .attack = 0.02f,
       .release = 0.12f, .cutoff = 1800, .vibratoHz = 12, .vibratoDepth = 0.03f},
      {.seconds = 0.45f, .hz = 880, .hzEnd = 440, .gain = 0.3f, .attack = 0.02f, .release = 0.12f}}},
    {Sfx::WallBreak,  // a crash, a thud, then the pieces landing
     Join({{.wave = Wave::Noise, .seconds = 0.5f, .gain = 0.9f, .attack = 0.002f, .release = 0.1f, .decay = 0.12f,
            .cutoff = 2500, .cutoffEnd = 400},
           {.seconds = 0.3f, .hz = 110, .hzEnd = 45, .gain = 0.8f, .attack = 0.002f, .decay = 0.08f}},
          Scatter({.wave = Wave::Noise, .seconds = 0.06f, .gain = 0.45f, .attack = 0.002f, .decay = 0.02f,
                   .cutoff = 1400},
                  {.gain = -0.07f}, {0.1f, 0.19f, 0.27f, 0.38f, 0.5f}))},
    {Sfx::CarThrow,  // a whoosh up and a boing
     {{.wave = Wave::Noise, .seconds = 0.5f, .gain = 0.6f, .attack = 0.15f, .release = 0.25f, .cutoff = 300,
       .cutoffEnd = 3000},
      {.at = 0.04f, .seconds = 0.35f, .hz = 180, .hzEnd = 520, .gain = 0.5f, .release = 0.12f, .vibratoHz = 9,
       .vibratoDepth = 0.04f}}},
    {Sfx::CarShove,  // a heavy thump, a clank of metal, a scrape
     {{.seconds = 0.3f, .hz = 95, .hzEnd = 50, .gain = 0.9f, .attack = 0.002f, .decay = 0.1f},
      {.wave = Wave::Square, .seconds = 0.15f, .hz = 310, .gain = 0.35f, .attack = 0.001f, .decay = 0.04f,
       .cutoff = 2500},
      {.wave = Wave::Square, .seconds = 0.15f, .hz = 466, .gain = 0.25f, .attack = 0.001f, .decay = 0.035f,
       .cutoff = 2500},
      {.wave = Wave::Noise, .at = 0.05f, .seconds = 0.35f, .gain = 0.25f, .attack = 0.03f, .release = 0.15f,
       .cutoff = 900}}},
    {Sfx::Gem,  // two bright notes up a fifth
     {{.wave = Wave::Triangle, .seconds = 0.12f, .hz = NoteHz(88), .gain = 0.6f, .decay = 0.08f},
      {.wave = Wave::Triangle, .at = 0.07f, .seconds = 0.28f, .hz = NoteHz(95), .gain = 0.6f, .decay = 0.1f},
      {.at = 0.07f, .seconds = 0.28f, .hz = NoteHz(107), .gain = 0.15f, .decay = 0.08f}}},
    {Sfx::Key,  // a rising arpeggio with a shimmer on top
     Join(Notes({.wave = Wave::Triangle, .seconds = 0.3f, .gain = 0.5f, .decay = 0.15f}, 0, 0.08f, {84, 88, 91, 96}),
          {{.at = 0.24f, .seconds = 0.4f, .hz = NoteHz(108), .gain = 0.15f, .attack = 0.02f, .release = 0.2f,
            .vibratoHz = 14, .vibratoDepth = 0.01f}})},
    {Sfx::Splash,  // a wash of noise and a few bubbles
     Join({{.wave = Wave::Noise, .seconds = 0.55f, .gain = 0.8f, .attack = 0.01f, .release = 0.15f, .decay = 0.15f,
            .cutoff = 4000, .cutoffEnd = 600}},
          Scatter({.seconds = 0.05f, .hz = 600, .hzEnd = 1200, .gain = 0.25f, .release = 0.02f},
                  {.hz = 150, .hzEnd = 200}, {0.12f, 0.2f, 0.3f}))},
    {Sfx::BridgeCreak,  // slow, groaning wood
     {{.wave = Wave::Saw, .seconds = 1.0f, .hz = 95, .hzEnd = 80, .gain = 0.5f, .attack = 0.1f, .release = 0.3f,
       .cutoff = 900, .vibratoHz = 5, .vibratoDepth = 0.08f},
      {.wave = Wave::Saw, .at = 0.35f, .seconds = 0.7f, .hz = 142, .hzEnd = 118, .gain = 0.4f, .attack = 0.08f,
       .release = 0.25f, .cutoff = 700, .vibratoHz = 7, .vibratoDepth = 0.1f},
      {.wave = Wave::Noise, .at = 0.2f, .seconds = 0.03f, .gain = 0.3f, .decay = 0.01f, .cutoff = 2000},
      {.wave = Wave::Noise, .at = 0.62f, .seconds = 0.03f, .gain = 0.25f, .decay = 0.01f, .cutoff = 2000}}},
    {Sfx::Fall,  // the long whistle down
     {{.seconds = 1.1f, .hz = 900, .hzEnd = 140, .gain = 0.6f, .attack = 0.03f, .release = 0.25f, .vibratoHz = 6,
       .vibratoDepth = 0.01f},
      {.wave = Wave::Triangle, .seconds = 1.1f, .hz = 1800, .hzEnd = 280, .gain = 0.12f, .attack = 0.03f,
       .release = 0.25f}}},
    {Sfx::SmallBotSquash,  // a quick splat
     {{.seconds = 0.15f, .hz = 420, .hzEnd = 70, .gain = 0.9f, .attack = 0.001f, .decay = 0.05f},
      {.wave = Wave::Noise, .seconds = 0.05f, .gain = 0.5f, .attack = 0.001f, .decay = 0.015f, .cutoff = 3000}}},
    {Sfx::SpeedBoost,  // a zooming rise
     {{.wave = Wave::Square, .seconds = 0.55f, .hz = 200, .hzEnd = 1200, .gain = 0.35f, .attack = 0.01f,
       .release = 0.15f, .cutoff = 3000, .vibratoHz = 16, .vibratoDepth = 0.05f, .duty = 0.3f},
      {.wave = Wave::Noise, .seconds = 0.65f, .gain = 0.35f, .attack = 0.1f, .release = 0.3f, .cutoff = 800,
       .cutoffEnd = 5000},
      {.at = 0.1f, .seconds = 0.5f, .hz = 600, .hzEnd = 2400, .gain = 0.2f, .release = 0.2f}}},
    {Sfx::Jump,  // a springy boing
     {{.seconds = 0.25f, .hz = 260, .hzEnd = 720, .gain = 0.7f, .attack = 0.003f, .release = 0.08f},
      {.wave = Wave::Triangle, .seconds = 0.25f, .hz = 520, .hzEnd = 1440, .gain = 0.2f, .attack = 0.003f,
       .release = 0.08f}}},
    {Sfx::Win,  // a fanfare, after the chest has opened
     Join(Notes({.wave = Wave::Square, .seconds = 0.14f, .gain = 0.3f, .release = 0.04f, .cutoff = 3500, .duty = 0.25f},
                0.3f, 0.12f, {79, 84, 88}),
          {{.wave = Wave::Square, .at = 0.66f, .seconds = 0.8f, .hz = NoteHz(91), .gain = 0.3f, .release = 0.3f,
            .cutoff = 3500, .vibratoHz = 6, .vibratoDepth = 0.006f, .duty = 0.25f}},
          Notes({.wave = Wave::Triangle, .seconds = 0.85f, .gain = 0.2f, .attack = 0.02f, .release = 0.35f}, 0.66f, 0,
                {72, 76, 79}))},
    {Sfx::Lose,  // "wah wah wah waah"
     Join(Notes({.wave = Wave::Square, .seconds = 0.28f, .gain = 0.35f, .attack = 0.03f, .release = 0.08f,
                 .cutoff = 1000, .cutoffEnd = 600},
                0.2f, 0.3f, {67, 66, 65}, 0.97f),
          {{.wave = Wave::Square, .at = 1.1f, .seconds = 0.8f, .hz = NoteHz(64), .hzEnd = NoteHz(62), .gain = 0.35f,
            .attack = 0.03f, .release = 0.4f, .cutoff = 1000, .cutoffEnd = 400, .vibratoHz = 5,
            .vibratoDepth = 0.02f}})},
    {Sfx::ChestOpen,  // the lid creaks up, pops, and the treasure sparkles
     Join({{.wave = Wave::Saw, .seconds = 0.3f, .hz = 180, .hzEnd = 260, .gain = 0.35f, .attack = 0.03f,
            .release = 0.05f, .cutoff = 1200, .vibratoHz = 18, .vibratoDepth = 0.05f},
           {.wave = Wave::Noise, .at = 0.28f, .seconds = 0.06f, .gain = 0.4f, .decay = 0.02f, .cutoff = 2000}},
          Notes({.seconds = 0.3f, .gain = 0.3f, .decay = 0.12f}, 0.32f, 0.05f, {96, 100, 103, 107, 108}))},
    {Sfx::CoinCount,  // short enough to repeat ten times a second
     {{.wave = Wave::Triangle, .seconds = 0.07f, .hz = NoteHz(91), .gain = 0.6f, .attack = 0.001f, .decay = 0.03f},
      {.seconds = 0.07f, .hz = NoteHz(103), .gain = 0.2f, .attack = 0.001f, .decay = 0.02f}}},
    {Sfx::ButtonPress,  // a soft pop
     {{.seconds = 0.07f, .hz = 900, .hzEnd = 500, .gain = 0.8f, .attack = 0.001f, .decay = 0.02f},
      {.wave = Wave::Noise, .seconds = 0.006f, .gain = 0.3f, .attack = 0.0005f, .release = 0.003f,
       .cutoff = 5000}}},
};
static_assert(std::size(kRecipes) == kSfxCount, "every effect has a recipe");

const std::vector<Tone>& RecipeOf(Sfx s) {
    static const std::vector<Tone> none;
    for (const Recipe& r : kRecipes)
        if (r.sfx == s) return r.tones;
    return none;
}

}  // namespace

std::string_view SfxName(Sfx s) {
    // Must follow the order of the enum. A name left out at the end compiles and gives an empty
    // name, while one too many does not compile.
    static constexpr std::string_view kNames[kSfxCount] = {
        "grow", "shrink", "wall break", "car throw", "car shove", "gem", "key", "splash", "bridge creak",
        "fall", "small bot squash", "speed boost", "jump", "win", "lose", "chest open", "coin count", "button press",
    };
    // A negative value becomes a huge one when cast, so the single comparison below catches both
    // ends of the range.
    const auto i = static_cast<size_t>(s);
    return i < static_cast<size_t>(kSfxCount) ? kNames[i] : "?";
}

engine::Clip MakeEffect(Sfx s, int sampleRate) {
    const std::vector<Tone>& tones = RecipeOf(s);
    return engine::Render(std::string(SfxName(s)), tones,
                          {.sampleRate = sampleRate, .seed = static_cast<std::uint32_t>(s) + 1, .peak = kPeak});
}

namespace {

// The bank is made in pieces: each effect, then each music loop. With threads one worker makes
// them all; without (the browser) each piece has a gap between two frames of its own, so no
// frame waits for the whole bank.
constexpr int kPieces = kSfxCount + 2;

void MakePiece(SoundBank& b, int i) {
    if (i < kSfxCount) b.effects[static_cast<size_t>(i)] = std::make_shared<engine::Clip>(MakeEffect(static_cast<Sfx>(i)));
    else if (i == kSfxCount) b.playLoop = std::make_shared<engine::Clip>(MakePlayLoop());
    else b.panelLoop = std::make_shared<engine::Clip>(MakePanelLoop());
}

struct Making {
    SoundBank bank;
    // Held until the program ends, so the bank is never left half made.
    std::vector<std::shared_future<void>> pieces;
    std::atomic<bool> made{false};  // Get has returned it: nothing is made again
};

Making& State() {
    static Making m;
    return m;
}

}  // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank& bank = []() -> const SoundBank& {
        Making& m = State();
        if (m.pieces.empty()) {
            for (int i = 0; i < kPieces; ++i) MakePiece(m.bank, i);
        } else {
            for (const auto& f : m.pieces) f.wait();  // without threads a piece not made yet is made here
        }
        m.made = true;
        return m.bank;
    }();
    return bank;
}

void SoundBank::Prepare() {
    static const bool started = [] {
        Making& m = State();
        if (m.made) return true;
        if constexpr (engine::kHasThreads) {
            m.pieces.push_back(engine::RunAside([&m] {
                for (int i = 0; i < kPieces; ++i) MakePiece(m.bank, i);
            }));
        } else {
            for (int i = 0; i < kPieces; ++i) m.pieces.push_back(engine::RunAside([&m, i] { MakePiece(m.bank, i); }));
        }
        return true;
    }();
    (void)started;
}

bool SoundBank::Ready() {
    const Making& m = State();
    if (m.made) return true;
    if (m.pieces.empty()) return false;
    for (const auto& f : m.pieces)
        if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    return true;
}

}  // namespace gulliver
