#pragma once
// The local remote configuration service: a fetch reads a JSON object of key -> value from a
// file or an http:// address, on a thread of its own and within a timeout. No source, an
// unreachable server, a timeout or text that is not such an object make a failed fetch.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/services/RemoteConfigService.h"

namespace gulliver {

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
    ~LocalRemoteConfig() override;  // waits for a fetch in flight (at most the timeout)

    void SetDefaultsAsync(const std::map<std::string, std::int64_t>& defaults, std::function<void()> done) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskState)> done) override;
    ConfigInfo Info() const override;
    void ActivateAsync(std::function<void()> done) override;
    ConfigValue GetValue(const std::string& key) const override;

    // Waits for a fetch in flight to hand over its result (the simulator: same run every time).
    void Settle();

    // What a fetch reads: the values, or the reason it failed.
    struct Fetched {
        std::map<std::string, std::string> values;
        std::string error;
    };
    static Fetched Read(const RemoteSource& source, double timeoutSeconds);
    static Fetched ParseValues(const std::string& text, const std::string& where);

private:
    const RemoteSource source_;
    const double timeout_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool haveFetched_ = false;  // fetched values not yet activated
    ConfigInfo info_;
    std::thread fetch_;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

}  // namespace gulliver
