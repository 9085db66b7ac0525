/*
 * Turns settings and flags into running local services and registers them for the rest of the
 * game. Start resolves the flags first, then builds the services, and installs them last, so a bad
 * flag returns null with nothing registered. The LocalServices object owns the services while the
 * installed set holds plain pointers to them, so the object must outlive their use.
 */
#include "game/services/local/LocalServices.h"

#include "engine/platform/ReadFile.h"
#include "game/services/Services.h"
#include "game/services/local/LocalAnalytics.h"
#include "game/services/local/LocalRemoteConfig.h"
#include "game/services/local/TestAdNetwork.h"

namespace gulliver {

std::optional<std::string> CheckServiceFlags(const std::string& ads, const std::string& remoteConfig) {
    std::string why;
    TestNetworkSettings scratch;
    // The flag is applied to scratch settings that are thrown away; only the verdict matters.
    // Empty and "none" skip the parser, as they do in Start.
    if (!ads.empty() && ads != "none" && !ApplyAdsFlag(ads, scratch, &why)) return "--ads: " + why;
    const auto source = ParseRemoteSource(remoteConfig, &why);
    if (!source) return "--remote-config: " + why;
    if (source->kind == RemoteSource::Kind::File) {
        // Checked before anything starts: a FIFO would hold the fetch and a device never end.
        const engine::BoundedFile f = engine::ReadBoundedFile(source->path, kRemoteConfigMaxBytes, true);
        // Only the wrong kind of file is refused here. Other read failures pass and show up later
        // as a failed fetch.
        if (f.wrongKind())
            return "--remote-config: " + source->path + " " + f.Reason() + "; give a JSON file of at most " +
                   std::to_string(kRemoteConfigMaxBytes) + " bytes or an http:// address";
    }
    return std::nullopt;
}

std::unique_ptr<LocalServices> LocalServices::Start(const LocalServicesOptions& o, std::string* error) {
    auto settings = LoadServiceSettings(error);
    if (!settings) return nullptr;
    return Start(*settings, o, error);
}

std::unique_ptr<LocalServices> LocalServices::Start(const ServiceSettings& settings, const LocalServicesOptions& o,
                                                    std::string* error) {
    // A copy, so that the ads flag can override single values without changing the caller's
    // settings.
    TestNetworkSettings net = settings.testNetwork;
    // The option wins over the settings file, which counts only when the option is empty.
    const std::string& ads = o.ads.empty() ? settings.adNetwork : o.ads;
    const bool none = ads == "none";
    if (!none && !ApplyAdsFlag(ads, net, error)) {
        *error = "--ads: " + *error;
        return nullptr;
    }
    auto source = ParseRemoteSource(o.remoteConfig, error);
    if (!source) {
        *error = "--remote-config: " + *error;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<LocalServices> s(new LocalServices);
    s->network_ = std::make_unique<TestAdNetwork>(net, o.manualClock);
    if (!o.dataDir.empty()) s->analytics_ = std::make_unique<LocalAnalytics>(o.dataDir);  // else: nowhere to write
    s->remoteConfig_ = std::make_unique<LocalRemoteConfig>(*source, settings.remoteConfigTimeout);
    ServiceSet set;
    // Without a network the test network is made (its display may be handed over) but never asked.
    set.mediation = none ? nullptr : s->network_.get();
    set.appOpen = none ? nullptr : s->network_.get();
    set.adNetwork = !none;
    set.webPage = settings.webPage;
    set.analytics = s->analytics_.get();  // none: the silent service
    set.attribution = s->analytics_.get();
    set.remoteConfig = s->remoteConfig_.get();
    set.adUnits = settings.adUnits;
    set.tokens = settings.tokens;
    Services::Install(set);
    return s;
}

// The body runs before the members are destroyed, so the registry is cleared while the services
// still exist.
LocalServices::~LocalServices() { Services::Clear(); }

void LocalServices::Settle(double realSeconds) {
    remoteConfig_->Settle();
    network_->AdvanceTo(realSeconds);
}

}  // namespace gulliver
