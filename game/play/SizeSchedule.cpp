#include "game/play/SizeSchedule.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/play/GameManager.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/util/Decimal.h"

namespace gulliver {

namespace {

constexpr double kEps = 1e-9;

std::string FormatSize(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

bool ParseNumber(const std::string& s, double* out) {
    const std::optional<double> v = ParseDecimal(s);
    if (v) *out = *v;
    return v.has_value();
}

}  // namespace

std::optional<std::vector<ScheduleEntry>> ParseSchedule(const std::string& text, std::string* error) {
    std::vector<ScheduleEntry> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto colon = item.find(':');
        ScheduleEntry e;
        if (colon == std::string::npos || !ParseNumber(item.substr(0, colon), &e.t) ||
            !ParseNumber(item.substr(colon + 1), &e.value)) {
            *error = "\"" + item + "\" is not a t:value pair of numbers";
            return std::nullopt;
        }
        if (e.t < 0) {
            *error = "time " + item.substr(0, colon) + " is negative";
            return std::nullopt;
        }
        if (!out.empty() && e.t < out.back().t) {
            *error = "times must not decrease (" + item + " comes after t = " + std::to_string(out.back().t) + ")";
            return std::nullopt;
        }
        out.push_back(e);
    }
    if (out.empty() || text.back() == ',') {
        *error = "the schedule \"" + text + "\" has an empty entry";
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<ScheduleEntry>> ParseSizeSchedule(const std::string& text, std::string* error) {
    auto s = ParseSchedule(text, error);
    if (!s) return s;
    for (const ScheduleEntry& e : *s)
        if (e.value <= 0) {
            *error = "size " + FormatSize(e.value) + " is not positive";
            return std::nullopt;
        }
    return s;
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
    for (; next_ < sizes_.size() && sizes_[next_].t <= e.time() - *start_ + kEps; ++next_)
        gm->slider->value(SliderValueForSize(tuning_, static_cast<float>(sizes_[next_].value)));
}

}  // namespace gulliver
