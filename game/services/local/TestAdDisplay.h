#pragma once
// Where the test ad network shows its ads: the game's window (a full-screen test ad over the
// game, the banner strip at the bottom centre) or a test's stand-in. Called on the main thread.
#include <functional>
#include <string>

namespace gulliver {

class TestAdDisplay {
public:
    enum class Format { Interstitial, Rewarded, AppOpen };
    struct FullScreenAd {
        Format format = Format::Interstitial;
        std::string placement;  // empty: none given
        std::string network;
        std::string adUnit;
        double length = 5;                   // seconds of the countdown, real time
        std::function<void()> onCountdownEnd;  // the countdown ran out (a rewarded ad's reward)
        std::function<void()> onClosed;        // closed, by the player or at the countdown's end
    };

    virtual ~TestAdDisplay() = default;
    // False when it cannot be shown now (another full-screen ad is up).
    virtual bool ShowFullScreen(FullScreenAd ad) = 0;
    virtual void SetBanner(bool visible, const std::string& network) = 0;
};

const char* FormatName(TestAdDisplay::Format f);

}  // namespace gulliver
