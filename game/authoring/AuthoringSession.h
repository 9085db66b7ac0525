#pragma once
// What the authoring scene keeps between its loads (a play of the edited level goes through the
// play scene and back) and what the program tells it: the data folder and the file to open.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/authoring/LevelDesign.h"

namespace gulliver {

struct AuthoringSession {
    static inline std::filesystem::path dataDir;     // the data folder (every run's); empty: nothing can be saved
    static inline std::filesystem::path editFile;    // opened by the editor when the scene first loads
    static inline std::filesystem::path simProgram;  // runs the checks; empty: gulliver-sim beside this program

    // The level being edited and where it came from.
    static inline std::optional<LevelDesign> design;
    static inline std::string title;                 // "Level_7 (shipped)", "my_level.json", "new level"
    static inline std::string stem;                  // the name its saves take: "Level_7", "my_level"
    static inline std::filesystem::path loadedFrom;  // the file it was read from, if any
    static inline std::filesystem::path savedTo;     // where its saves go, once saved
    static inline std::string savedText;             // its text when last saved or opened
    static inline int firstRow = 0;                  // the map's nearest row
    // Every edit of the level open, for undo and redo (kept through its plays, dropped with it).
    static inline std::vector<LevelDesign> undo, redo;
    static inline int tab = 0;                       // the screen's tab: 0 editor, 1 my levels, 2 marks

    static void Forget() {
        design.reset();
        title.clear();
        stem.clear();
        loadedFrom.clear();
        savedTo.clear();
        savedText.clear();
        firstRow = 0;
        editFile.clear();
        undo.clear();
        redo.clear();
        tab = 0;
    }
};

}  // namespace gulliver
