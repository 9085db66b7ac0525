#pragma once
// Plays a scripted session into the running game, for gulliver and gulliver-sim alike: counts
// the loads of the play scene, starts each one's lists over from its start (sizes and finger
// movements on its game time, taps, keys and pad changes on its real time), plays the designer's solution of each
// level when asked, and says when the session's last play scene has its result. The authoring
// scene plays the session's taps too, from its own start; "k@" entries count it among the scenes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/characters/CharacterTuning.h"
#include "game/play/DragScript.h"
#include "game/play/SessionScript.h"
#include "game/play/SizeSchedule.h"
#include "game/play/Solutions.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace gulliver {

struct SessionOptions {
    SessionScript script;
    int levels = 1;                    // the session ends with the result of this play scene
    std::optional<std::vector<Solution>> solutions;  // set: each level plays its solution's sizes
    // The finger of a play scene given no sizes and no movements; empty: none.
    std::vector<ScheduleEntry> idleDrag;
    bool releaseIdleDrag = true;
    // Where the pad entries go: set (the game in its window), to a pad of software that the window
    // hears as a plugged-in controller; a false answer, or none set (the simulator), pushes them
    // into the engine as the window would.
    std::function<bool(int pad, const std::string& control, float value)> padOut;
};

class SessionPlayer {
public:
    SessionPlayer(SessionOptions options, const CharacterTuning& tuning);
    ~SessionPlayer();
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    // Hears the engine's scene loads; call before the first scene loads. After every load the
    // run log hears "scene load NAME" (in the scene that ends), then onSceneLoaded runs with the
    // number of the play scene begun (from 1), or 0 for another scene.
    void Attach(engine::Engine& e);
    std::function<void(engine::Scene&, int playScene)> onSceneLoaded;
    void SetPadOut(std::function<bool(int, const std::string&, float)> out) { options_.padOut = std::move(out); }
    std::vector<int> PadsUsed() const;  // the pads the script's entries name, each once

    // Before each frame of `frame` seconds: what the current play scene's lists have due.
    void BeforeFrame(engine::Engine& e, double frame);

    int playScene() const { return scene_; }     // 0 before the first
    double sceneStart() const { return start_; } // game time of its load
    double sceneRealStart() const { return realStart_; }
    bool resultIn() const { return resultIn_; }  // the current play scene's result is shown
    bool lastScene() const { return scene_ >= options_.levels; }
    bool done() const { return lastScene() && resultIn_; }
    // The taps not played yet: the rest of the current scene's, then those of scenes not begun
    // ("k@" entries for a later k), in the script's order; all of them before the first scene.
    std::vector<ScriptedTap> PendingTaps() const;

private:
    void BeginPlayScene(engine::Engine& e);
    void BeginScriptScene(engine::Engine& e);  // a play scene or the authoring scene
    void PlayControls(engine::Engine& e, double real);

    SessionOptions options_;
    CharacterTuning tuning_;
    int scene_ = 0;        // play scenes begun
    int scriptScene_ = 0;  // scenes begun that play the script: "k@" counts these
    double start_ = 0, realStart_ = 0;
    bool resultIn_ = false;
    std::unique_ptr<SizeSchedulePlayer> sizes_;
    std::unique_ptr<DragScript> finger_;
    std::vector<ScriptedTap> taps_;
    std::size_t nextTap_ = 0;
    std::vector<ScriptedControl> controls_;
    std::size_t nextControl_ = 0;
    std::vector<ScriptedControl> letGo_;  // pressed last frame, let go in this one
    int listener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the engine's listener outlives us
};

}  // namespace gulliver
