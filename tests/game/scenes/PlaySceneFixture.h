#pragma once
// The play scene loaded with a level written as code, for looking at its models: headless, or
// drawn by a renderer that joins the engine as a system.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/art/Dress.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/ReadData.h"
#include "game/levels/Road.h"
#include "game/play/GameManager.h"
#include "game/play/LevelOverride.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/gameplay/PlayControllerBuilder.h"
#include "game/scenes/templates/PlayTemplates.h"
#include "game/screens/SystemPanel.h"

namespace gulliver::testing {

// A sound level: `tiles` road tiles, the chest at `chest`, ordinary (kind 1) unless told.
inline std::vector<Road> ModelLevel(const std::map<int, std::vector<int>>& values, int tiles = 30, int chest = 150) {
    std::vector<Road> l(17);
    for (int i = 0; i < 17; ++i) l[static_cast<size_t>(i)].index = i + 1;
    l[0].obstruct = {tiles};
    l[5].obstruct = {chest};
    l[9].obstruct = {1};
    for (const auto& [pos, v] : values) l[static_cast<size_t>(pos)].obstruct = v;
    return l;
}

class PlaySceneHarness {
public:
    ~PlaySceneHarness() { Unload(); }

    engine::Engine& Load(std::vector<Road> level, const GameData& record = {}, engine::Renderer* renderer = nullptr) {
        Unload();
        engine::Prefs::Bind(store_.get());
        DataUseInGame::gameData = record;
        DataUseInGame::SaveData();
        LevelOverride::Set(std::move(level));
        SystemPanel::openOnStart = false;  // no doors left closed by an earlier scene
        host_ = std::make_unique<engine::Host>(engine::HostOptions{.engine = {.seed = 5}, .renderer = renderer});
        RegisterScenes(host_->engine());
        host_->engine().LoadSceneNow(kGamePlayScene);
        host_->engine().Step(1.0 / 60);
        return host_->engine();
    }
    void Unload() {
        host_.reset();
        LevelOverride::Clear();
        engine::Prefs::Bind(nullptr);
    }
    engine::Engine& engine() { return host_->engine(); }
    engine::PrefsStore& store() { return *store_; }  // kept from one load to the next, as a phone keeps it

private:
    std::unique_ptr<engine::PrefsStore> store_ = engine::PrefsStore::InMemory();
    std::unique_ptr<engine::Host> host_;
};

// The level alone on the play scene's real templates: the loader, the controller and the two
// runners' models, without the screens (quicker to build for a sweep over many levels).
inline void BuildLevelOnly(engine::Engine& e, std::vector<Road> level) {
    DataUseInGame::gameData = {};
    DataUseInGame::SaveData();
    LevelOverride::Set(std::move(level));
    e.RegisterScene("LevelOnly", [](engine::Scene&) {
        const RoadMaterials mats{engine::MakeMaterial("r1", glm::vec4(1)), engine::MakeMaterial("r2", glm::vec4(1)),
                                 engine::MakeMaterial("r3", glm::vec4(1))};
        const PlayTemplates pt = MakePlayTemplates(mats);
        const CharacterTuning tuning = LoadCharacterTuning();
        const CharacterTemplates ct = MakeCharacterTemplates(tuning);
        engine::NewObject("Data")->AddComponent<DataUseInGame>();
        engine::NewObject("Loader")->AddComponent<ReadData>();
        // The two runners dressed, without their controllers (they would start running).
        art::DressPlayer(*engine::NewObject("Player"));
        art::DressBot(*engine::NewObject("Bot"));
        auto* gm = engine::NewObject("GameManager")->AddComponent<GameManager>();
        WireTemplates(*gm, pt, ct);
        gm->roadParent_1 = engine::NewObject("RoadParent_1");
        gm->roadParent_2 = engine::NewObject("RoadParent_2");
        auto hidden = [] {
            engine::GameObject* off = engine::NewObject("Off");
            off->SetActive(false);
            return off;
        };
        gm->handIcon = hidden();
        gm->rateUsPanel = hidden();
    });
    e.LoadSceneNow("LevelOnly");
    e.Step(1.0 / 60);
}

// Triangles of every live mesh renderer.
inline long SceneTriangles() {
    long n = 0;
    for (const engine::MeshRenderer* r : engine::Registry<engine::MeshRenderer>::items())
        if (r->mesh) n += static_cast<long>(r->mesh->triangleCount());
    return n;
}

// The first object of that name at or under go, active or not.
inline engine::GameObject* Find(engine::GameObject& go, const std::string& name) {
    if (go.name() == name) return &go;
    for (engine::Transform* c : go.transform().children())
        if (auto* f = Find(c->gameObject(), name)) return f;
    return nullptr;
}

}  // namespace gulliver::testing
