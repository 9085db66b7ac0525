#pragma once
// Every ad event of the run, for the simulator's report and the tests. Nothing listens unless a
// sink is set.
#include <functional>
#include <string_view>

namespace gulliver {

struct AdLog {
    // Kinds.
    static constexpr std::string_view kInterstitial = "interstitial";
    static constexpr std::string_view kRewarded = "rewarded";
    static constexpr std::string_view kBanner = "banner";
    static constexpr std::string_view kAppOpen = "app-open";
    // What happened.
    static constexpr std::string_view kRequested = "requested";
    static constexpr std::string_view kLoaded = "loaded";
    static constexpr std::string_view kLoadFailed = "load failed";  // result: the service's reason
    static constexpr std::string_view kShown = "shown";
    static constexpr std::string_view kRefused = "refused";         // result: why nothing was shown
    static constexpr std::string_view kReward = "reward";
    static constexpr std::string_view kClosed = "closed";           // rewarded result: "rewarded" or "no reward"

    // An empty placement or result is one the event does not have.
    using Sink = std::function<void(std::string_view kind, std::string_view placement, std::string_view what,
                                    std::string_view result)>;
    static void SetSink(Sink sink);  // empty stops listening
    static void Emit(std::string_view kind, std::string_view placement, std::string_view what,
                     std::string_view result = {});
};

}  // namespace gulliver
