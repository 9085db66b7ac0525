#pragma once
// The play scene's screens, one row each in the order they are made (PanelRows, below): the
// sections of assets/layout.json the row's builder reads (a panel's section is named after its root object,
// the first step of a tap path to its buttons: "ProgressPanel/btnNoThank") and the builder. The
// play scene builds its screens from here, and the layout test checks the shipped layout file
// against the same rows. A new panel is its section, its controller (.h, .cpp), its builder's
// .cpp, and here its builder's declaration and its row.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/characters/CharacterTuning.h"
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/scenes/gameplay/CheatPanelBuilder.h"
#include "game/scenes/gameplay/DailyButtonBuilder.h"
#include "game/scenes/gameplay/GhostBuilder.h"
#include "game/scenes/gameplay/HomeBuilder.h"
#include "game/scenes/gameplay/HudBuilder.h"
#include "game/scenes/gameplay/LosePanelBuilder.h"
#include "game/scenes/gameplay/PausePanelBuilder.h"
#include "game/scenes/gameplay/RateUsPanelBuilder.h"
#include "game/scenes/gameplay/SettingPanelBuilder.h"
#include "game/scenes/gameplay/ShopPanelBuilder.h"
#include "game/scenes/gameplay/SystemPanelBuilder.h"
#include "game/scenes/gameplay/TreasureHuntBuilder.h"
#include "game/scenes/gameplay/WinPanelBuilder.h"
#include "game/scenes/gameplay/WorldBuilder.h"
#include "game/screens/SettingPanel.h"

namespace engine {
class GameObject;
}

namespace gulliver {

class BackButton;
class CheatPanel;
class LosePanel;
class ProgressPanel;
class RaceCard;
class ShopPanel;
class TreasureHunt;

// What the builders made that the play controllers are handed.
struct PanelsBuilt {
    Hud hud;
    RaceCard* race = nullptr;  // the size guide's race card over the HUD
    HomeDisplay home;
    engine::GameObject* rateUsPanel = nullptr;
    ProgressPanel* winPanel = nullptr;
    LosePanel* losePanel = nullptr;
    SettingPanel* settingPanel = nullptr;
    CheatPanel* cheatPanel = nullptr;
    ShopPanel* shop = nullptr;
    TreasureHunt* hunt = nullptr;
    BackButton* backButton = nullptr;
};

// What a row's builder builds on, and where it puts what it made.
struct PanelBuild {
    const PlayCanvas& canvas;
    const CharacterTuning& ct;
    PanelsBuilt& built;
};

// Most screens are made before the runners; a few read the run they make and come after the
// play's controllers and the world.
enum class PanelStage { BeforeRunners, AfterPlay };

struct PanelRow {
    std::vector<std::string_view> sections;  // of assets/layout.json
    void (*build)(PanelBuild&);
    PanelStage stage = PanelStage::BeforeRunners;
};

// In the order they are made: the order of their objects, of their Awake and Start calls and of
// what lies over what.
inline const std::vector<PanelRow>& PanelRows() {
    static const std::vector<PanelRow> rows = {
        {{"touchArea", "slider", "processRoad", "handIcon"},
         [](PanelBuild& b) {
             b.built.hud = BuildHud(b.canvas.root, b.ct);
             b.built.race = BuildSizeGuide(b.built.hud, b.canvas.root, b.ct.scaleValue);
         }},
        {{"topUI"}, [](PanelBuild& b) { b.built.home = BuildHome(b.canvas.root); }},
        // Part of the home display: under the popups that open over it.
        {{"DailyButton"}, [](PanelBuild& b) { BuildDailyButton(b.canvas.root); }},
        {{"RateUsPanel"}, [](PanelBuild& b) { b.built.rateUsPanel = BuildRateUsPanel(b.canvas.root); }},
        {{"ProgressPanel"}, [](PanelBuild& b) { b.built.winPanel = BuildWinPanel(b.canvas.root, b.canvas.canvas, b.ct); }},
        {{"LosePanel"}, [](PanelBuild& b) { b.built.losePanel = BuildLosePanel(b.canvas.root); }},
        {{"PopupClaim"}, [](PanelBuild& b) { BuildPopupClaim(b.canvas.root); }},
        {{"SettingPanel"}, [](PanelBuild& b) { b.built.settingPanel = BuildSettingPanel(b.canvas.root); }},
        // The Controls card lies over the settings, which open it.
        {{"ControlsPanel"}, [](PanelBuild& b) { b.built.settingPanel->controlsPanel = BuildControlsPanel(b.canvas.root); }},
        {{"CheatPanel", "LevelPanel"}, [](PanelBuild& b) { b.built.cheatPanel = BuildCheatPanel(b.canvas.root); }},
        {{"ShopPanel"}, [](PanelBuild& b) { b.built.shop = BuildShopPanel(b.canvas.root, b.ct); }},
        {{"TreasureHunt"},
         [](PanelBuild& b) { b.built.hunt = BuildTreasureHunt(b.canvas.root, b.canvas.canvas, b.ct, b.built.shop); }},
        {{"SystemPanel"}, [](PanelBuild& b) { BuildSystemPanel(b.canvas.full); }},
        // Over the doors: a pause while they close must still take the press of its button.
        {{"pausePanel"}, [](PanelBuild& b) { b.built.backButton = BuildPausePanel(b.canvas.full); }},
        // Under the level display; the doors pass over it.
        {{"SaveWarning"}, [](PanelBuild& b) { BuildSaveWarning(b.canvas.root); }},
        // Its recorder reads the run the runners make.
        {{"GhostMarks"}, [](PanelBuild& b) { BuildGhost(b.canvas.root); }, PanelStage::AfterPlay},
    };
    return rows;
}

// The builders of the rows made before the runners, in order.
PanelsBuilt BuildPanels(const PlayCanvas& canvas, const CharacterTuning& ct);
// The builders of the rows made after the play's controllers, in order.
void BuildLatePanels(const PlayCanvas& canvas, const CharacterTuning& ct, PanelsBuilt& built);

}  // namespace gulliver
