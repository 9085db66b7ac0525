/*
 * Reduces a parsed session list to a schedule for one scene and plays it into the slider. Both
 * parse functions pass through OneScene, which keeps the entries' order; the player depends on it,
 * walking the list once and stopping at the first entry not yet due.
 */
#include "game/play/SizeSchedule.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/characters/CharacterTuning.h"
#include "game/play/GameManager.h"
#include "game/play/SessionScript.h"

namespace gulliver {

namespace {

constexpr double kEps = 1e-9;

// A session's list that plays one scene: no entry may name a play scene.
std::optional<std::vector<ScheduleEntry>> OneScene(const std::optional<std::vector<ScriptedValue>>& values,
                                                   const std::string& text, std::string* error) {
    // A failed parse passes through with the parser's own message left in place.
    if (!values) return std::nullopt;
    std::vector<ScheduleEntry> out;
    for (const ScriptedValue& v : *values) {
        if (v.scene != 0) {
            *error = "\"" + text + "\": this schedule plays one scene; its entries take no k@";
            return std::nullopt;
        }
        out.push_back({v.t, v.value});
    }
    return out;
}

}  // namespace

std::optional<std::vector<ScheduleEntry>> ParseSchedule(const std::string& text, std::string* error) {
    return OneScene(ParseScriptedValues(text, error), text, error);
}

std::optional<std::vector<ScheduleEntry>> ParseSizeSchedule(const std::string& text, std::string* error) {
    return OneScene(ParseScriptedSizes(text, error), text, error);
}

SizeSchedulePlayer::SizeSchedulePlayer(std::vector<ScheduleEntry> sizes, const CharacterTuning& tuning)
    : sizes_(std::move(sizes)), tuning_(tuning) {}

void SizeSchedulePlayer::BeforeFrame(const engine::Engine& e) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->slider) return;
    if (!start_) {  // the play scene's first frame is next; a loading scene may have come before
        start_ = e.time();
        return;
    }
    // Several entries due together are all written in order, so the last one stays. kEps absorbs
    // rounding in summed frame times: ten steps of 0.1 add up to just under 1, yet an entry at 1
    // still plays then.
    for (; next_ < sizes_.size() && sizes_[next_].t <= e.time() - *start_ + kEps; ++next_)
        gm->slider->value(SliderValueForSize(tuning_, static_cast<float>(sizes_[next_].value)));
}

}  // namespace gulliver
