/*
 * Shows test ads over the game and holds the app paused while a full-screen one is up.
 * BuildTestAdView makes the widgets, Start plugs the view into the test network, and ads then
 * arrive through ShowFullScreen and SetBanner. An ad in current_ means one is showing:
 * ShowFullScreen fills it, Update counts it down, and Close empties it and resumes the app. The
 * pause, the sound state and the pause message set on showing are undone together in Close, so an
 * ad should be ended there and not by hiding its object.
 */
#include "game/screens/TestAdView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundDirector.h"
#include "game/data/Language.h"
#include "game/kit/WidgetKit.h"
#include "game/services/BannerArea.h"
#include "game/services/local/TestAdNetwork.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

constexpr int kSortingOrder = 1000;  // over every screen of the game
const glm::vec4 kBadge{1, 0.82f, 0.2f, 1};
const glm::vec4 kInk{0.08f, 0.09f, 0.13f, 1};

// A label's font made smaller, down to a floor, until its widest line fits the width.
void FitWidth(engine::Text& t, int designSize, float width) {
    constexpr int kSmallest = 18;
    // The label is reused from ad to ad, so each fit starts again from the design size; otherwise
    // one long ad unit would leave the following ads small.
    t.fontSize = designSize;
    while (t.fontSize > kSmallest && t.preferredSize().x > width) --t.fontSize;
}

std::string KindLabel(TestAdDisplay::Format f) {
    switch (f) {
        case TestAdDisplay::Format::Interstitial: return Tr("Interstitial");
        case TestAdDisplay::Format::Rewarded: return Tr("Rewarded video");
        case TestAdDisplay::Format::AppOpen: return Tr("App open");
    }
    return "";
}

}  // namespace

void TestAdView::Start() {
    if (TestAdNetwork* net = TestAdNetwork::Current()) net->SetDisplay(this);
}

void TestAdView::OnDestroy() {
    BannerArea::Set(0);
    if (TestAdNetwork* net = TestAdNetwork::Current()) net->SetDisplay(nullptr);
    // Only an ad still on screen has a pause to undo; without one, the engine's pause is left as
    // it stands.
    if (!current_) return;
    engine::Engine::Current().paused(false);
    SoundDirector::SetAdShowing(false);
}

bool TestAdView::ShowFullScreen(FullScreenAd ad) {
    // One ad at a time: a second gets false and the first goes on undisturbed. Only testAd is
    // checked, so the labels used below must be set whenever it is, as BuildTestAdView does.
    if (current_ || !testAd) return false;
    current_ = std::move(ad);
    remaining_ = current_->length;
    countdownOver_ = false;
    txtKind->text = KindLabel(current_->format);
    txtPlacement->text = current_->placement.empty() ? Tr("No placement")
                                                        : Fill(Tr("Placement: {name}"), {{"name", current_->placement}});
    txtSource->text = Fill(Tr("{network}\nad unit {unit}"), {{"network", current_->network}, {"unit", current_->adUnit}});
    // Must follow the new text, since the fit measures what the label holds now.
    if (auto* r = txtSource->gameObject().GetComponent<engine::RectTransform>()) FitWidth(*txtSource, sourceFontSize, r->rect().width);
    txtHint->text = current_->format == Format::Rewarded ? Tr("Watch to the end for the reward") : "";
    // Writes the new length before the ad appears, so the last ad's number is not seen.
    ShowCountdown();
    testAd->SetActive(true);
    engine::Engine& e = engine::Engine::Current();
    e.paused(true);
    SoundDirector::SetAdShowing(true);
    e.SendApplicationPause(true);
    return true;
}

void TestAdView::SetBanner(bool visible, const std::string& network) {
    if (txtBanner) txtBanner->text = Fill(Tr("Banner  \xC2\xB7  {network}"), {{"network", network}});
    if (banner) banner->SetActive(visible);
    // The screens move up above the banner while it shows.
    const auto* r = banner ? banner->GetComponent<engine::RectTransform>() : nullptr;
    // The space kept free is the strip's own height, 150 as built, and goes back to 0 when the
    // banner hides.
    BannerArea::Set(visible && r ? r->sizeDelta.y : 0);
}

void TestAdView::Update() {
    if (!current_) return;
    // The back button closes the ad as its close button does, while that is shown; taken here, it
    // reaches nothing under the ad.
    engine::Engine& e = engine::Engine::Current();
    if (e.backPressed()) {
        e.TakeBack();
        if (btnClose && btnClose->gameObject().activeInHierarchy() && btnClose->IsInteractable()) {
            Close();
            return;
        }
    }
    // Unscaled time, because the engine is paused under the ad and game time stands still.
    remaining_ -= engine::Time::unscaledDeltaTime();
    // The small tolerance absorbs rounding left by many subtractions, which could otherwise cost
    // one more frame. countdownOver_ makes the end run once per ad.
    if (remaining_ <= 1e-9 && !countdownOver_) {
        countdownOver_ = true;
        txtHint->text = current_->format == Format::Rewarded ? Tr("Reward earned") : Tr("You can close the ad");
        // The callback is copied before the call, so it stays alive even if it closes the ad and
        // empties current_. Closing before the countdown ends skips it.
        if (auto end = current_->onCountdownEnd) end();
        if (closeAtCountdownEnd) {
            Close();
            return;
        }
    }
    ShowCountdown();
}

void TestAdView::ShowCountdown() {
    // Rounded up, so 2.3 seconds left reads "3" and "1" stays until the time is used up.
    txtCountdown->text = countdownOver_ ? "0" : std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining_))));
}

void TestAdView::Close() {
    if (!current_) return;
    // onClosed is moved out before current_ is emptied, and runs last. By then the view is free,
    // so the callback can show the next ad at once; a repeated Close finds no ad and does nothing.
    auto closed = std::move(current_->onClosed);
    current_.reset();
    testAd->SetActive(false);
    // The app comes back first; the service reports the close after, as a phone's does.
    engine::Engine& e = engine::Engine::Current();
    e.paused(false);
    SoundDirector::SetAdShowing(false);
    e.SendApplicationPause(false);
    if (closed) closed();
}

TestAdView* BuildTestAdView() {
    using namespace kit;
    engine::RectTransform* canvasRect = engine::NewUiObject("TestAdCanvas");
    engine::DontDestroyOnLoad(&canvasRect->gameObject());
    auto* canvas = canvasRect->gameObject().AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    engine::Transform* root = &canvasRect->transform();
    // The view sits on the canvas object and not on the ad, so it keeps running while the ad and
    // the banner are inactive.
    auto* view = canvasRect->gameObject().AddComponent<TestAdView>();

    // The banner: a strip along the bottom, over the game and under any full-screen ad.
    engine::RectTransform* banner = Ui("TestBanner", root, {0.5f, 0}, {0, 75}, {1080, 150});
    AddImage(banner, {0.96f, 0.96f, 0.98f, 1}, true);
    AddImage(Ui("Edge", &banner->transform(), {0.5f, 1}, {0, -2}, {1080, 4}), {0.8f, 0.82f, 0.88f, 1});
    engine::RectTransform* bannerBadge = Ui("Badge", &banner->transform(), {0, 0.5f}, {130, 0}, {200, 70});
    AddRounded(bannerBadge, kBadge, 35);
    AddText(Stretch("Label", &bannerBadge->transform()), Tr("Test ad"), 38, true)->color = kInk;
    engine::Text* bannerText = AddText(Ui("TxtBanner", &banner->transform(), {0.5f, 0.5f}, {110, 0}, {760, 80}), "", 40);
    bannerText->color = {0.25f, 0.27f, 0.35f, 1};
    bannerText->alignment = engine::TextAnchor::MiddleLeft;
    banner->gameObject().SetActive(false);

    // The full-screen ad; it takes every press while it is up.
    engine::RectTransform* ad = Stretch("TestAd", root);
    AddImage(ad, {0.07f, 0.08f, 0.13f, 0.97f}, true);
    engine::RectTransform* badge = Ui("Badge", &ad->transform(), {0, 1}, {190, -130}, {300, 100});
    AddRounded(badge, kBadge, 50);
    AddText(Stretch("Label", &badge->transform()), Tr("Test ad"), 56, true)->color = kInk;
    engine::RectTransform* card = Ui("Card", &ad->transform(), {0.5f, 0.5f}, {0, 60}, {900, 900});
    AddRounded(card, {0.16f, 0.18f, 0.27f, 1}, 60);
    engine::Transform* c = &card->transform();
    engine::Text* kind = AddText(Ui("TxtKind", c, {0.5f, 1}, {0, -120}, {820, 110}), "", 80, true);
    engine::Text* placement = AddText(Ui("TxtPlacement", c, {0.5f, 1}, {0, -240}, {820, 80}), "", 48);
    placement->color = {0.8f, 0.84f, 0.95f, 1};
    // Built at the same size that ShowFullScreen fits down from.
    engine::Text* source = AddText(Ui("TxtSource", c, {0.5f, 0}, {0, 110}, {840, 110}), "", view->sourceFontSize);
    source->color = {0.6f, 0.64f, 0.75f, 1};
    engine::RectTransform* ring = Ui("Countdown", c, {0.5f, 0.5f}, {0, -30}, {300, 300});
    AddImage(ring, {1, 1, 1, 0.12f})->sprite = engine::Sprites::Circle(256);
    engine::Text* count = AddText(Stretch("TxtCountdown", &ring->transform()), "", 140, true);
    engine::Text* hint = AddText(Ui("TxtHint", &ad->transform(), {0.5f, 0.5f}, {0, -520}, {900, 80}), "", 48);
    hint->color = kBadge;
    engine::RectTransform* closeRect = Ui("btnClose", &ad->transform(), {1, 1}, {-110, -130}, {130, 130});
    JustButton* close = AddButton(closeRect, {1, 1, 1, 0.92f}, 65);
    AddText(Stretch("Label", &closeRect->transform()), "X", 64, true)->color = kInk;
    ad->gameObject().SetActive(false);

    // Handing over testAd and the labels makes the view usable: until testAd is set,
    // ShowFullScreen refuses.
    view->testAd = &ad->gameObject();
    view->txtKind = kind;
    view->txtPlacement = placement;
    view->txtSource = source;
    view->txtCountdown = count;
    view->txtHint = hint;
    view->btnClose = close;
    view->banner = &banner->gameObject();
    view->txtBanner = bannerText;
    // The raw pointer holds because the button lies under the canvas object that carries the view,
    // so both go together.
    close->onClick.AddListener([view] { view->Close(); });
    return view;
}

}  // namespace gulliver
