/*
 * Reads the table of actions and their controls from the tuning data, checks it and hands it to
 * the engine's input. The controls card is built from the same loader, so its labels follow the
 * bindings in the tuning data.
 */
#include "game/play/Controls.h"

#include <algorithm>
#include <map>

#include "game/data/Tuning.h"

namespace gulliver {

namespace {

// Both prefixes are four characters long, so a bare "key:" is refused. Whether the name after it
// exists is not checked here.
bool Named(const std::string& c) { return (c.starts_with("key:") || c.starts_with("pad:")) && c.size() > 4; }

std::string Join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
    return out;
}

}  // namespace

// The first bad entry throws before a map is returned, so ApplyInputMap then leaves the engine's
// map as it was. An empty list is accepted and gives an action without controls.
engine::InputMap LoadInputMap() {
    const nlohmann::json& actions = Tuning::At("input.actions");
    if (!actions.is_object()) throw TuningError("tuning: input.json: \"actions\" is not an object of action -> controls");
    engine::InputMap map;
    for (const auto& [name, controls] : actions.items()) {
        if (!controls.is_array()) throw TuningError("tuning: input.json: \"actions." + name + "\" is not a list of controls");
        std::vector<std::string>& out = map.actions[name];
        for (const auto& c : controls) {
            if (!c.is_string() || !Named(c.get<std::string>()))
                throw TuningError("tuning: input.json: \"actions." + name + "\" holds " + c.dump() +
                                  ", not a control (\"key:NAME\" or \"pad:NAME\")");
            out.push_back(c.get<std::string>());
        }
    }
    return map;
}

void ApplyInputMap() { engine::Input::SetMap(LoadInputMap()); }

// Both axes of a stick, and all four D-pad directions, share one label, which lets ControlsCard
// merge them. A pad name missing from the table is shown as it stands after "Pad ".
std::string ControlLabel(std::string_view control) {
    static const std::map<std::string, std::string, std::less<>> pad = {
        {"leftx", "left stick"}, {"lefty", "left stick"}, {"rightx", "right stick"}, {"righty", "right stick"},
        {"lefttrigger", "left trigger"}, {"righttrigger", "right trigger"}, {"dpleft", "D-pad"}, {"dpright", "D-pad"},
        {"dpup", "D-pad"}, {"dpdown", "D-pad"}, {"start", "Start"}, {"back", "Back"}, {"a", "A"}, {"b", "B"},
        {"x", "X"}, {"y", "Y"}};
    if (control.starts_with("key:")) return std::string(control.substr(4));
    if (control.starts_with("pad:")) {
        const auto it = pad.find(control.substr(4));
        return "Pad " + (it == pad.end() ? std::string(control.substr(4)) : it->second);
    }
    return std::string(control);
}

// Joined bindings fill a row only while its controls are still empty. Row order is that of the
// tuning data.
std::vector<ControlsRow> ControlsCard() {
    const engine::InputMap map = LoadInputMap();
    std::vector<ControlsRow> rows;
    for (const auto& row : Tuning::At("input.card")) {
        ControlsRow r{row.at("label").get<std::string>(), row.value("text", std::string())};
        std::vector<std::string> groups, seen;  // a control named once a row
        for (const auto& a : row.value("actions", nlohmann::json::array())) {
            std::vector<std::string> names;
            const auto it = map.actions.find(a.get<std::string>());
            // An action the map does not know is skipped, whereas a row without a label throws.
            if (it == map.actions.end()) continue;
            for (const std::string& c : it->second) {
                const std::string l = ControlLabel(c);
                // Checked across all actions of the row: if two of them use the left stick, only
                // the first shows it.
                if (std::find(seen.begin(), seen.end(), l) != seen.end()) continue;
                seen.push_back(l);
                names.push_back(l);
            }
            // Nine digit keys read better as a range.
            if (names.size() > 4) names = {names.front() + "-" + names.back()};
            // An action whose labels were all seen before adds no group, so no stray separator
            // appears.
            if (!names.empty()) groups.push_back(Join(names, ", "));
        }
        // A row of opposites ("shrink", "grow") reads as pairs, the others as one list.
        if (r.controls.empty()) r.controls = Join(groups, row.value("pairs", false) ? " / " : ", ");
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace gulliver
