#pragma once
// The test ad network's screen: a full-screen test ad over the game ("TestAd", marked "Test
// ad", with its kind, placement, network, ad unit, a countdown and the close button
// `btnClose`) and the banner strip at the bottom centre ("TestBanner"). While a full-screen ad
// is up the app is paused as a phone pauses it under an ad: game time stands still and the
// components hear OnApplicationPause; both end when the ad closes.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/Session.h"
#include "game/services/local/TestAdDisplay.h"

namespace engine {
class Text;
}

namespace gulliver {

class JustButton;

class TestAdView final : public engine::Component, public TestAdDisplay {
public:
    // The simulator: an ad nobody closes closes itself when its countdown ends, as a player
    // pressing close at once would.
    static inline bool& closeAtCountdownEnd = Session::Current().testAdClosesAtCountdownEnd;

    engine::Ref<engine::GameObject> testAd;  // the full-screen ad
    engine::Ref<engine::Text> txtKind, txtPlacement, txtSource, txtCountdown, txtHint;
    engine::Ref<JustButton> btnClose;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> txtBanner;
    int sourceFontSize = 34;  // the network and ad-unit lines' size; a long ad unit gets a smaller one to fit

    bool ShowFullScreen(FullScreenAd ad) override;
    void SetBanner(bool visible, const std::string& network) override;
    bool showing() const { return current_.has_value(); }
    void Close();  // the close button; the countdown's end in the simulator

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCountdown();

    std::optional<FullScreenAd> current_;
    double remaining_ = 0;
    bool countdownOver_ = false;
};

// The view on an object that survives scene loads, plugged into the running test ad network.
// Call once per run, inside a build scope or outside one.
TestAdView* BuildTestAdView();

}  // namespace gulliver
