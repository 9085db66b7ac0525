/*
 * Turns the size rules into HUD widgets and one-line hints. Build makes the widgets, Start
 * collects the obstacle positions from the level and listens to the run log, and Update polls the
 * runner and the keys held, rewriting a label only when its value changes. A hint comes either
 * from the nearest obstacle ahead or from a bridge balance lost; both go through Show, which marks
 * the kind in the static shown array so that it isn't picked again. Update checks the widgets
 * before it uses them, since Build leaves them out when there is no hud.
 */
#include "game/screens/SizeGuide.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/kit/Pictures.h"
#include "game/kit/WidgetKit.h"
#include "game/levels/ReadData.h"
#include "game/levels/RoadLayout.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/treasure/TreasureHunt.h"

namespace gulliver {

namespace {

constexpr glm::vec4 kInk{0.1f, 0.12f, 0.2f, 0.85f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

struct Mark {
    float size;
    const char* label;
};
// The sizes the rules turn on: from 5 the small bots are squashed, over 6 walls break, mini
// cars are thrown and bridges give way, over 7 big cars are pushed aside.
constexpr Mark kMarks[] = {{5, "5"}, {6, "6"}, {7, "7"}};

}  // namespace

std::string_view HintText(HintKind kind) {
    switch (kind) {
        case HintKind::SmallBots: return "Size 5 squashes the little bots";
        case HintKind::Walls: return "Grow past 6 to smash walls!";
        case HintKind::MiniCars: return "Past 6 you throw the cars";
        case HintKind::BigCars: return "Big cars give way past 7";
        case HintKind::Bridges: return "Bridges hold 6 or less";
        case HintKind::Wobble: return "Too big for the bridge!";
        case HintKind::Count: break;
    }
    return "";
}

// Gathers the z positions per kind. A level with fewer entries than LevelEntry::Count gives empty
// rows, so no hint comes from distance. The Wobble row is left empty here, because that hint
// answers an event and not a place.
ObstacleRows ObstacleRows::Of(const std::vector<Road>& level) {
    ObstacleRows r;
    if (level.size() < static_cast<size_t>(LevelEntry::Count)) return r;
    auto take = [&](HintKind k, LevelEntry e) {
        for (int v : EntryOf(level, e).obstruct) r.z[static_cast<size_t>(k)].push_back(static_cast<float>(v));
    };
    take(HintKind::SmallBots, LevelEntry::BotHolders);
    take(HintKind::Walls, LevelEntry::Walls);
    take(HintKind::MiniCars, LevelEntry::MiniCars);
    take(HintKind::BigCars, LevelEntry::BigCars);
    // Bridges are pieces of the road itself, so their start comes from the laid-out road and not
    // from an obstruct list.
    for (const RoadPiece& p : LayRoad(level))
        if (p.kind == PieceKind::Bridge) r.z[static_cast<size_t>(HintKind::Bridges)].push_back(p.z0);
    return r;
}

std::optional<HintKind> HintDue(const ObstacleRows& rows, float z, float reach,
                                const std::array<bool, static_cast<size_t>(HintKind::Count)>& shown) {
    std::optional<HintKind> due;
    // Starts at reach and shrinks with each match, so one test covers both the range and the
    // nearest. With z 100 and reach 50, a wall at 130 sets it to 30, then a mini car at 120 sets
    // it to 20 and wins. On a tie the later kind wins.
    float nearest = reach;
    for (size_t k = 0; k < rows.z.size(); ++k) {
        if (shown[k]) continue;
        for (float at : rows.z[k])
            if (at >= z && at - z <= nearest) {
                nearest = at - z;
                due = static_cast<HintKind>(k);
            }
    }
    return due;
}

void SizeGuide::Start() {
    if (ReadData* rd = ReadData::Instance) rows_ = ObstacleRows::Of(rd->listRoad);
    engine::Ref<SizeGuide> self(this);
    // The listener only raises a flag; Update decides whether a hint follows. The Ref is tested
    // first, so a call after the component is gone does nothing.
    listener_ = RunLog::AddListener([self](double, std::string_view what) {
        if (self && what == RunLog::kBridgeBalanceLost) self->wobbled_ = true;
    });
}

void SizeGuide::Build() {
    if (engine::Slider* s = slider.get()) {
        engine::Transform* bar = &s->transform();
        // The floor keeps the division below valid when the slider's minimum and maximum are
        // equal.
        const float span = std::max(s->maxValue() - s->minValue(), 1e-3f);
        for (const Mark& m : kMarks) {
            // Converts a size to slider units, then to a fraction of the bar. With scaleValue 1.3
            // and a slider from 0 to 10, size 6 gives 6 / 1.3 * 1.3 = 6 and so 0.6. The clamp
            // keeps a mark beyond the range at the bar's end.
            const float t = std::clamp((m.size / 1.3f * scaleValue - s->minValue()) / span, 0.f, 1.f);
            // A notch over the bar and its number: the bar itself still reads as one fill.
            kit::AddRounded(kit::Ui("SizeMark", bar, {t, 1.f}, {0, 12}, {8, 22}), kInk, 4);
            engine::Text* n = kit::AddText(kit::Ui("SizeMarkLabel", bar, {t, 1.f}, {0, 42}, {60, 40}), m.label, 30, true);
            n->color = kInk;
        }
    }
    if (!hud) return;
    readout_ = kit::AddText(kit::Ui("SizeReadout", hud, {0.5f, 0}, {0, 395}, {300, 50}), "", 34, true);
    readout_->color = kInk;
    engine::RectTransform* card = kit::Ui("HintCard", hud, {0.5f, 0}, {0, 480}, {860, 84});
    kit::AddRounded(card, {0.1f, 0.12f, 0.2f, 0.72f}, 42);
    hintText_ = kit::AddText(kit::Stretch("HintText", &card->transform()), "", 40, true);
    hintText_->color = kWhite;
    hintCard_ = &card->gameObject();
    hintCard_->SetActive(false);
    engine::RectTransform* pill = kit::Ui("KeysPill", hud, {1, 1}, {-110, -400}, {150, 60});
    kit::AddRounded(pill, {0.1f, 0.12f, 0.2f, 0.45f}, 32);
    kit::AddSpriteImage(kit::Ui("KeyIcon", &pill->transform(), {0, 0.5f}, {40, 0}, {44, 44}), pictures::Icon(pictures::IconKind::Key, 64),
                        {1.f, 0.84f, 0.3f, 1.f});
    keys_ = kit::AddText(kit::Ui("KeysText", &pill->transform(), {0, 0.5f}, {100, 0}, {90, 56}), "", 34, true);
    keys_->color = kWhite;
}

void SizeGuide::OnDestroy() {
    // An id below 0 means Start has not registered a listener.
    if (listener_ >= 0) RunLog::RemoveListener(listener_);
    listener_ = -1;
}

void SizeGuide::Show(HintKind kind) {
    shown[static_cast<size_t>(kind)] = true;
    hintLine_ = std::string(HintText(kind));
    hintLeft_ = kHintSeconds;
    if (hintText_) hintText_->text = hintLine_;
    if (hintCard_) hintCard_->SetActive(true);
}

void SizeGuide::Update() {
    const PlayerController* p = PlayerController::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    const bool running = p && gm && gm->isStart && !gm->isEnd;
    if (keys_) {
        const int held = DataUseInGame::gameData.currentKey;
        if (held != shownKeys_) {
            shownKeys_ = held;
            keys_->text = std::to_string(held) + "/" + std::to_string(TreasureHunt::kMaxKeys);
        }
    }
    if (readout_) {
        // Rounded to the tenth that is shown, so the text changes only when its digits do: 5.34
        // becomes 5.3. Outside a run, -1 stands for no size and blanks the label.
        const float size = running ? std::round(p->size() * 10) / 10 : -1;
        if (size != shownSize_) {
            shownSize_ = size;
            char buf[32];
            std::snprintf(buf, sizeof buf, "SIZE %.1f", static_cast<double>(size));
            readout_->text = size < 0 ? "" : buf;
        }
    }
    if (running) {
        // The wobble hint doesn't wait for hintLeft_, so it replaces a hint still on screen. The
        // others wait until the card is free, and look further ahead for a bigger runner: 30 + 4 *
        // 5 = 50 at size 5.
        if (wobbled_ && !shown[static_cast<size_t>(HintKind::Wobble)]) Show(HintKind::Wobble);
        else if (hintLeft_ <= 0)
            if (auto due = HintDue(rows_, p->transform().position().z, 30.f + 4.f * p->size(), shown)) Show(*due);
    }
    // Cleared each frame even when unused, so a wobble from outside a run can't bring up its hint
    // later.
    wobbled_ = false;
    if (hintLeft_ > 0) {
        hintLeft_ -= engine::Time::deltaTime();
        // The end of the run takes the hint down at once, whatever time it has left.
        if (hintLeft_ <= 0 || !running) {
            hintLeft_ = 0;
            hintLine_.clear();
            if (hintCard_) hintCard_->SetActive(false);
        }
    }
}

}  // namespace gulliver
