#pragma once
// The lose panel, shown about 2 s after a lost run: revive (the same level again at once, after
// a rewarded ad), skip (the next level without a reward, after a rewarded ad, through the
// doors) or no thanks (the same level again through the doors, with an interstitial when one
// is allowed). Revive and skip act on every answer of the ad, so both work without an ad. The
// panel stays under the doors while they close.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class JustButton;

class LosePanel final : public engine::Component {
public:
    engine::Ref<JustButton> btnRevive;
    engine::Ref<JustButton> btnSkip;
    engine::Ref<JustButton> btnNoThanks;

    void Start() override;

private:
    void Revive_OnClick();
    void Skip_OnClick();
    void NoThanks_OnClick();

    bool answered_ = false;  // one way out: a second press while an ad is up does nothing
};

}  // namespace gulliver
