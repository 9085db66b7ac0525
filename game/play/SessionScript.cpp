/*
 * Turns the text of a scripted play session into timed sizes, drags, taps and key or pad presses,
 * and hands out those meant for a given play scene. Each text is a comma-separated list of entries
 * with a time, a colon and a payload, optionally led by a scene number and @. One shared splitter
 * checks scenes and times, then each parser checks its own payload. The first bad entry ends the
 * parse: the result is empty and the error text says why. The per-scene getters then merge entries
 * for all scenes with those for the one asked.
 */
#include "game/play/SessionScript.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "game/util/Decimal.h"

namespace gulliver {

namespace {

// One entry split up but with its payload unread. Scene 0 means the entry had no @ and applies to
// every play scene.
struct Item {
    std::string entry;  // as written
    int scene = 0;
    double t = 0;
    std::string rest;   // what follows "t:"
};

// Leaves *out untouched when the text is no number.
bool ParseNumber(const std::string& s, double* out) {
    const std::optional<double> v = ParseDecimal(s);
    if (v) *out = *v;
    return v.has_value();
}

// Stream output drops trailing zeros, so an error says 0.5 where std::to_string would say
// 0.500000.
std::string Format(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// The items of a list, with their scene keys and times checked.
std::optional<std::vector<Item>> Items(const std::string& text, const char* what, std::string* error) {
    std::vector<Item> out;
    // Order is checked within one scene key only: "1@5:a,2@1:b" passes, "1@5:a,1@4:b" does not.
    // Equal times are allowed.
    std::map<int, double> last;  // per scene key, the latest time written
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        Item it;
        it.entry = entry;
        std::string body = entry;
        if (const auto at = body.find('@'); at != std::string::npos) {
            const std::optional<long long> k = ParseWholeNumber(body.substr(0, at));
            // 0 is refused because it stands for every scene inside this code, and the upper limit
            // keeps the cast to int exact.
            if (!k || *k < 1 || *k > 1'000'000) {
                *error = "\"" + entry + "\": before @ comes the number of the play scene, from 1";
                return std::nullopt;
            }
            it.scene = static_cast<int>(*k);
            body = body.substr(at + 1);
        }
        // The first colon ends the time, so later ones stay in the payload. An entry with nothing
        // after the colon is refused.
        const auto colon = body.find(':');
        if (colon == std::string::npos || !ParseNumber(body.substr(0, colon), &it.t) || colon + 1 == body.size()) {
            *error = "\"" + entry + "\" is not a t:" + what + " pair";
            return std::nullopt;
        }
        if (it.t < 0) {
            *error = "time " + body.substr(0, colon) + " is negative";
            return std::nullopt;
        }
        if (auto l = last.find(it.scene); l != last.end() && it.t < l->second) {
            *error = "times must not decrease (" + entry + " comes after t = " + std::to_string(l->second) + ")";
            return std::nullopt;
        }
        last[it.scene] = it.t;
        it.rest = body.substr(colon + 1);
        out.push_back(std::move(it));
    }
    // getline gives no last empty entry for a text ending in a comma, so "1:2," has to be caught
    // here. The out.empty() test comes first because back() on an empty text is undefined; an
    // empty entry in the middle already failed for want of a colon.
    if (out.empty() || text.back() == ',') {
        *error = "the list \"" + text + "\" has an empty entry";
        return std::nullopt;
    }
    return out;
}

template <class T, class TimeOf>
std::vector<T> Of(const std::vector<T>& all, int k, TimeOf time) {
    std::vector<T> out;
    for (const T& v : all)
        if (v.scene == 0 || v.scene == k) out.push_back(v);
    // Times rise within each scene key but not across them: from "3:a,1@1:b", scene 1 gets b and
    // then a. The stable sort keeps entries of equal time in the order written.
    std::stable_sort(out.begin(), out.end(), [&](const T& a, const T& b) { return time(a) < time(b); });
    return out;
}

std::vector<ScheduleEntry> Entries(const std::vector<ScriptedValue>& all, int k) {
    std::vector<ScheduleEntry> out;
    for (const ScriptedValue& v : Of(all, k, [](const ScriptedValue& v) { return v.t; })) out.push_back({v.t, v.value});
    return out;
}

}  // namespace

std::optional<std::vector<ScriptedValue>> ParseScriptedValues(const std::string& text, std::string* error) {
    auto items = Items(text, "value", error);
    if (!items) return std::nullopt;
    std::vector<ScriptedValue> out;
    for (const Item& it : *items) {
        ScriptedValue v{it.t, 0, it.scene};
        if (!ParseNumber(it.rest, &v.value)) {
            *error = "\"" + it.entry + "\" is not a t:value pair of numbers";
            return std::nullopt;
        }
        out.push_back(v);
    }
    return out;
}

// Parses as plain values first and then adds one rule: zero and negative sizes are refused.
std::optional<std::vector<ScriptedValue>> ParseScriptedSizes(const std::string& text, std::string* error) {
    auto values = ParseScriptedValues(text, error);
    if (!values) return values;
    for (const ScriptedValue& v : *values)
        if (v.value <= 0) {
            *error = "size " + Format(v.value) + " is not positive";
            return std::nullopt;
        }
    return values;
}

std::optional<std::vector<ScriptedTap>> ParseScriptedTaps(const std::string& text, std::string* error) {
    auto items = Items(text, "PATH", error);
    if (!items) return std::nullopt;
    std::vector<ScriptedTap> out;
    for (const Item& it : *items) {
        // ParseTapPath receives the same error pointer, so on failure nothing is added to its
        // message here.
        auto steps = ParseTapPath(it.rest, error);
        if (!steps) return std::nullopt;
        out.push_back({it.scene, it.t, it.rest, std::move(*steps)});
    }
    return out;
}

namespace {

// Names are compared exactly, case included. Which of the two tables holds a name decides whether
// the button or the axis rules apply below.
constexpr const char* kPadButtons[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                       "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
                                       "misc1", "paddle1", "paddle2", "paddle3", "paddle4", "touchpad"};
constexpr const char* kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

template <size_t N>
bool OneOf(const std::string& s, const char* const (&names)[N]) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

// "NAME", "NAME=V", and for pads "NAME/2".
std::optional<std::vector<ScriptedControl>> Controls(const std::string& text, bool pad, std::string* error) {
    auto items = Items(text, pad ? "BUTTON" : "KEY", error);
    if (!items) return std::nullopt;
    std::vector<ScriptedControl> out;
    for (const Item& it : *items) {
        // Without an = the control is a tap. A pad entry without a slash means pad 1; keys carry
        // device 0.
        ScriptedControl c{it.scene, it.t, it.rest, "", ScriptedControl::Kind::Tap, false, 0, pad ? 1 : 0};
        std::string name = it.rest;
        // The value is cut off before the slash is looked for, since it comes last: "a/2=1" leaves
        // "a/2", then "a" on pad 2.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            double v = 0;
            if (!ParseNumber(name.substr(eq + 1), &v)) {
                *error = "\"" + it.entry + "\": after = comes a number";
                return std::nullopt;
            }
            c.kind = ScriptedControl::Kind::Set;
            c.value = static_cast<float>(v);
            name = name.substr(0, eq);
        }
        // Only pads split at a slash; in a key entry it stays part of the key's name.
        if (const auto slash = name.find('/'); pad && slash != std::string::npos) {
            const std::optional<long long> d = ParseWholeNumber(name.substr(slash + 1));
            if (!d || *d < 1 || *d > 8) {
                *error = "\"" + it.entry + "\": after / comes the pad's number, 1 to 8";
                return std::nullopt;
            }
            c.device = static_cast<int>(*d);
            name = name.substr(0, slash);
        }
        c.axis = pad && OneOf(name, kPadAxes);
        if (pad && !c.axis && !OneOf(name, kPadButtons)) {
            *error = "\"" + name + "\" is no pad button or axis (a, b, x, y, start, back, dpup, dpdown, dpleft, dpright, "
                     "leftshoulder, rightshoulder, leftx, lefty, rightx, righty, lefttrigger, righttrigger, ...)";
            return std::nullopt;
        }
        // Reached by keys alone, as an empty pad name already failed above; "1:=1" is such an
        // entry. Other key names pass unchecked.
        if (name.empty()) {
            *error = "\"" + it.entry + "\" names no key";
            return std::nullopt;
        }
        // An axis has no tap, so "1:leftx" without a value is refused. Sticks run from -1 to 1,
        // triggers from 0 to 1, while a button or key accepts just 0 or 1.
        if (c.axis) {
            const bool trigger = name.ends_with("trigger");
            if (c.kind != ScriptedControl::Kind::Set || c.value > 1 || c.value < (trigger ? 0 : -1)) {
                *error = "\"" + it.entry + "\": the axis " + name + " takes =V, V from " + (trigger ? "0" : "-1") + " to 1";
                return std::nullopt;
            }
        } else if (c.kind == ScriptedControl::Kind::Set && c.value != 0 && c.value != 1) {
            *error = "\"" + it.entry + "\": a " + (pad ? "button" : "key") + " is =1 (held) or =0 (let go)";
            return std::nullopt;
        }
        // The prefix gives the same form of name as the input map's controls; pad number and value
        // stay in their own fields.
        c.control = (pad ? "pad:" : "key:") + name;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

std::optional<std::vector<ScriptedControl>> ParseScriptedKeys(const std::string& text, std::string* error) {
    return Controls(text, false, error);
}

std::optional<std::vector<ScriptedControl>> ParseScriptedPad(const std::string& text, std::string* error) {
    return Controls(text, true, error);
}

std::vector<ScriptedControl> SessionScript::ControlsOf(int k) const {
    return Of(controls, k, [](const ScriptedControl& c) { return c.t; });
}

std::vector<ScheduleEntry> SessionScript::SizesOf(int k) const { return Entries(size, k); }
std::vector<ScheduleEntry> SessionScript::DragsOf(int k) const { return Entries(drag, k); }
std::vector<ScriptedTap> SessionScript::TapsOf(int k) const {
    return Of(taps, k, [](const ScriptedTap& t) { return t.t; });
}

}  // namespace gulliver
