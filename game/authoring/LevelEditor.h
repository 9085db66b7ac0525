#pragma once
// The level editor, on the authoring screen beside the tool: the level as the builder lays it
// in rows of the map (press a row to place the palette's kind there, or to remove what begins
// there), the kind, the road's length and the key, opening a shipped level, a new level, saving
// to the data folder, playing the level at once and checking it with the simulator. Every
// press says on screen what it did, or why not.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/authoring/LevelDesign.h"
#include "game/data/Session.h"

namespace engine {
class GameObject;
class Text;
}

namespace gulliver {

class CheckRun;
class ItemLevel;
class ItemObstacle;
class JustButton;
class MyLevels;
class RoadMapView;
class EditorReturn;
class TextField;

class LevelEditor final : public engine::Component {
public:
    static inline LevelEditor*& Instance = Session::Current().levelEditor;

    engine::Ref<JustButton> btnOrdinary, btnRace, btnCoins;  // the kind
    engine::Ref<JustButton> btnShorter, btnLonger;           // the road's length, a tile at a time
    engine::Ref<JustButton> btnKey;
    engine::Ref<JustButton> btnLoad;       // opens the shipped level of the tool's level button
    engine::Ref<JustButton> btnNew;
    engine::Ref<JustButton> btnSaveLevel;
    engine::Ref<JustButton> btnPlay;
    engine::Ref<JustButton> btnCheck;
    engine::Ref<JustButton> btnUp, btnDown;  // the map along the road
    engine::Ref<JustButton> btnUndo, btnRedo;
    engine::Ref<JustButton> btnExport, btnImport;  // a share code to the code field (and the clipboard), and back
    engine::Ref<JustButton> btnTabEditor, btnTabLevels, btnTabMarks;
    TextField* nameField = nullptr;  // the name a save takes
    TextField* codeField = nullptr;  // a share code, pasted or exported
    MyLevels* myLevels = nullptr;
    // What each tab shows (the rest of the screen stays): the map, the list, the tool's marks.
    std::vector<engine::GameObject*> tabEditor, tabLevels, tabMarks;
    engine::Ref<engine::Text> txtRoad, txtView, txtFile;
    std::vector<engine::Ref<JustButton>> rows;  // the map's rows, nearest first
    engine::Ref<RoadMapView> map;
    std::function<EditorReturn*()> buildReturn;  // makes the way back from a play; wired by the editor's builder
    std::vector<ItemObstacle*> palette;
    std::vector<ItemLevel*> levels;
    glm::vec4 colorIdle{0.28f, 0.32f, 0.44f, 1};
    glm::vec4 colorChosen{0.55f, 0.62f, 0.85f, 1};

    LevelEditor();
    ~LevelEditor() override;

    LevelDesign& design();  // the session's, made at the first start

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The last check, while it runs or once it is done; null before the first.
    CheckRun* check() const { return check_.get(); }

private:
    void PressRow(int i);
    void Apply(const Edit& e);
    void Open(int level);
    void NewLevel();
    void OpenFile(const std::filesystem::path& file);
    void Save();
    void Play();
    void Check();
    void Scroll(int by);
    // An edit made by f, kept for undo when it changed the level.
    void Change(const std::function<Edit()>& f);
    void Undo();
    void Redo();
    void Export();
    void Import();
    void SetTab(int tab);
    void Keys();
    void Drag();
    void Opened();  // a level opened or begun: its history goes
    bool Discarding(const std::string& action);  // unsaved work: the first press only warns
    void Say(const std::string& text);
    void Refresh();
    int lastRow() const;

    std::string pendingDiscard_;
    std::string pendingReplace_;  // a save over another level waits for a second press
    std::string checkedText_;     // the level the last check ran on
    bool dragging_ = false, dragged_ = false;
    float dragFrom_ = 0;
    int dragStartRow_ = 0;
    std::unique_ptr<CheckRun> check_;
    bool checkShown_ = false;
};

// A long line broken at spaces into lines of at most `width` characters.
std::string Wrap(const std::string& text, size_t width);

}  // namespace gulliver
