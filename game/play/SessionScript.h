#pragma once
// The script of a scripted session, as the command lines of gulliver and gulliver-sim give it:
//   --size t:s,...    at game time t the slider takes the value giving size s
//   --drag t:dx,...   a finger movement of dx pixels at game time t
//   --tap t:PATH,...  at real time t a press and release of the button at PATH (see TapPath.h)
//   --keys t:KEY,...  at real time t a key (SDL's name: Right, Return, Escape) pressed and let go
//                     the next frame; KEY=1 holds it down, KEY=0 lets it go
//   --pad t:BUTTON,... and t:AXIS=V: the same for a pad's buttons (SDL's names: a, b, start,
//                     dpup), and an axis (leftx, lefty, rightx, righty -1 ... 1, lefttrigger,
//                     righttrigger 0 ... 1) moved to V; NAME/2 is the second pad's
// Times count from the start of the current play scene, and the lists start over at each load
// of the play scene, so one script plays every level of the session; an entry written
// "k@t:..." applies only to the k-th play scene of the session (from 1). The authoring scene
// takes the taps as well and counts among the scenes for "k@".
#include <optional>
#include <string>
#include <vector>

#include "game/play/SizeSchedule.h"
#include "game/play/TapPath.h"

namespace gulliver {

struct ScriptedValue {
    double t = 0;
    double value = 0;
    int scene = 0;  // 0: every play scene
};

struct ScriptedTap {
    int scene = 0;
    double t = 0;
    std::string path;
    std::vector<TapStep> steps;
};

// "t:v,k@t:v": times >= 0 that do not decrease among the entries of one scene key as written,
// each number plain decimal.
std::optional<std::vector<ScriptedValue>> ParseScriptedValues(const std::string& text, std::string* error);
// The same, for sizes: each also above 0.
std::optional<std::vector<ScriptedValue>> ParseScriptedSizes(const std::string& text, std::string* error);
std::optional<std::vector<ScriptedTap>> ParseScriptedTaps(const std::string& text, std::string* error);

// A key or pad change due at a real time, as the engine hears it.
struct ScriptedControl {
    int scene = 0;
    double t = 0;
    std::string written;  // as in the list, for the log: "Right=1"
    std::string control;  // "key:Right", "pad:leftx"
    enum class Kind { Tap, Set } kind = Kind::Tap;
    bool axis = false;
    float value = 0;      // Set: 1 down, 0 up, or the axis's position
    int device = 0;       // the keyboard 0, pads from 1
};

std::optional<std::vector<ScriptedControl>> ParseScriptedKeys(const std::string& text, std::string* error);
std::optional<std::vector<ScriptedControl>> ParseScriptedPad(const std::string& text, std::string* error);

struct SessionScript {
    std::vector<ScriptedValue> size, drag;
    std::vector<ScriptedTap> taps;
    std::vector<ScriptedControl> controls;  // the keys' and the pads' lists

    // What play scene k (from 1) plays, in time order (entries of every scene before those of k
    // at the same time).
    std::vector<ScheduleEntry> SizesOf(int k) const;
    std::vector<ScheduleEntry> DragsOf(int k) const;
    std::vector<ScriptedTap> TapsOf(int k) const;
    std::vector<ScriptedControl> ControlsOf(int k) const;
};

}  // namespace gulliver
