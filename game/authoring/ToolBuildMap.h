#pragma once
// The authoring tool: level buttons, the palette, road cells to mark and a save button. Its
// save writes a fixed marker text, "Yes Sir!" and ten times the chosen level, to the file
// PATH; the marked cells are not saved. (The level editor on the same screen writes levels.)
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/authoring/MapFile.h"
#include "game/data/Session.h"

namespace engine {
class Text;
}

namespace gulliver {

class ItemLevel;
class ItemRoad;
class JustButton;

class ToolBuildMap final : public engine::Component {
public:
    static inline ToolBuildMap*& Instance = Session::Current().toolBuildMap;  // the registered tool

    engine::Ref<JustButton> btnSave;
    std::vector<ItemRoad*> itemRoads;  // the road cells
    std::vector<ItemLevel*> listLevel;  // the level buttons, in level order
    MapFile data;                      // created empty at start
    int idLevel = 0;                   // the level being edited
    std::filesystem::path stream;      // the file of the last save that was written
    engine::Ref<engine::Text> txtMessage;  // where the screen says what a press did

    // The data folder followed by "Resources"; empty when there is no data folder.
    static std::filesystem::path PATH();

    void SetInfo(int index);
    // Shows a line in the message box (the tool's and the editor's).
    void Say(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The save's outcome, for the screen and the tests: empty when it wrote the marker.
    std::string lastSaveError;

private:
    void SaveGameData();
};

// The marker text for a level: "Yes Sir!30" for level 3.
std::string MarkerText(int idLevel);

}  // namespace gulliver
