/*
 * Keeps one registered tool and turns a press on the save button into a marker file. Awake
 * registers the tool or destroys the newcomer, and Start wires the button and numbers the level
 * buttons from 1. SetInfo chooses the level the next save writes, which is 0 until then. In a
 * save, lastSaveError alone decides between the success and the failure message.
 */
#include "game/authoring/ToolBuildMap.h"

#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/ItemLevel.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

std::string MarkerText(int idLevel) { return "Yes Sir!" + std::to_string(idLevel * 10); }

// Empty rather than a bare "Resources", which would point into the working folder.
std::filesystem::path ToolBuildMap::PATH() {
    if (AuthoringSession::dataDir.empty()) return {};
    return AuthoringSession::dataDir / "Resources";
}

void ToolBuildMap::SetInfo(int index) { idLevel = index; }

void ToolBuildMap::Say(const std::string& text) {
    if (txtMessage) txtMessage->text = text;
}

void ToolBuildMap::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void ToolBuildMap::Start() {
    if (btnSave) btnSave->onClick.AddListener([this] { SaveGameData(); });
    for (size_t i = 0; i < listLevel.size(); ++i) listLevel[i]->SetInfoLevel(static_cast<int>(i) + 1);
    data = MapFile{};
}

void ToolBuildMap::OnDestroy() {
    // A second tool destroyed by Awake must not clear the first one's registration.
    if (Instance == this) Instance = nullptr;
}

// The marker goes where the tool puts it; when that name is taken by a folder (the level
// reader's Resources folder is one) or the folder cannot be written, nothing is written and
// the screen says why.
void ToolBuildMap::SaveGameData() {
    const std::filesystem::path path = PATH();
    // An earlier failure must not decide this save's message.
    lastSaveError.clear();
    std::error_code ec;
    if (path.empty()) {
        lastSaveError = "there is no data folder";
    } else if (std::filesystem::is_directory(path, ec)) {
        lastSaveError = path.string() + " is a folder";
    } else {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string text = MarkerText(idLevel);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the test, since a write held in the buffer may fail only when it is
        // flushed.
        out.close();
        if (!out) lastSaveError = path.string() + " cannot be written";
    }
    if (lastSaveError.empty()) {
        stream = path;
        Say("Mark saved: " + MarkerText(idLevel) + " in " + path.string());
    } else {
        engine::Log::Warn("Authoring tool: the mark is not saved: {}", lastSaveError);
        Say("Mark not saved: " + lastSaveError);
    }
}

}  // namespace gulliver
