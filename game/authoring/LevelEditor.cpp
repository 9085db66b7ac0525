#include "game/authoring/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringKit.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/BtnStatus.h"
#include "game/authoring/CheckRun.h"
#include "game/authoring/EditorFiles.h"
#include "game/authoring/EditorReturn.h"
#include "game/authoring/ItemLevel.h"
#include "game/authoring/ItemObstacle.h"
#include "game/authoring/RoadMapView.h"
#include "game/authoring/ToolBuildMap.h"
#include "game/data/SceneNames.h"
#include "game/levels/LevelFile.h"
#include "game/play/LevelOverride.h"
#include "game/screens/ServicesObject.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

constexpr size_t kLineWidth = 64;  // characters a line of the message box holds
constexpr int kScrollRows = 20;    // half the map

void Tint(const engine::Ref<JustButton>& b, const glm::vec4& c) {
    if (JustButton* btn = b.get())
        if (auto* img = btn->gameObject().GetComponent<engine::Image>()) img->color = c;
}

void SetLabel(const engine::Ref<JustButton>& b, const std::string& text) {
    if (JustButton* btn = b.get())
        if (engine::Text* t = authoring::LabelOf(*btn)) t->text = text;
}

std::string Length(float units) { return std::to_string(static_cast<int>(std::lround(units))); }

}  // namespace

std::string Wrap(const std::string& text, size_t width) {
    std::string out, line;
    auto flush = [&] {
        out += (out.empty() ? "" : "\n") + line;
        line.clear();
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size()) {
            if (!line.empty() || out.empty()) flush();
            break;
        }
        if (text[i] == '\n') {
            flush();
            continue;
        }
        line += text[i];
        if (line.size() > width) {
            const size_t cut = line.rfind(' ');
            std::string rest = cut == std::string::npos || cut == 0 ? "" : line.substr(cut + 1);
            if (cut != std::string::npos && cut > 0) line.erase(cut);
            flush();
            line = rest;
        }
    }
    return out;
}

LevelDesign& LevelEditor::design() {
    if (!AuthoringSession::design) {
        AuthoringSession::design.emplace(FootprintsFromTuning());
        AuthoringSession::title = "new level";
        AuthoringSession::stem = "new_level";
        AuthoringSession::savedText = AuthoringSession::design->FileText();
    }
    return *AuthoringSession::design;
}

LevelEditor::LevelEditor() = default;
LevelEditor::~LevelEditor() = default;

void LevelEditor::Awake() { Instance = this; }

void LevelEditor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelEditor::Start() {
    auto on = [](const engine::Ref<JustButton>& b, auto&& f) {
        if (JustButton* btn = b.get()) btn->onClick.AddListener(std::forward<decltype(f)>(f));
    };
    on(btnOrdinary, [this] { Apply(design().SetKind(kOrdinaryLevel)); });
    on(btnRace, [this] { Apply(design().SetKind(kRaceLevel)); });
    on(btnCoins, [this] { Apply(design().SetKind(kCoinLevel)); });
    on(btnShorter, [this] { Apply(design().SetRoadTiles(design().roadTiles() - 1)); });
    on(btnLonger, [this] { Apply(design().SetRoadTiles(design().roadTiles() + 1)); });
    on(btnKey, [this] {
        design().SetKey(!design().key());
        Apply({true, design().key() ? "A key floats before the chest: the level plays as level 3"
                                    : "No key: the level plays as level 2"});
    });
    on(btnLoad, [this] {
        const ToolBuildMap* tool = ToolBuildMap::Instance;
        Open(tool && tool->idLevel > 0 ? tool->idLevel : 1);
    });
    on(btnNew, [this] { NewLevel(); });
    on(btnSaveLevel, [this] { Save(); });
    on(btnPlay, [this] { Play(); });
    on(btnCheck, [this] { Check(); });
    on(btnUp, [this] { Scroll(kScrollRows); });
    on(btnDown, [this] { Scroll(-kScrollRows); });
    for (size_t i = 0; i < rows.size(); ++i) on(rows[i], [this, i] { PressRow(static_cast<int>(i)); });

    if (!AuthoringSession::editFile.empty()) {
        const std::filesystem::path file = AuthoringSession::editFile;
        AuthoringSession::editFile.clear();  // opened once, not again on the way back from a play
        OpenFile(file);
    } else if (AuthoringSession::design) {
        Say("Back in the editor: " + AuthoringSession::title);
    } else {
        design();
        Say("A new level: choose a kind in the palette, then press the road to place it there");
    }
    Refresh();
}

void LevelEditor::Update() {
    // The chosen kind, level button and level kind stand out.
    for (ItemObstacle* p : palette) Tint(p->btn, p->id == BtnStatus::sttBtn ? colorChosen : colorIdle);
    const ToolBuildMap* tool = ToolBuildMap::Instance;
    const int level = tool && tool->idLevel > 0 ? tool->idLevel : 1;
    for (ItemLevel* l : levels) Tint(l->btnLevel, tool && l->idLevel == tool->idLevel ? colorChosen : colorIdle);
    SetLabel(btnLoad, "OPEN LEVEL " + std::to_string(level));
    if (check_) {
        const bool finished = check_->done();
        if (!check_->Poll().empty() || (finished && !checkShown_)) Say(check_->Summary());
        if (finished && !checkShown_) {
            checkShown_ = true;
            SetLabel(btnCheck, "CHECK");
        }
    }
}

void LevelEditor::PressRow(int i) {
    pendingDiscard_.clear();
    const int row = AuthoringSession::firstRow + i;
    const float z0 = RoadMapView::RowZ(row), z1 = RoadMapView::RowZ(row + 1);
    const std::optional<ObstacleKind> chosen = KindOfId(BtnStatus::sttBtn);
    if (design().BeginsIn(z0, z1)) {
        Apply(design().RemoveAt(z0, z1, chosen));
        return;
    }
    if (!chosen) {
        Say("Choose a kind in the palette, then press the road where it goes");
        return;
    }
    Apply(design().Place(*chosen, static_cast<int>(z0)));
}

void LevelEditor::Apply(const Edit& e) {
    pendingDiscard_.clear();
    Say(e.ok ? e.message : "Refused: " + e.message);
    Refresh();
}

bool LevelEditor::Discarding(const std::string& action) {
    if (design().FileText() == AuthoringSession::savedText || pendingDiscard_ == action) {
        pendingDiscard_.clear();
        return true;
    }
    pendingDiscard_ = action;
    Say("This level has changes that are not saved: press " + action + " again to drop them, or SAVE LEVEL first");
    return false;
}

void LevelEditor::Open(int level) {
    if (!Discarding("OPEN LEVEL")) return;
    const std::string name = LevelFileName(level);
    const auto text = engine::Resources::LoadText(name);
    std::string error = name + " is missing";
    const auto d = text ? LevelDesign::FromText(name, *text, FootprintsFromTuning(), &error) : std::nullopt;
    if (!d) {
        Say("Not opened: " + error);
        return;
    }
    AuthoringSession::design = *d;
    AuthoringSession::title = name + " (shipped)";
    AuthoringSession::stem = name;
    AuthoringSession::loadedFrom.clear();
    AuthoringSession::savedTo.clear();
    AuthoringSession::savedText = d->FileText();
    AuthoringSession::firstRow = 0;
    Say("Opened " + name + "; its saves go to the data folder, the shipped file stays as it is");
    Refresh();
}

void LevelEditor::OpenFile(const std::filesystem::path& file) {
    const auto text = engine::ReadFile(file);
    std::string error = file.string() + " cannot be read";
    const auto d = text ? LevelDesign::FromText(file.filename().string(), *text, FootprintsFromTuning(), &error)
                        : std::nullopt;
    if (!d) {
        design();
        Say("Not opened: " + error + ". A new level instead");
        return;
    }
    AuthoringSession::design = *d;
    AuthoringSession::title = file.filename().string();
    AuthoringSession::stem = SafeStem(file.stem().string());
    AuthoringSession::loadedFrom = file;
    AuthoringSession::savedTo.clear();
    AuthoringSession::savedText = d->FileText();
    AuthoringSession::firstRow = 0;
    const std::vector<std::string> faults = d->Faults();
    if (faults.empty()) Say("Opened " + file.string());
    else Say("Opened " + file.filename().string() + "; it breaks " + std::to_string(faults.size()) + " rule(s): " + faults.front());
}

void LevelEditor::NewLevel() {
    if (!Discarding("NEW LEVEL")) return;
    AuthoringSession::design.reset();
    design();
    AuthoringSession::loadedFrom.clear();
    AuthoringSession::savedTo.clear();
    AuthoringSession::firstRow = 0;
    Say("A new level: choose a kind in the palette, then press the road to place it there");
    Refresh();
}

void LevelEditor::Save() {
    pendingDiscard_.clear();
    if (AuthoringSession::dataDir.empty()) {
        Say("Not saved: there is no data folder");
        return;
    }
    if (AuthoringSession::savedTo.empty())
        AuthoringSession::savedTo = SaveTarget(AuthoringSession::dataDir, AuthoringSession::stem, AuthoringSession::loadedFrom);
    const std::string text = design().FileText();
    std::string error;
    if (!WriteWhole(AuthoringSession::savedTo, text, &error)) {
        Say("Not saved: " + error);
        return;
    }
    AuthoringSession::savedText = text;
    AuthoringSession::title = AuthoringSession::savedTo.filename().string();
    Say("Saved " + AuthoringSession::savedTo.string() + "; gulliver-sim --level-file plays it");
    Refresh();
}

void LevelEditor::Play() {
    pendingDiscard_.clear();
    check_.reset();  // a check still searching is not waited for
    // The play scene asks for ads and analytics, as it does after the loading scene.
    StartServicesObject();
    BeginEditorPlay(design().playLevel(), buildReturn);
    LevelOverride::Set(design().entries());
    engine::SceneManager::LoadScene(kGamePlayScene);
}

void LevelEditor::Check() {
    pendingDiscard_.clear();
    if (check_ && !check_->done()) {
        check_.reset();
        SetLabel(btnCheck, "CHECK");
        Say("Check stopped");
        return;
    }
    std::string error;
    check_ = CheckRun::Start(design().FileText(), design().playLevel(), &error);
    checkShown_ = false;
    if (!check_) {
        Say("The check cannot run: " + error);
        return;
    }
    SetLabel(btnCheck, "STOP CHECK");
    Say(check_->Summary());
}

int LevelEditor::lastRow() const {
    const float end = AuthoringSession::design ? AuthoringSession::design->roadEnd() : 0;
    const int total = static_cast<int>(std::ceil((end - kRoadStart) / RoadMapView::kRowLength)) + 2;
    return std::max(0, total - static_cast<int>(rows.size()));
}

void LevelEditor::Scroll(int by) {
    AuthoringSession::firstRow = std::clamp(AuthoringSession::firstRow + by, 0, lastRow());
    Refresh();
}

void LevelEditor::Say(const std::string& text) {
    if (ToolBuildMap* tool = ToolBuildMap::Instance) tool->Say(Wrap(text, kLineWidth));
}

void LevelEditor::Refresh() {
    LevelDesign& d = design();
    AuthoringSession::firstRow = std::clamp(AuthoringSession::firstRow, 0, lastRow());
    if (map) map->Draw(d, AuthoringSession::firstRow);
    const int kind = d.kind();
    Tint(btnOrdinary, kind == kOrdinaryLevel ? colorChosen : colorIdle);
    Tint(btnRace, kind == kRaceLevel ? colorChosen : colorIdle);
    Tint(btnCoins, kind == kCoinLevel ? colorChosen : colorIdle);
    SetLabel(btnKey, d.key() ? "KEY: ON (LEVEL 3)" : "KEY: OFF (LEVEL 2)");
    Tint(btnKey, d.key() ? colorChosen : colorIdle);
    if (txtRoad) txtRoad->text = std::to_string(d.roadTiles()) + " tiles\n" + Length(d.roadEnd() - kRoadStart) + " long";
    const int first = AuthoringSession::firstRow;
    if (txtView)
        txtView->text = "z " + Length(RoadMapView::RowZ(first)) + " to " +
                        Length(RoadMapView::RowZ(first + static_cast<int>(rows.size()))) + " of " + Length(d.roadEnd());
    const bool unsaved = d.FileText() != AuthoringSession::savedText;
    if (txtFile) txtFile->text = AuthoringSession::title + (unsaved ? " *" : "");
}

}  // namespace gulliver
