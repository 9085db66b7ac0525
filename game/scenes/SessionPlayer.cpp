/*
 * Feeds a session's script to the engine frame by frame. Attach listens for scene loads, which
 * pick the lists for the scene begun and reset the clocks; BeforeFrame then plays what is due, in
 * the order taps, controls, sizes, finger. Play scenes and the authoring scene share the script's
 * scene count, while scene_ counts play scenes alone. A listener on the run log marks the result
 * as in, and the next play scene clears the mark.
 */
#include "game/scenes/SessionPlayer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/LevelFile.h"
#include "game/play/RunLog.h"
#include "game/play/TapPath.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/authoring/AuthoringScene.h"

namespace gulliver {

namespace {
// Slack for summed frame times: ten frames of 0.1 s add up to 0.9999999999999999 in doubles, and
// an entry at 1 s should still play on that frame.
constexpr double kEps = 1e-9;
}

SessionPlayer::SessionPlayer(SessionOptions options, const CharacterTuning& tuning)
    : options_(std::move(options)), tuning_(tuning) {
    listener_ = RunLog::AddListener([this](double, std::string_view what) {
        if (what == RunLog::kResult) resultIn_ = true;
    });
}

SessionPlayer::~SessionPlayer() {
    *alive_ = false;
    // The listener holds a plain this, so it has to go before the object does.
    RunLog::RemoveListener(listener_);
}

void SessionPlayer::Attach(engine::Engine& e) {
    e.AddSceneLoadedListener([this, alive = alive_, &e](engine::Scene& scene) {
        // Checked before any member is touched: the flag is reached through the lambda's own
        // shared pointer, so it can be read after the player is gone.
        if (!*alive) return;
        RunLog::Emit("scene load " + scene.name());
        const bool play = scene.name() == kGamePlayScene;
        if (play) BeginPlayScene(e);
        else if (scene.name() == kAuthoringScene) BeginScriptScene(e);
        if (onSceneLoaded) onSceneLoaded(scene, play ? scene_ : 0);
    });
}

// Drops the old scene's sizes and finger, so neither runs on into a scene that sets none. letGo_
// is left as it is: a control pressed in the old scene's last frame is still released in the next
// frame.
void SessionPlayer::BeginScriptScene(engine::Engine& e) {
    ++scriptScene_;
    start_ = e.time();
    realStart_ = e.unscaledTime();
    sizes_.reset();
    finger_.reset();
    taps_ = options_.script.TapsOf(scriptScene_);
    nextTap_ = 0;
    controls_ = options_.script.ControlsOf(scriptScene_);
    nextControl_ = 0;
}

void SessionPlayer::BeginPlayScene(engine::Engine& e) {
    ++scene_;
    // Comes before the lists are asked for, as it moves scriptScene_ on and loads controls_, which
    // is tested below. After one authoring scene the first play scene has scene_ 1 but
    // scriptScene_ 2, and so plays the entries of k = 2.
    BeginScriptScene(e);
    resultIn_ = false;
    std::vector<ScheduleEntry> sizes = options_.script.SizesOf(scriptScene_);
    std::vector<ScheduleEntry> moves = options_.script.DragsOf(scriptScene_);
    // The script's own sizes or drags win over the solution, and the idle drag below is the last
    // resort.
    if (options_.solutions && sizes.empty() && moves.empty()) {
        const int file = SelectLevelFiles(DataUseInGame::gameData.userLevel).playedFile();
        if (const Solution* s = SolutionOfFile(*options_.solutions, file)) sizes = s->size;
        else engine::Log::Warn("No solution for level file {}; the level plays without one", file);
    }
    bool release = true;
    // Keys and pads play the run themselves.
    if (sizes.empty() && moves.empty() && controls_.empty()) {
        moves = options_.idleDrag;
        release = options_.releaseIdleDrag;
    }
    sizes_ = std::make_unique<SizeSchedulePlayer>(std::move(sizes), tuning_);
    finger_ = std::make_unique<DragScript>(std::move(moves), release);
}

std::vector<ScriptedTap> SessionPlayer::PendingTaps() const {
    if (scriptScene_ == 0) return options_.script.taps;  // no scene of the script has begun: none played
    // Taps before nextTap_ have been played, pressed or not: with 5 taps and nextTap_ at 3, the
    // last 2 remain.
    std::vector<ScriptedTap> out(taps_.begin() + static_cast<std::ptrdiff_t>(std::min(nextTap_, taps_.size())), taps_.end());
    for (const ScriptedTap& t : options_.script.taps)
        if (t.scene > scriptScene_) out.push_back(t);
    return out;
}

std::vector<int> SessionPlayer::PadsUsed() const {
    std::vector<int> out;
    // Device 0 is the keyboard, so it is not a pad to report.
    for (const ScriptedControl& c : options_.script.controls)
        if (c.device > 0 && std::find(out.begin(), out.end(), c.device) == out.end()) out.push_back(c.device);
    return out;
}

// A plain press lasts one frame. Releases come first, so a control due again in this frame goes up
// before it goes down.
void SessionPlayer::PlayControls(engine::Engine& e, double real) {
    using Type = engine::ControlEvent::Type;
    // A pad entry through the software pad where there is one, else straight to the engine.
    auto play = [&](const ScriptedControl& c, Type type, float value) {
        // The callback gets the name without its first four characters; substr throws on a shorter
        // name.
        if (c.device > 0 && options_.padOut && options_.padOut(c.device, c.control.substr(4), value)) return;
        e.PushControl({type, c.control, value, c.device});
    };
    for (const ScriptedControl& c : std::exchange(letGo_, {})) play(c, Type::Up, 0);
    for (; nextControl_ < controls_.size() && controls_[nextControl_].t <= real + kEps; ++nextControl_) {
        const ScriptedControl& c = controls_[nextControl_];
        RunLog::Emit((c.device == 0 ? "key " : "pad ") + c.written);
        // An axis entry just sends its value, and a Set entry holds until another one sets it to
        // 0. Neither joins letGo_.
        if (c.axis) play(c, Type::Axis, c.value);
        else if (c.kind == ScriptedControl::Kind::Set) play(c, c.value != 0 ? Type::Down : Type::Up, c.value != 0 ? 1.f : 0.f);
        else {
            play(c, Type::Down, 1);
            // Stored as a copy, since a scene load may replace controls_ before the release.
            letGo_.push_back(c);
        }
    }
}

void SessionPlayer::BeforeFrame(engine::Engine& e, double frame) {
    if (scriptScene_ == 0) return;
    const double real = e.unscaledTime() - realStart_;
    // A long frame plays several due taps in a row. One that does not press is logged and passed
    // over, not tried again.
    for (; nextTap_ < taps_.size() && taps_[nextTap_].t <= real + kEps; ++nextTap_) {
        const ScriptedTap& t = taps_[nextTap_];
        const TapResult r = Tap(t.path, t.steps);
        if (r.outcome != TapOutcome::Pressed) engine::Log::Info("tap {} at {} s: {}", t.path, t.t, r.why);
    }
    PlayControls(e, real);
    if (sizes_) sizes_->BeforeFrame(e);
    if (finger_) finger_->Feed(e, e.time() - start_, frame);
}

}  // namespace gulliver
