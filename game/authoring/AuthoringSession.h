#pragma once
// What the authoring scene keeps between its loads (a play of the edited level reloads scenes)
// and what the program tells it: the data folder and the file to open first.
#include <filesystem>

namespace gulliver {

struct AuthoringSession {
    static inline std::filesystem::path dataDir;   // the data folder; empty: nothing can be saved
    static inline std::filesystem::path editFile;  // opened by the editor when the scene first loads
};

}  // namespace gulliver
