#include "game/play/SessionScript.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "game/util/Decimal.h"

namespace gulliver {

namespace {

struct Item {
    std::string entry;  // as written
    int scene = 0;
    double t = 0;
    std::string rest;   // what follows "t:"
};

bool ParseNumber(const std::string& s, double* out) {
    const std::optional<double> v = ParseDecimal(s);
    if (v) *out = *v;
    return v.has_value();
}

std::string Format(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// The items of a list, with their scene keys and times checked.
std::optional<std::vector<Item>> Items(const std::string& text, const char* what, std::string* error) {
    std::vector<Item> out;
    std::map<int, double> last;  // per scene key, the latest time written
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        Item it;
        it.entry = entry;
        std::string body = entry;
        if (const auto at = body.find('@'); at != std::string::npos) {
            const std::optional<long long> k = ParseWholeNumber(body.substr(0, at));
            if (!k || *k < 1 || *k > 1'000'000) {
                *error = "\"" + entry + "\": before @ comes the number of the play scene, from 1";
                return std::nullopt;
            }
            it.scene = static_cast<int>(*k);
            body = body.substr(at + 1);
        }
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
        auto steps = ParseTapPath(it.rest, error);
        if (!steps) return std::nullopt;
        out.push_back({it.scene, it.t, it.rest, std::move(*steps)});
    }
    return out;
}

std::vector<ScheduleEntry> SessionScript::SizesOf(int k) const { return Entries(size, k); }
std::vector<ScheduleEntry> SessionScript::DragsOf(int k) const { return Entries(drag, k); }
std::vector<ScriptedTap> SessionScript::TapsOf(int k) const {
    return Of(taps, k, [](const ScriptedTap& t) { return t.t; });
}

}  // namespace gulliver
