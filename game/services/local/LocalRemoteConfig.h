#pragma once
// The local remote configuration service: a fetch reads a JSON object of key -> value from a
// file or an http:// address (game/services/local/HttpGet.h), on a thread of its own and within
// one deadline. No source, an unreachable server, a timeout, more than kRemoteConfigMaxBytes or
// text that is not such an object make a failed fetch. Each value keeps the kind the JSON gave it;
// whether it is fit for its key is for the reader of the key to say.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/services/RemoteConfigService.h"
#include "game/services/local/HttpGet.h"

namespace gulliver {

// The most a configuration may be, from a file or as an answer's body.
inline constexpr std::size_t kRemoteConfigMaxBytes = kHttpMaxBody;

struct RemoteSource {
    enum class Kind { None, File, Http } kind = Kind::None;
    std::string text;      // as given
    std::string hostPort;  // http: "http://host:port"
    std::string path;      // http: "/..." ; file: the file
};
// "" (none), "http://host[:port][/path]" or a file; nullopt with the reason for another scheme.
std::optional<RemoteSource> ParseRemoteSource(const std::string& text, std::string* error);

class LocalRemoteConfig final : public RemoteConfigService {
public:
    LocalRemoteConfig(RemoteSource source, double timeoutSeconds);
    ~LocalRemoteConfig() override;  // cancels a fetch in flight: it ends at its next wait

    void SetDefaultsAsync(const std::map<std::string, std::int64_t>& defaults, std::function<void()> done) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskState)> done) override;
    ConfigInfo Info() const override;
    void ActivateAsync(std::function<void()> done) override;
    ConfigValue GetValue(const std::string& key) const override;

    // Waits for a fetch in flight to hand over its result (the simulator: same run every time).
    void Settle();

    // What a fetch reads: the values, or the reason it failed.
    struct Fetched {
        std::map<std::string, ConfigValue> values;
        std::string error;
    };
    static Fetched Read(const RemoteSource& source, double timeoutSeconds, const HttpCancel* cancel = nullptr);
    static Fetched ParseValues(const std::string& text, const std::string& where);

private:
    const RemoteSource source_;
    const double timeout_;
    mutable std::mutex mutex_;
    std::map<std::string, ConfigValue> defaults_, fetched_, active_;
    bool haveFetched_ = false;  // fetched values not yet activated
    ConfigInfo info_;
    HttpCancel cancel_;  // before fetch_: the thread that waits on it is joined first
    std::thread fetch_;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

}  // namespace gulliver
