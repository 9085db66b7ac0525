/*
 * Turns button presses, keys, the wheel and drags on the authoring screen into edits of one
 * LevelDesign, and shows the result. The design, its history, its file names, the tab and the
 * first row shown are kept in AuthoringSession, so Start can take them up again after a play. An
 * edit runs through Change, which records history, then Apply, which reports and redraws through
 * Say and Refresh. Unsaved work is found by comparing FileText() with savedText, so code that
 * opens another level must set savedText as well, and call Opened once the new stem is in place.
 * Update polls a running check before it handles keys and drags.
 */
#include "game/authoring/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringKit.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/BtnStatus.h"
#include "game/authoring/CheckResults.h"
#include "game/authoring/CheckRun.h"
#include "game/authoring/CustomLevel.h"
#include "game/authoring/MyLevels.h"
#include "game/authoring/TextField.h"
#include "game/authoring/EditorFiles.h"
#include "game/authoring/EditorReturn.h"
#include "game/authoring/ItemLevel.h"
#include "game/authoring/ItemObstacle.h"
#include "game/authoring/RoadMapView.h"
#include "game/authoring/ToolBuildMap.h"
#include "game/data/SceneNames.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ShareCode.h"
#include "game/play/LevelOverride.h"
#include "game/screens/ServicesObject.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

constexpr size_t kLineWidth = 64;  // characters a line of the message box holds
constexpr int kScrollRows = 20;    // half the map
constexpr int kWheelRows = 3;      // a step of the mouse wheel
// Shorter than kLineWidth, so Wrap leaves the lines of a share code as Export cut them.
constexpr size_t kCodeLine = 56;   // characters of a share code a line of the message box holds
// Each step is a whole copy of the design; Change drops the oldest beyond this count.
constexpr size_t kUndoSteps = 200;

// Does nothing for a button that is not there or has no Image, so callers need not test first.
void Tint(const engine::Ref<JustButton>& b, const glm::vec4& c) {
    if (JustButton* btn = b.get())
        if (auto* img = btn->gameObject().GetComponent<engine::Image>()) img->color = c;
}

void SetLabel(const engine::Ref<JustButton>& b, const std::string& text) {
    if (JustButton* btn = b.get())
        if (engine::Text* t = authoring::LabelOf(*btn)) t->text = text;
}

// Rounded to the nearest whole unit for display: 56.5 reads "57".
std::string Length(float units) { return std::to_string(static_cast<int>(std::lround(units))); }

}  // namespace

// Collects characters until the line is one over the width, then cuts at its last space and
// carries the rest over. With width 10, "press the road" overflows at "press the r": the space at
// 9 cuts it to "press the", and "r" starts the next line, which ends as "road".
std::string Wrap(const std::string& text, size_t width) {
    std::string out, line;
    auto flush = [&] {
        out += (out.empty() ? "" : "\n") + line;
        line.clear();
    };
    // Runs one step past the last character, so the final line is flushed in the same loop.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size()) {
            // Text that ends in a line break leaves an empty line here, and that is not added to
            // the output.
            if (!line.empty() || out.empty()) flush();
            break;
        }
        if (text[i] == '\n') {
            flush();
            continue;
        }
        line += text[i];
        if (line.size() > width) {
            // The overflowing character itself may be the space; then the line keeps exactly
            // `width` characters and nothing is carried over. A space at position 0 does not count
            // as a break, as cutting there would leave an empty line.
            const size_t cut = line.rfind(' ');
            std::string rest = cut == std::string::npos || cut == 0 ? "" : line.substr(cut + 1);
            if (cut != std::string::npos && cut > 0) line.erase(cut);
            flush();
            line = rest;
        }
    }
    return out;
}

// Makes the level on first use, so callers can rely on there being one. The reference is to the
// value inside the session's optional: Undo, Redo and the open paths assign a new value to it, and
// NewLevel empties it, so fetch it again after those instead of holding on to it.
LevelDesign& LevelEditor::design() {
    if (!AuthoringSession::design) {
        AuthoringSession::design.emplace(FootprintsFromTuning());
        AuthoringSession::title = "new level";
        AuthoringSession::stem = "new_level";
        // A new level counts as saved until it is edited, so leaving it untouched raises no
        // warning.
        AuthoringSession::savedText = AuthoringSession::design->FileText();
    }
    return *AuthoringSession::design;
}

// Defined here and not in the header because check_ is a unique_ptr to CheckRun, which the header
// only declares; destroying it needs the full type.
LevelEditor::LevelEditor() = default;
LevelEditor::~LevelEditor() = default;

void LevelEditor::Awake() { Instance = this; }

// Clears the slot only while it still points here, so an editor that has taken it over in the
// meantime keeps it.
void LevelEditor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Wires the buttons first, then settles which level is shown: a file handed over in editFile, else
// the session's own design, else a new one. The name field, tab and map are filled last because
// they read what that choice left in the session.
void LevelEditor::Start() {
    // Buttons the screen was built without are passed over.
    auto on = [](const engine::Ref<JustButton>& b, auto&& f) {
        if (JustButton* btn = b.get()) btn->onClick.AddListener(std::forward<decltype(f)>(f));
    };
    on(btnOrdinary, [this] { Change([this] { return design().SetKind(kOrdinaryLevel); }); });
    on(btnRace, [this] { Change([this] { return design().SetKind(kRaceLevel); }); });
    on(btnCoins, [this] { Change([this] { return design().SetKind(kCoinLevel); }); });
    on(btnShorter, [this] { Change([this] { return design().SetRoadTiles(design().roadTiles() - 1); }); });
    on(btnLonger, [this] { Change([this] { return design().SetRoadTiles(design().roadTiles() + 1); }); });
    on(btnKey, [this] {
        // SetKey returns nothing, so the Edit is made up here. The key is part of FileText(),
        // which is how Change sees the switch and makes it undoable.
        Change([this] {
            design().SetKey(!design().key());
            return Edit{true, design().key() ? "A key floats before the chest: the level plays as level 3"
                                             : "No key: the level plays as level 2"};
        });
    });
    on(btnUndo, [this] { Undo(); });
    on(btnRedo, [this] { Redo(); });
    on(btnExport, [this] { Export(); });
    on(btnImport, [this] { Import(); });
    on(btnTabEditor, [this] { SetTab(0); });
    on(btnTabLevels, [this] { SetTab(1); });
    on(btnTabMarks, [this] { SetTab(2); });
    if (myLevels) {
        // The list only hands over a path; the question about unsaved work is asked here, before
        // the file is read.
        myLevels->onOpen = [this](const std::filesystem::path& f) {
            if (!Discarding("OPEN")) return;
            OpenFile(f);
            SetTab(0);
            Refresh();
        };
        myLevels->newName = [this] { return nameField ? nameField->value : std::string(); };
        myLevels->say = [this](const std::string& s) { Say(s); };
    }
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
    // The index is captured by value. It is a place on the screen, not on the road; PressRow adds
    // the first row shown.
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
    if (nameField) nameField->SetValue(AuthoringSession::stem);
    SetTab(AuthoringSession::tab);
    Refresh();
}

// Recolours the palette and level buttons each frame, since the choice is made elsewhere, in
// BtnStatus and ToolBuildMap, and nothing here is told of it.
void LevelEditor::Update() {
    // The chosen kind, level button and level kind stand out.
    for (ItemObstacle* p : palette) Tint(p->btn, p->id == BtnStatus::sttBtn ? colorChosen : colorIdle);
    const ToolBuildMap* tool = ToolBuildMap::Instance;
    const int level = tool && tool->idLevel > 0 ? tool->idLevel : 1;
    for (ItemLevel* l : levels) Tint(l->btnLevel, tool && l->idLevel == tool->idLevel ? colorChosen : colorIdle);
    SetLabel(btnLoad, "OPEN LEVEL " + std::to_string(level));
    if (check_) {
        // Read before Poll(), so the frame that reports the end polls after the run was already
        // done. If the run ends in between, the next frame reports it.
        const bool finished = check_->done();
        // Speaks when the poll brought something new, and once more at the end even if it brought
        // nothing; checkShown_ keeps a finished check from repeating itself over later messages.
        if (!check_->Poll().empty() || (finished && !checkShown_)) Say(check_->Summary());
        if (finished && !checkShown_) {
            checkShown_ = true;
            SetLabel(btnCheck, "CHECK");
            // With other exit codes the summary is still shown, but no outcome is stored for the
            // level.
            if (check_->exitCode() == 0 || check_->exitCode() == 1) {
                // Stored under the text the check was started with, as the design may have been
                // edited while it ran.
                RememberCheck(AuthoringSession::dataDir, checkedText_, check_->Outcome());
                if (myLevels) myLevels->Refresh();
            }
        }
    }
    Keys();
    Drag();
}

void LevelEditor::Keys() {
    if (TextField::focused) return;  // typing goes to the field
    const float wheel = engine::Input::wheel();
    if (wheel != 0) {
        const int by = static_cast<int>(std::lround(wheel * kWheelRows));
        // The signs differ: a positive wheel step moves the map ahead along the road but the list
        // back towards its start. One step is 3 rows of the map and 1 of the list.
        if (AuthoringSession::tab == 1 && myLevels) myLevels->Scroll(-static_cast<int>(std::lround(wheel)));
        else Scroll(by);
    }
    // Home and End pass the whole range as the step and leave it to Scroll to clamp, so they reach
    // the ends from wherever the view stands.
    for (const engine::KeyEvent& k : engine::Input::keys()) {
        using engine::Key;
        if (k.ctrl && k.key == Key::Z) k.shift ? Redo() : Undo();
        else if (k.ctrl && k.key == Key::Y) Redo();
        else if (k.key == Key::PageUp) Scroll(kScrollRows);
        else if (k.key == Key::PageDown) Scroll(-kScrollRows);
        else if (k.key == Key::Home) Scroll(-lastRow());
        else if (k.key == Key::End) Scroll(lastRow());
    }
}

// Scrolls the map by whole rows while the pointer is held, and sets dragged_ so that PressRow can
// tell a drag from a press. This works because the click reaches PressRow before the Up event is
// handled here and clears the mark.
void LevelEditor::Drag() {
    if (AuthoringSession::tab != 0 || !map || !map->area) return;
    // The max keeps the division valid when the map has no rows.
    const float rowPixels = map->area->screenRect().height / static_cast<float>(std::max<size_t>(rows.size(), 1));
    for (const engine::PointerEvent& ev : engine::Input::events()) {
        using T = engine::PointerEvent::Type;
        if (ev.type == T::Down) {
            dragging_ = map->area->ContainsScreenPoint(ev.position);
            dragged_ = false;
            dragFrom_ = ev.position.y;
            // Movement is measured from this row and the point of the press, not from the last
            // event, so the fractions dropped in rounding do not add up.
            dragStartRow_ = AuthoringSession::firstRow;
        } else if (ev.type == T::Move && dragging_ && rowPixels > 0) {
            // The road follows the finger: pulled down, what lies ahead comes into view.
            const int moved = static_cast<int>((dragFrom_ - ev.position.y) / rowPixels);
            // Less than one row of movement is cut to 0 and still counts as a press. Once set, the
            // mark stays until release, even if the pointer comes back to where it began.
            if (moved != 0) dragged_ = true;
            // With rows 20 pixels high, a pull from y 300 to y 240 gives 3 rows, so a view that
            // began at row 10 goes to row 13.
            const int want = std::clamp(dragStartRow_ + moved, 0, lastRow());
            if (want != AuthoringSession::firstRow) Scroll(want - AuthoringSession::firstRow);
        } else if (ev.type == T::Up) {
            dragging_ = false;
            dragged_ = false;  // the press it ended was already passed over
        }
    }
}

// Judges by the file text before and after, not by Edit::ok: a refused edit, or one that changes
// nothing, adds no undo step and leaves the redo list alone. Changes to the level that should be
// undoable have to come through here.
void LevelEditor::Change(const std::function<Edit()>& f) {
    LevelDesign before = design();
    const Edit e = f();
    if (design().FileText() != before.FileText()) {
        AuthoringSession::undo.push_back(std::move(before));
        if (AuthoringSession::undo.size() > kUndoSteps) AuthoringSession::undo.erase(AuthoringSession::undo.begin());
        AuthoringSession::redo.clear();
    }
    Apply(e);
}

// Swaps the present design onto the redo list and takes the latest one from undo. savedText is not
// touched, so undoing back to the saved state also removes the unsaved mark.
void LevelEditor::Undo() {
    pendingDiscard_.clear();
    if (AuthoringSession::undo.empty()) {
        Say("Nothing to undo");
        return;
    }
    AuthoringSession::redo.push_back(design());
    AuthoringSession::design = std::move(AuthoringSession::undo.back());
    AuthoringSession::undo.pop_back();
    Say("Undone (" + std::to_string(AuthoringSession::undo.size()) + " more to undo, " +
        std::to_string(AuthoringSession::redo.size()) + " to redo)");
    Refresh();
}

void LevelEditor::Redo() {
    pendingDiscard_.clear();
    if (AuthoringSession::redo.empty()) {
        Say("Nothing to redo");
        return;
    }
    // Needs no limit of its own: Undo and Redo only move steps between the two lists, so their sum
    // stays within what Change allowed.
    AuthoringSession::undo.push_back(design());
    AuthoringSession::design = std::move(AuthoringSession::redo.back());
    AuthoringSession::redo.pop_back();
    Say("Redone (" + std::to_string(AuthoringSession::redo.size()) + " more to redo)");
    Refresh();
}

// Call after the new stem is set, as it goes into the name field here. The history must go, or
// Undo would bring back the former level under the new one's name.
void LevelEditor::Opened() {
    AuthoringSession::undo.clear();
    AuthoringSession::redo.clear();
    pendingReplace_.clear();
    if (nameField) {
        nameField->Blur();
        nameField->SetValue(AuthoringSession::stem);
    }
}

void LevelEditor::Export() {
    pendingDiscard_.clear();
    const std::string text = design().FileText();
    std::string why;
    // The level is checked first, so one that fails leaves the code field and the clipboard as
    // they were.
    if (!CheckCustomLevel(AuthoringSession::stem, text, &why)) {
        Say("Not exported: " + why);
        return;
    }
    const std::string code = EncodeShareCode(text).value_or("");
    if (codeField) {
        codeField->Blur();
        codeField->SetValue(code);
    }
    const bool copied = engine::CopyToClipboard(code);
    // The code in lines the box holds (it has no spaces to break at).
    std::string lines;
    // A code of 130 characters becomes lines of 56, 56 and 18.
    for (size_t i = 0; i < code.size(); i += kCodeLine) lines += "\n" + code.substr(i, kCodeLine);
    Say(std::string(copied ? "Copied to the clipboard" : "The share code") + " (" + std::to_string(code.size()) +
        " characters):" + lines);
}

void LevelEditor::Import() {
    pendingDiscard_.clear();
    const std::string code = codeField ? codeField->value : std::string();
    if (code.empty()) {
        Say("Paste a share code into the CODE field first (press it, then Ctrl+V)");
        return;
    }
    std::string why;
    const auto text = ImportShareCode(code, &why);
    if (!text) {
        Say(why);
        return;
    }
    if (!Discarding("IMPORT CODE")) return;
    if (AuthoringSession::dataDir.empty()) {
        Say("Not imported: there is no data folder to keep the level in");
        return;
    }
    // The level is written to the data folder first and then opened from there, so it goes through
    // the same reading and rule check as other files and has a place to be saved to.
    const std::filesystem::path file = SaveTarget(AuthoringSession::dataDir, "shared_level", {});
    if (!WriteWhole(file, *text, &why)) {
        Say("Not imported: " + why);
        return;
    }
    OpenFile(file);
    Say("Imported the code as " + file.filename().string());
    if (myLevels) myLevels->Refresh();
    Refresh();
}

// The clamp also guards the lookup below, since the tab picks its group by index. The choice is
// kept in the session, and Start passes it back in here.
void LevelEditor::SetTab(int tab) {
    AuthoringSession::tab = std::clamp(tab, 0, 2);
    const std::vector<engine::GameObject*>* groups[] = {&tabEditor, &tabLevels, &tabMarks};
    for (int t = 0; t < 3; ++t)
        for (engine::GameObject* go : *groups[t]) go->SetActive(t == AuthoringSession::tab);
    const engine::Ref<JustButton>* buttons[] = {&btnTabEditor, &btnTabLevels, &btnTabMarks};
    for (int t = 0; t < 3; ++t) Tint(*buttons[t], t == AuthoringSession::tab ? colorChosen : colorIdle);
    if (AuthoringSession::tab == 1 && myLevels) myLevels->Refresh();
}

// A row where something begins is cleared; an empty one takes the chosen kind. Removal is tried
// first, so it works with no kind chosen, and a piece has to be removed before another can be set
// in its row. With row 20 first on screen, pressing i = 5 means row 25.
void LevelEditor::PressRow(int i) {
    pendingDiscard_.clear();
    if (dragged_) return;  // the end of a drag of the map, not a press
    const int row = AuthoringSession::firstRow + i;
    const float z0 = RoadMapView::RowZ(row), z1 = RoadMapView::RowZ(row + 1);
    const std::optional<ObstacleKind> chosen = KindOfId(BtnStatus::sttBtn);
    if (design().BeginsIn(z0, z1)) {
        // The chosen kind decides which piece goes when several begin in this row.
        Change([&] { return design().RemoveAt(z0, z1, chosen); });
        return;
    }
    if (!chosen) {
        Say("Choose a kind in the palette, then press the road where it goes");
        return;
    }
    Change([&] { return design().Place(*chosen, static_cast<int>(z0)); });
}

// A design change ends here, refused or not, and withdraws a pending discard: the user has gone on
// working, so the next attempt has to warn again.
void LevelEditor::Apply(const Edit& e) {
    pendingDiscard_.clear();
    Say(e.ok ? e.message : "Refused: " + e.message);
    Refresh();
}

// Returns true when the level may be dropped: it matches the saved text, or this same action was
// already warned about and nothing has cleared that since. A different action gets its own
// warning.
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
    // Holds for a missing file; when the text is there but does not read, FromText supplies its
    // own message.
    std::string error = name + " is missing";
    const auto d = text ? LevelDesign::FromText(name, *text, FootprintsFromTuning(), &error) : std::nullopt;
    if (!d) {
        Say("Not opened: " + error);
        return;
    }
    AuthoringSession::design = *d;
    AuthoringSession::title = name + " (shipped)";
    AuthoringSession::stem = name;
    // With both paths empty, the first save has to ask SaveTarget for a place instead of reusing
    // the last level's file.
    AuthoringSession::loadedFrom.clear();
    AuthoringSession::savedTo.clear();
    AuthoringSession::savedText = d->FileText();
    AuthoringSession::firstRow = 0;
    Opened();
    Say("Opened " + name + "; its saves go to the data folder, the shipped file stays as it is");
    Refresh();
}

// Does not ask about unsaved work; that is left to the caller.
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
    // The design's own text and not the file's: a file laid out differently would otherwise show
    // as changed as soon as it was opened.
    AuthoringSession::savedText = d->FileText();
    AuthoringSession::firstRow = 0;
    Opened();
    // A level that breaks rules is opened all the same so it can be mended here; the message gives
    // the count and the first one.
    const std::vector<std::string> faults = d->Faults();
    if (faults.empty()) Say("Opened " + file.string());
    else Say("Opened " + file.filename().string() + "; it breaks " + std::to_string(faults.size()) + " rule(s): " + faults.front());
}

void LevelEditor::NewLevel() {
    if (!Discarding("NEW LEVEL")) return;
    // Emptying the optional makes the design() call below build a fresh level together with its
    // title, stem and savedText.
    AuthoringSession::design.reset();
    design();
    AuthoringSession::loadedFrom.clear();
    AuthoringSession::savedTo.clear();
    AuthoringSession::firstRow = 0;
    Opened();
    Say("A new level: choose a kind in the palette, then press the road to place it there");
    Refresh();
}

// Two ways to a target. A changed name goes straight to that file in the editor's folder, with a
// question if it would cover another level. An unchanged name goes back to where this level was
// last saved, or to SaveTarget's choice the first time.
void LevelEditor::Save() {
    pendingDiscard_.clear();
    if (AuthoringSession::dataDir.empty()) {
        Say("Not saved: there is no data folder");
        return;
    }
    // The name field names the file; a level not yet saved under its own name takes a free one.
    const std::string typed = nameField ? nameField->value : std::string();
    const std::string stem = typed.empty() ? AuthoringSession::stem : SafeStem(typed);
    std::filesystem::path target;
    std::error_code ec;
    if (stem != AuthoringSession::stem) {
        target = EditorLevelsDir(AuthoringSession::dataDir) / (stem + ".json");
        // Saving over the file this level was loaded from or last saved to needs no question.
        // equivalent() gives false, with ec set, if the target does not exist.
        const bool own = target == AuthoringSession::savedTo ||
                         (!AuthoringSession::loadedFrom.empty() &&
                          std::filesystem::equivalent(target, AuthoringSession::loadedFrom, ec));
        // The path itself is remembered, so changing the name to another taken one after the
        // warning asks again.
        if (!own && std::filesystem::exists(target, ec) && pendingReplace_ != target.string()) {
            pendingReplace_ = target.string();
            Say("A level named " + target.filename().string() + " is there already: press SAVE LEVEL again to replace it, or change the name");
            return;
        }
    } else {
        target = AuthoringSession::savedTo.empty()
                     ? SaveTarget(AuthoringSession::dataDir, AuthoringSession::stem, AuthoringSession::loadedFrom)
                     : AuthoringSession::savedTo;
    }
    pendingReplace_.clear();
    const std::string text = design().FileText();
    std::string error;
    if (!WriteWhole(target, text, &error)) {
        Say("Not saved: " + error);
        return;
    }
    AuthoringSession::savedTo = target;
    // Taken from the file written, since SaveTarget may have picked another name. With the stem
    // and the field equal, the next save goes to savedTo again.
    AuthoringSession::stem = target.stem().string();
    if (nameField) nameField->SetValue(AuthoringSession::stem);
    if (myLevels) myLevels->Refresh();
    // Set only once the write has succeeded, so a failed save leaves the level marked as unsaved.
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
    // The way back and the level's entries are set before the scene is asked for. The design
    // itself stays in the session, where Start finds it on return.
    BeginEditorPlay(design().playLevel(), buildReturn);
    LevelOverride::Set(design().entries());
    engine::SceneManager::LoadScene(kGamePlayScene);
}

// One button starts and stops: while a check runs, a press drops it. A finished check is replaced
// by a new one.
void LevelEditor::Check() {
    pendingDiscard_.clear();
    if (check_ && !check_->done()) {
        check_.reset();
        SetLabel(btnCheck, "CHECK");
        Say("Check stopped");
        return;
    }
    std::string error;
    // A copy, because the level can be edited while the check runs.
    checkedText_ = design().FileText();
    check_ = CheckRun::Start(checkedText_, design().playLevel(), &error);
    checkShown_ = false;
    if (!check_) {
        Say("The check cannot run: " + error);
        return;
    }
    SetLabel(btnCheck, "STOP CHECK");
    Say(check_->Summary());
}

// The last first row that keeps the map filled, with two rows to spare past the road's end. A road
// 90 rows long on a map of 40 gives 92 - 40 = 52; a road shorter than the map gives 0, so it does
// not scroll.
int LevelEditor::lastRow() const {
    const float end = AuthoringSession::design ? AuthoringSession::design->roadEnd() : 0;
    const int total = static_cast<int>(std::ceil((end - kRoadStart) / RoadMapView::kRowLength)) + 2;
    return std::max(0, total - static_cast<int>(rows.size()));
}

void LevelEditor::Scroll(int by) {
    AuthoringSession::firstRow = std::clamp(AuthoringSession::firstRow + by, 0, lastRow());
    Refresh();
}

// Without the tool there is no message box, and the text is dropped.
void LevelEditor::Say(const std::string& text) {
    if (ToolBuildMap* tool = ToolBuildMap::Instance) tool->Say(Wrap(text, kLineWidth));
}

// Brings the map, buttons and texts in line with the design; call it after a change to the design
// or the view.
void LevelEditor::Refresh() {
    LevelDesign& d = design();
    // Clamped again before drawing, because an edit or an undo may have shortened the road under
    // the view.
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
