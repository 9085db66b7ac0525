/*
 * Builds a level into the play scene and then runs it. Start loads the level's entries, seeds the
 * random generator from the level number, then lays the road, the pieces and chest on it, the
 * coins and the sky; if the entries are too few or lack a needed first value, it logs an error and
 * builds nothing. During the run, Update turns finger movement into the slider's value and
 * FixedUpdate shows the distance left to the chest. EndLevel puts the run's cameras away and
 * queues ResultEnable, which raises the level on a win and shows the result. haveBot, decided
 * before anything is laid, gives the road, pieces and chest a second copy on the bot's lane.
 */
#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/levels/ReadData.h"
#include "game/levels/RoadLayout.h"
#include "game/play/LevelOverride.h"
#include "game/play/RunLog.h"
#include "game/play/TouchController.h"
#include "game/services/StorePage.h"

namespace gulliver {

namespace {

constexpr float kBotLaneX = -13.f;
// How far InitRoad moves along z after each piece. These have to agree with the lengths of the
// templates, or gaps and overlaps appear in the road.
constexpr float kTile = 6.f, kBridge = 30.f, kWater = 30.f, kCurve = 48.f;

glm::quat Rot(float x, float y, float z) { return engine::Euler(x, y, z); }

// An entry of the level being built; the start sequence checks the file holds them all.
const std::vector<int>& Values(const ReadData& rd, LevelEntry e) { return EntryOf(rd.listRoad, e).obstruct; }

// Whether this engine's frames are drawn (not a headless run, nor the null renderer's).
bool FramesDrawn() {
    const engine::Engine* e = engine::Engine::CurrentOrNull();
    const auto* r = e ? e->system<engine::Renderer>(engine::SystemSlot::Render) : nullptr;
    return r && r->drawsPixels();
}

}  // namespace

// The same seed and level give the same result, so a level's draws repeat. Adding 1 keeps level 0
// from passing the seed on unchanged, and the cast through 32 unsigned bits keeps a negative level
// from being sign-extended.
std::uint64_t GameManager::LevelSeed(std::uint64_t seed, int level) {
    // splitmix64 of the two: nearby levels get unrelated streams.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(static_cast<std::uint32_t>(level)) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void GameManager::Awake() {
    // The first road piece goes here, 10 behind the origin; InitRoad moves the value on to the
    // road's end.
    initRoadPos = -10;
    if (Instance && Instance.get() != this) {
        engine::Destroy(Instance.get());
        return;
    }
    Instance = this;
}

void GameManager::Start() {
    sceneName = "GamePlay";
    isEnd = isStart = win = false;

    readData = ReadData::Instance;
    if (!readData) {
        engine::Log::Error("GameManager: no level loader in the scene; nothing is built");
        return;
    }
    // The reload comes first because it would otherwise replace the override's entries.
    readData->ReloadData();
    if (const auto& o = LevelOverride::Get()) readData->listRoad = *o;
    // Each level's draws (its key, chest and theme, and what its panels draw) follow from the
    // level number, so a level plays alike however it was reached and the levels still differ.
    engine::Random::InitState(LevelSeed(engine::Engine::Current().options().seed,
                                        DataUseInGame::gameData.userLevel));
    // InitRoad and InitChest read element 0 of their entries without a test of their own, so this
    // check has to stay ahead of InitMap. The Kind entry may be empty and is tested where it is
    // read.
    const auto& list = readData->listRoad;
    // A bad file leaves the road unbuilt rather than reading past its entries.
    if (list.size() < static_cast<size_t>(LevelEntry::Count) ||
        std::any_of(std::begin(kEntriesWithFirstValue), std::end(kEntriesWithFirstValue), [&](LevelEntry e) { return EntryOf(list, e).obstruct.empty(); })) {
        engine::Log::Error("GameManager: the level file has fewer than 17 entries or lacks a first value "
                           "at position 0, 5 or 9; nothing is built");
        return;
    }

    // InitMap draws the key's height and ChangeSkyBox the theme from the stream seeded above.
    // Swapping the two, or adding a draw between them, changes both for existing levels.
    InitMap();
    ChangeSkyBox();
    chestPos = static_cast<float>(EntryOf(list, LevelEntry::Chest).obstruct[0]);
    fogWidth = imgFog ? imgFog->rectTransform()->rect().width : 0;
    if (!haveBot && imgIconBot) imgIconBot->enabled(false);

    const int level = DataUseInGame::gameData.userLevel;
    // Asks on levels 10, 20, 30 and so on, unless a rating is already noted in the preferences or
    // the session, or no store page is offered.
    if (level % 10 == 0 && engine::Prefs::GetInt(Config::RATE, 0) != 1 && !DataUseInGame::isRate && rateUsPanel &&
        store_page::Offered())
        rateUsPanel->SetActive(true);
    if (level == 1 && handIcon) handIcon->SetActive(true);

    // The listener holds a Ref rather than a bare this, so a slider change after the manager is
    // gone does nothing.
    if (slider) slider->onValueChanged.AddListener([self = engine::Ref<GameManager>(this)](float) {
        if (self) self->NoteStart();
    });
}

// The sideways limit is measured from x = 0, not from the road's edge: a margin of 10 would put
// the bot's lane at -13 outside. Points below the road are not caught by the height test.
bool GameManager::FarOutside(const glm::vec3& p, float margin) const {
    if (!roadEnd_) return false;  // no level built: no world to leave
    return p.z > *roadEnd_ + margin || p.z < kRoadStart - margin || p.y > margin || std::abs(p.x) > margin;
}

// haveBot must be set first, since the road, the pieces and the chest all read it to decide on a
// second copy.
void GameManager::InitMap() {
    const gulliver::Road& kind = EntryOf(readData->listRoad, LevelEntry::Kind);
    haveBot = kind.index == kRaceIndex && !kind.obstruct.empty() && kind.obstruct[0] == kRaceLevel;
    if (bot) bot->gameObject().SetActive(haveBot);

    InitRoad();
    for (const ObstacleKindInfo* k : KindsInBuildOrder()) {
        if (k->laid == Laid::Chest) InitChest();
        else PlaceAll(*k);
    }

    if (!kind.obstruct.empty() && kind.obstruct[0] == kCoinLevel) InitCoinMap();
}

// Special pieces go in front of the tile whose index they name. With 3 tiles and a bridge at 1,
// tile 0 lies at z -10, the bridge at -4, tiles 1 and 2 at 26 and 32, and the road ends at 38. An
// index named twice adds the piece twice; one outside 0 to roadLength - 1 adds none.
void GameManager::InitRoad() {
    const ReadData& rd = *readData;
    roadLength = Values(rd, LevelEntry::RoadTiles)[0];
    float z = initRoadPos;
    // Places a piece at the current z plus dz without moving z. The caller advances z even when
    // the template is missing, so later pieces keep their places.
    auto lay = [&](const engine::TemplateRef& t, float x, float y, float dz, const glm::quat& rot,
                   engine::GameObject* parent) {
        if (!t) return;
        engine::Instantiate(t, {x, y, z + dz}, rot, parent ? &parent->transform() : nullptr);
    };
    for (int t = 0; t < roadLength; ++t) {
        for (int v : Values(rd, LevelEntry::Bridges))
            if (v == t) {
                lay(bridge, 0, 0, 0, Rot(0, 0, 0), roadParent_1.get());
                if (haveBot) lay(bridge, kBotLaneX, 0, 0, Rot(0, 0, 0), roadParent_2.get());
                z += kBridge;
            }
        for (int v : Values(rd, LevelEntry::WaterSections))
            if (v == t) {
                lay(water, 0, 0, 12, Rot(90, 0, 0), nullptr);
                if (haveBot) lay(water, kBotLaneX, 0, 12, Rot(90, 0, 0), nullptr);
                z += kWater;
            }
        for (int v : Values(rd, LevelEntry::CurvedSections))
            if (v == t) {
                lay(curveRoad, 0, 0.15f, 9, Rot(90, 90, 0), nullptr);
                if (haveBot) lay(curveRoad, kBotLaneX, 0.15f, 9, Rot(90, 90, 0), nullptr);
                z += kCurve;
            }
        lay(Road, 0, -0.6f, 0, Rot(0, 0, 0), nullptr);
        if (haveBot) lay(Road, kBotLaneX, -0.6f, 0, Rot(0, 0, 0), nullptr);
        z += kTile;
    }
    initRoadPos = z;
    roadEnd_ = z;
}

// One copy per z of the kind's entry on the player's lane and, in a race, one on the bot's right
// after, placed as the kind's row says.
void GameManager::PlaceAll(const ObstacleKindInfo& kind) {
    const engine::TemplateRef& t = laid[kind.kind];
    if (!t) return;
    const float py = kind.keepY ? t->position.y : kind.y;
    const glm::quat r = kind.turned ? Rot(kind.turn.x, kind.turn.y, kind.turn.z) : t->rotation;
    // These values are world z positions, unlike the tile indices InitRoad reads, so they do not
    // shift when a bridge is added to the road.
    for (int v : Values(*readData, kind.entry)) {
        const float z = static_cast<float>(v);
        engine::Instantiate(t, {t->position.x, py, z}, r);
        if (haveBot) engine::Instantiate(t, {kind.botX, py, z}, r);
    }
}

void GameManager::InitChest() {
    // Drawn before the early return and whether or not a key is laid, so the theme drawn later
    // stays the same either way.
    const int h = engine::Random::Range(2, 10);
    const float c = static_cast<float>(Values(*readData, LevelEntry::Chest)[0]);
    if (!chest) return;
    engine::GameObject* mine = engine::Instantiate(chest, {chest->position.x, 0, c}, chest->rotation);
    chestAnim = mine->GetComponentInChildren<engine::Animator>(true);
    const int level = DataUseInGame::gameData.userLevel;
    // Levels 3, 6, 9, 15 and 18 get a key, 12 and 24 do not. It lies 5 back from the chest for
    // each unit of height: with h = 4 and the chest at 200, the key is at height 4, z 180.
    if (level % 3 == 0 && level % 4 != 0 && key)
        engine::Instantiate(key, {0, static_cast<float>(h), c - 5.f * static_cast<float>(h)}, Rot(0, 0, 0));
    if (haveBot) engine::Instantiate(chest, {kBotLaneX, 0, c}, chest->rotation);
}

// The entry is a list of pattern and z pairs; a leftover odd value is ignored. Pattern 1 is a
// level row, 2 a rising one and 3 an upright column, each of five coins: the pair 2, 100 runs from
// height 2 at z 100 to height 8 at z 112. An unknown pattern lays nothing.
void GameManager::InitCoinMap() {
    if (!coin) return;
    const auto& v = Values(*readData, LevelEntry::CoinGroups);
    for (size_t p = 0; p + 1 < v.size(); p += 2) {
        const int pattern = v[p];
        const float z0 = static_cast<float>(v[p + 1]);
        for (int k = 0; k < 5; ++k) {
            const float fk = static_cast<float>(k);
            glm::vec3 pos;
            if (pattern == 1) pos = {0, 2, z0 + 3 * fk};
            else if (pattern == 2) pos = {0, 2 + 1.5f * fk, z0 + 3 * fk};
            else if (pattern == 3) pos = {0, 2 + 1.5f * fk, z0};
            else break;
            engine::Instantiate(coin, pos, Rot(0, 0, 0));
        }
    }
}

void GameManager::ChangeSkyBox() {
    const int t = engine::Random::Range(1, 4);
    // RoadColor reads this number in its own Start to pick the matching road material, so it must
    // stay within 1 to 3.
    DataUseInGame::gameData.material = t;
    engine::RenderSettings::skybox = t == 1 ? sBoxMat_1 : t == 2 ? sBoxMat_2 : sBoxMat_3;
}

// --- The run -------------------------------------------------------------------------------

void GameManager::NoteStart() {
    if (isStart && !startLogged_) {
        startLogged_ = true;
        RunLog::Emit(RunLog::kStart);
    }
}

void GameManager::Update() {
    NoteStart();
    if (!touch || !slider) return;
    if (Config::GetOneButton()) {
        touch->dPos = touch->currentPos;  // a press is a hold there, its movement nothing
        return;
    }
    const glm::vec3 d = touch->GetDv();
    if (glm::dot(d, d) < 1e-10f || isEnd) return;
    const float w = static_cast<float>(engine::Screen::width());
    // The movement counts as a share of the screen's width: with touchRange 1, 270 pixels on a
    // 1080-wide screen add 0.25 to the slider.
    slider->value(slider->value() + d.x / (touchRange * w));
    touch->dPos = touch->currentPos;
    // Moving the slider may have set isStart through its listeners, so a second look logs the
    // start in this same frame.
    NoteStart();
}

void GameManager::FixedUpdate() {
    if (!isStart) return;
    if (processRoad) processRoad->SetActive(true);
    if (chestPos == 0) return;  // a chest at the start leaves no distance to show
    const PlayerController* player = PlayerController::Instance.get();
    const float pz = player ? player->transform().position().z : 0.f;
    const float bz = bot ? bot->transform().position().z : 0.f;
    // The share of the way still ahead: with the chest at 200, a player at 50 and a bot at 80 give
    // 0.75 and 0.6. The fill follows the leader at 0.6, while the icons stand at 0.25 and 0.4 of
    // the width, plus 13.
    const float p = (chestPos - pz) / chestPos;
    const float b = (chestPos - bz) / chestPos;
    if (imgIconPlayer) imgIconPlayer->rectTransform()->anchoredPosition = {(1 - p) * fogWidth + 13, 0};
    if (imgFog) imgFog->fillAmount(std::min(p, b));
    if (imgIconBot) imgIconBot->rectTransform()->anchoredPosition = {(1 - b) * fogWidth + 13, 0};
}

void GameManager::ChangeCam() {
    if (cam_1) cam_1->gameObject().SetActive(false);
    if (cam_2) {
        cam_2->gameObject().SetActive(true);
        cam_2->enabled(true);
    }
}

void GameManager::EndLevel(bool i, bool dead) {
    PlayerController* player = PlayerController::Instance.get();
    // The view widens with the player's size: a scale of 2 gives 18, a scale of 5 gives 30.
    if (cam_3 && player) cam_3->fieldOfView(player->transform().localScale().x * 4 + 10);
    for (auto* cam : {cam_1.get(), cam_2.get()}) {
        if (!cam) continue;
        cam->Follow(nullptr);
        cam->LookAt(nullptr);
        cam->gameObject().SetActive(false);
    }
    if (!dead) {
        if (cam_3) cam_3->gameObject().SetActive(true);
        if (player) player->transform().rotation(Rot(0, 180, 0));
    }
    if (chestAnim) chestAnim->enabled(i);
    // ResultEnable reads win, which is set further down; the two-second delay lets that happen
    // first.
    Invoke(&GameManager::ResultEnable, 2);
    // The panel's pictures (the dial alone is tens of milliseconds of painting) are painted on a
    // worker during those two seconds, not in the frame that first shows them.
    if (engine::GameObject* panel = screens.resultPanel ? screens.resultPanel(i) : nullptr; panel && FramesDrawn())
        engine::PaintPicturesAhead(*panel);
    win = i;
    if (slider) slider->gameObject().SetActive(false);
    RunLog::Emit(i ? RunLog::kWin : dead ? RunLog::kDead : RunLog::kLose);
}

void GameManager::ResultEnable() {
    if (screens.hideHome) screens.hideHome();
    // The level goes up before the panel is shown, so a panel reading the record finds the new
    // number. Saving comes after, which also keeps what showing the panel changes in the record. A
    // lost run saves nothing here.
    if (win) AddSaturated(DataUseInGame::gameData.userLevel, 1);
    if (screens.showResult) screens.showResult(win);
    if (win) DataUseInGame::SaveData();
    RunLog::Emit(RunLog::kResult);
}

}  // namespace gulliver
