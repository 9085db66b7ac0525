#pragma once
// The remote configuration service: in-app defaults, a fetch, the record of the last fetch,
// activation of the fetched values and the active value of a key. Continuations come on the
// main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gulliver {

enum class TaskState { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// The failure detail of a fetch with nowhere to fetch from: the normal state of a build without a
// configuration server, so it is not worth a warning.
inline constexpr const char* kNoRemoteSource = "no remote configuration source";

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
    std::string failureDetail;  // why the last fetch failed, for the one log line
};

// A value as the service holds it: text, read as a number on demand, with the kind of value the
// source wrote (a number written as text is still text).
struct ConfigValue {
    enum class Kind { Integer, Number, Text, Boolean, Other };  // Number: with a fraction or an exponent
    std::string text;
    bool fromServer = false;
    Kind kind = Kind::Text;
    std::int64_t LongValue() const;   // 0 when the text is not a number
    double DoubleValue() const;       // 0 when the text is not a number
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaultsAsync(const std::map<std::string, std::int64_t>& defaults, std::function<void()> done) = 0;
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskState)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual void ActivateAsync(std::function<void()> done) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace gulliver
