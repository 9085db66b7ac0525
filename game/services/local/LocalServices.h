#pragma once
// The services of this build, made real on this machine: the test ad network (mediation and
// app-open), analytics and attribution into JSON-lines files in the data folder, and the remote
// configuration from a file or an http:// address. Installed for as long as the object lives;
// make it before the engine and drop it after.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/services/ServiceSettings.h"

namespace gulliver {

class TestAdNetwork;
class LocalAnalytics;
class LocalRemoteConfig;

struct LocalServicesOptions {
    std::filesystem::path dataDir;  // where the JSON-lines files go; empty: analytics go nowhere
    std::string ads;                // "" (the settings file's adNetwork), "none", "test", "off", or "fill=F,delay=S,length=S"
    std::string remoteConfig;       // "" (none), a file, or an http:// address
    bool manualClock = false;       // the simulator: service time moves only by Settle()
};

class LocalServices {
public:
    // Reads assets/services.json; nullopt with the reason (the file, the flag, the folder).
    static std::unique_ptr<LocalServices> Start(const LocalServicesOptions& options, std::string* error);
    // The same with settings already read.
    static std::unique_ptr<LocalServices> Start(const ServiceSettings& settings, const LocalServicesOptions& options,
                                                std::string* error);
    ~LocalServices();

    TestAdNetwork& network() { return *network_; }
    LocalAnalytics* analytics() { return analytics_.get(); }  // none without a data folder
    LocalRemoteConfig& remoteConfig() { return *remoteConfig_; }

    // Manual clock: brings the services to `realSeconds` and waits for what they owe by then.
    void Settle(double realSeconds);

private:
    LocalServices() = default;
    std::unique_ptr<TestAdNetwork> network_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalRemoteConfig> remoteConfig_;
};

// Checks the --ads and --remote-config flags as the command line gives them; the reason if bad.
std::optional<std::string> CheckServiceFlags(const std::string& ads, const std::string& remoteConfig);

}  // namespace gulliver
