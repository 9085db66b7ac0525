/*
 * Shows a race level's rival and start count, then names the rival on the result panel. Build
 * makes the card and the count hidden; the first Update reads whether the level is a race and
 * shows them, and without a race later updates return early. The count runs on clock_ until the
 * game starts, then "GO!" swells and goes. The lose title also waits for lost_, set by the log
 * listener that Start adds and OnDestroy removes.
 */
#include "game/screens/RaceCard.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataUseInGame.h"
#include "game/kit/WidgetKit.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"

namespace gulliver {

namespace {

constexpr std::array<std::string_view, 12> kNames{"MAX", "LUNA", "ZED", "KIKO", "BRUNO", "MIA",
                                                  "OTTO", "NOVA", "RICO", "PIP", "TESS", "JUNO"};

engine::Text* Find(engine::GameObject& root, std::string_view name) {
    for (engine::Text* t : root.GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().name() == name) return t;
    return nullptr;
}

}  // namespace

std::string_view RivalName(int level) {
    // Unsigned arithmetic wraps, so every level, even a negative one, gives a valid index; the
    // shift mixes high bits into the low ones. Level 0 gives index 0, MAX, and level 1 gives index
    // 3, KIKO.
    std::uint32_t h = static_cast<std::uint32_t>(level) * 2654435761u;
    h ^= h >> 15;
    return kNames[h % kNames.size()];
}

std::string_view CountAt(float seconds) {
    // The bounds are 0.8, 1.6 and 2.4 s, and a bound belongs to the next text: exactly 0.8 s shows
    // "2".
    if (seconds < RaceCard::kStep) return "3";
    if (seconds < 2 * RaceCard::kStep) return "2";
    if (seconds < 3 * RaceCard::kStep) return "1";
    return "GO!";
}

void RaceCard::Build(engine::Transform* root) {
    engine::RectTransform* card = kit::Ui("RivalCard", root, {0.5f, 1}, {0, -470}, {520, 96});
    kit::AddRounded(card, {0.38f, 0.40f, 0.56f, 0.92f}, 48);  // the bot racer's slate
    nameText_ = kit::AddText(kit::Stretch("RivalName", &card->transform()), "", 44, true);
    card_ = &card->gameObject();
    card_->SetActive(false);
    engine::RectTransform* count = kit::Ui("RaceCount", root, {0.5f, 0.5f}, {0, 260}, {600, 260});
    countText_ = kit::AddText(count, "", 200, true);
    countText_->color = {1.f, 0.84f, 0.3f, 1.f};
    count_ = &count->gameObject();
    count_->SetActive(false);
}

void RaceCard::Start() {
    engine::Ref<RaceCard> self(this);
    listener_ = RunLog::AddListener([self](double, std::string_view what) {
        if (self && what == RunLog::kLose) self->lost_ = true;
    });
}

void RaceCard::OnDestroy() {
    if (listener_ >= 0) RunLog::RemoveListener(listener_);
    listener_ = -1;
}

void RaceCard::Update() {
    const GameManager* gm = GameManager::Instance.get();
    if (!known_) {
        // Read in the first frame's updates: the play controller has built the level by then.
        known_ = true;
        race_ = gm && gm->haveBot;
        name_ = std::string(RivalName(DataUseInGame::gameData.userLevel));
        if (race_ && nameText_) nameText_->text = "VS " + name_;
        if (card_) card_->SetActive(race_);
        if (count_) count_->SetActive(race_);
    }
    if (!race_) return;
    const float dt = engine::Time::deltaTime();
    if (gm && gm->isStart && !started_) {
        started_ = true;
        goLeft_ = 0.7f;
        if (countText_) countText_->text = "GO!";
        if (card_) card_->SetActive(false);
    }
    if (!started_) {
        clock_ += dt;
        if (countText_) countText_->text = std::string(CountAt(clock_));
        // Each number pops in large and settles.
        const float into = std::fmod(std::min(clock_, 3 * kStep + 0.3f), kStep) / kStep;
        // The scale falls from 1.35 to 1 in the first quarter of a step, 0.2 s. The clock is
        // capped at 2.7 s for this, 0.3 s into the fourth step, so a "GO!" that waits for the
        // first drag stays at 1 instead of popping again every 0.8 s.
        if (count_) count_->transform().localScale(glm::vec3(1.f + 0.35f * std::max(0.f, 1.f - 4.f * into)));
    } else if (goLeft_ > 0) {
        goLeft_ -= dt;
        // Grows from 1 to about 1.42 over the 0.7 s.
        if (count_) count_->transform().localScale(glm::vec3(1.f + 0.6f * (0.7f - goLeft_)));
        if (goLeft_ <= 0 && count_) count_->SetActive(false);
    }
    // The result panels name the rival once they show.
    if (titled_) return;
    if (engine::GameObject* w = winPanel.get(); w && w->activeInHierarchy() && gm && gm->win) {
        if (engine::Text* t = Find(*w, "txtTitle")) {
            t->text = "YOU BEAT " + name_ + "!";
            t->fontSize = std::min(t->fontSize, 92);  // the longest names fit the panel
        }
        // Set even when no title was found, so the panel is not searched again every frame.
        titled_ = true;
    } else if (engine::GameObject* l = losePanel.get(); l && l->activeInHierarchy() && lost_) {
        if (engine::Text* t = Find(*l, "txtTitle")) t->text = name_ + " WON";
        titled_ = true;
    }
}

}  // namespace gulliver
