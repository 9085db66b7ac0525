/*
 * Turns analytics and attribution calls into JSON text and hands it to one of two writers, one per
 * service. The recording calls share one path: Line stamps the time and wraps kind, name and
 * parameters, then Append takes the result. The dependency check writes nothing; it posts the
 * status given at construction to the main thread, guarded by a lifeline so that a destroyed
 * object gives no answer.
 */
#include "game/services/local/LocalAnalytics.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/sched/Scheduler.h"

namespace gulliver {
namespace {

using J = nlohmann::ordered_json;

// UTC on the engine's clock, to the millisecond: 2024-01-01T12:00:00.000Z.
std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(engine::Clock::Get().UtcNow());
    // Flooring to whole days splits the instant in two: the day gives the date, the milliseconds
    // left over give the time of day.
    const auto day = floor<days>(now);
    const year_month_day ymd{day};
    const hh_mm_ss hms{now - day};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                  static_cast<int>(hms.subseconds().count()));
    return buf;
}

std::string Line(const char* kind, const std::string& name, J parameters) {
    // The ordered JSON type keeps the keys in the order written here.
    return J{{"time", TimeStamp()}, {"kind", kind}, {"name", name}, {"parameters", std::move(parameters)}}.dump();
}

}  // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& dataDir, DependencyStatus dependencies)
    : dependencies_(dependencies), analytics_(dataDir / kAnalyticsFile), attribution_(dataDir / kAttributionFile) {}

// Dropping the lifeline first makes an answer still queued find its weak pointer expired and skip
// the callback.
LocalAnalytics::~LocalAnalytics() { alive_.reset(); }

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) {
    // The post carries a copy of the status and no pointer to this object.
    engine::MainThreadDispatcher::Post([w = std::weak_ptr<const char>(alive_), status = dependencies_, f = std::move(onMainThread)] {
        if (auto held = w.lock()) f(status);
    });
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) {
    analytics_.Append(Line("event", name, J{{parameterName, value}}));
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // Starts as an object so that an empty list is written as {} and not null. A string parameter
    // without a value becomes null, and a repeated name keeps its last value: level=3 and an empty
    // ad give {"level":3,"ad":null}.
    J p = J::object();
    for (const Parameter& par : parameters) {
        if (const auto* i = std::get_if<std::int64_t>(&par.value)) p[par.name] = *i;
        else if (const auto& s = std::get<std::optional<std::string>>(par.value)) p[par.name] = *s;
        else p[par.name] = nullptr;
    }
    analytics_.Append(Line("event", name, std::move(p)));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    analytics_.Append(Line("user_property", name, J{{"value", value}}));
}

// The token takes the place of the name, and the parameters stay an empty object.
void LocalAnalytics::TrackEvent(const std::string& eventToken) { attribution_.Append(Line("event", eventToken, J::object())); }

void LocalAnalytics::TrackAdRevenue(const AdRevenue& r) {
    attribution_.Append(Line("ad_revenue", r.source,
                             J{{"revenue", r.revenue},
                               {"currency", r.currency},
                               {"network", r.network},
                               {"adUnit", r.adUnit},
                               {"placement", r.placement}}));
}

void LocalAnalytics::Flush() {
    analytics_.Flush();
    attribution_.Flush();
}

}  // namespace gulliver
