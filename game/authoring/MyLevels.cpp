/*
 * Shows the saved level files in a window of rows and acts on the one a pressed button belongs to.
 * files_ is a snapshot of the folder taken by Refresh; row r stands for entry first_ + r, and the
 * handlers check that index before using it. After a change on disk the list is read again, and a
 * rename or delete first passes through FollowMove so that the editor does not keep a path that is
 * gone. say has to be set before a button is pressed; onOpen and newName may be empty.
 */
#include "game/authoring/MyLevels.h"

#include <algorithm>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/platform/ReadFile.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/CheckResults.h"
#include "game/authoring/CustomLevel.h"
#include "game/authoring/EditorFiles.h"
#include "game/authoring/LevelEditor.h"
#include "game/levels/LevelFile.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace fs = std::filesystem;

namespace {

// The editor's own paths follow a file that is renamed or deleted.
void FollowMove(const fs::path& from, const fs::path& to) {
    // An empty target, passed on a delete, clears the path; a path that was never set is left
    // alone.
    for (fs::path* p : {&AuthoringSession::loadedFrom, &AuthoringSession::savedTo})
        if (!p->empty() && *p == from) *p = to;
    if (!to.empty() && AuthoringSession::savedTo == to) {
        AuthoringSession::title = to.filename().string();
        AuthoringSession::stem = to.stem().string();
    }
}

// What a row says of a file in the lines beside its buttons: the rest is cut.
std::string Fit(const std::string& said) {
    constexpr size_t kWidth = 36, kLines = 2;
    std::string out = Wrap(said, kWidth);
    size_t at = 0;
    // Looks for the second line break. With breaks at 30 and 64 it finds 30, searches on from 31
    // and cuts at 64; with fewer than two it ends on npos and the text stays whole.
    for (size_t n = 0; n < kLines && at != std::string::npos; ++n) at = out.find('\n', at + (n ? 1 : 0));
    if (at != std::string::npos) out = out.substr(0, at) + "...";
    return out;
}

}  // namespace

void MyLevels::Start() {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto on = [](const engine::Ref<JustButton>& b, auto&& f) {
            if (JustButton* btn = b.get()) btn->onClick.AddListener(std::forward<decltype(f)>(f));
        };
        // The row number is turned into a file index at the press, so the listeners stay right
        // after scrolling.
        on(rows[r].open, [this, r] {
            pendingDelete_.clear();
            if (FileOf(r) < files_.size() && onOpen) onOpen(files_[FileOf(r)]);
        });
        on(rows[r].copy, [this, r] { Duplicate(FileOf(r)); });
        on(rows[r].rename, [this, r] { Rename(FileOf(r)); });
        on(rows[r].remove, [this, r] { Delete(FileOf(r)); });
    }
    Refresh();
}

void MyLevels::Refresh() {
    files_ = CustomLevelFiles(AuthoringSession::dataDir);
    // Ten files in four rows let first_ run from 0 to 6; fewer files than rows hold it at 0. The
    // sizes become int before the subtraction, as an unsigned difference would wrap.
    first_ = std::clamp(first_, 0, std::max(0, static_cast<int>(files_.size()) - static_cast<int>(rows.size())));
    if (txtHeader)
        txtHeader->text = files_.empty() ? "No levels yet: SAVE LEVEL keeps one here"
                                         : std::to_string(files_.size()) + " level(s) in " +
                                               EditorLevelsDir(AuthoringSession::dataDir).string();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t i = FileOf(r);
        if (rows[r].go) rows[r].go->SetActive(i < files_.size());
        if (i >= files_.size() || !rows[r].txt) continue;
        std::string why;
        const auto text = ReadLevelText(files_[i], &why);
        std::string said = why;
        if (text) {
            const std::string outcome = CheckOutcome(AuthoringSession::dataDir, *text);
            std::string fault;
            if (!CheckCustomLevel(files_[i].filename().string(), *text, &fault)) said = "REFUSED: " + fault;
            else said = outcome.empty() ? std::string("not checked yet") : outcome;
        }
        rows[r].txt->text = files_[i].filename().string() + "\n" + Fit(said);
    }
}

// first_ may leave its range here; Refresh brings it back before it is used.
void MyLevels::Scroll(int by) {
    first_ += by;
    Refresh();
}

void MyLevels::Duplicate(std::size_t i) {
    pendingDelete_.clear();
    if (i >= files_.size()) return;
    const fs::path to = SaveTarget(AuthoringSession::dataDir, files_[i].stem().string(), {});
    std::string error;
    const auto text = engine::ReadFile(files_[i]);
    // error stays empty when the read fails, since WriteWhole is then not called; the message
    // tells the two failures apart by that.
    if (!text || !WriteWhole(to, *text, &error)) {
        say("Not duplicated: " + (error.empty() ? files_[i].string() + " cannot be read" : error));
        return;
    }
    say("Duplicated " + files_[i].filename().string() + " as " + to.filename().string());
    Refresh();
}

void MyLevels::Rename(std::size_t i) {
    pendingDelete_.clear();
    if (i >= files_.size()) return;
    const std::string typed = newName ? newName() : std::string();
    if (typed.empty()) {
        say("Type the new name in the NAME field first, then press REN");
        return;
    }
    const fs::path to = files_[i].parent_path() / (SafeStem(typed) + ".json");
    std::error_code ec;
    // Asked before exists, which would take the file itself for another level of that name.
    if (to == files_[i]) {
        say(files_[i].filename().string() + " has that name already");
        return;
    }
    // A rename may replace an existing file without an error, so a taken name is turned down
    // first.
    if (fs::exists(to, ec)) {
        say("Not renamed: a level named " + to.filename().string() + " is there already");
        return;
    }
    fs::rename(files_[i], to, ec);
    if (ec) {
        say("Not renamed: " + ec.message());
        return;
    }
    FollowMove(files_[i], to);
    say("Renamed " + files_[i].filename().string() + " to " + to.filename().string());
    Refresh();
}

void MyLevels::Delete(std::size_t i) {
    if (i >= files_.size()) return;
    // The first press only remembers the path. Unlike a row number, it still means the same file
    // after a scroll; DEL on another file starts over with that one.
    if (pendingDelete_ != files_[i]) {
        pendingDelete_ = files_[i];
        say("Press DEL again to delete " + files_[i].filename().string() + " for good");
        return;
    }
    pendingDelete_.clear();
    std::error_code ec;
    fs::remove(files_[i], ec);
    if (ec) {
        say("Not deleted: " + ec.message());
        return;
    }
    FollowMove(files_[i], {});
    say("Deleted " + files_[i].filename().string());
    Refresh();
}

}  // namespace gulliver
