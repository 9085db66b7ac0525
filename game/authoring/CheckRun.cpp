/*
 * Runs the simulator on a temporary copy of a level and turns its printed lines into text for the
 * screen. Start launches it, Poll gathers whole lines into lines_, and done() must have returned
 * true before Summary and Outcome give a result, because only done() sets finished_. Summary words
 * the outcome from lines_, and Outcome shortens Summary's text.
 */
#include "game/authoring/CheckRun.h"

#include <cctype>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/authoring/AuthoringSession.h"

namespace gulliver {

namespace {

bool StartsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

// What follows `from` in s, up to `to`: " at 9.3 s" of "... (a fall at 9.3 s)".
std::string After(const std::string& s, std::string_view from, std::string_view to) {
    const size_t a = s.rfind(from);
    if (a == std::string::npos) return {};
    const size_t b = s.find(to, a + from.size());
    return s.substr(a + from.size(), b == std::string::npos ? std::string::npos : b - a - from.size());
}

}  // namespace

std::unique_ptr<CheckRun> CheckRun::Start(const std::string& levelText, int level, std::string* error) {
    // The CheckRun owns both the folder and the process. Members are destroyed in reverse order,
    // so proc_ goes before the folder that holds its input.
    std::unique_ptr<CheckRun> c(new CheckRun());
    try {
        c->dir_ = std::make_unique<engine::TempDir>("gulliver-check");
    } catch (const std::exception& e) {
        *error = e.what();
        return nullptr;
    }
    const auto file = *c->dir_ / "edited.json";
    std::ofstream(file, std::ios::binary) << levelText;
    const std::filesystem::path sim =
        AuthoringSession::simProgram.empty() ? engine::ProgramDir() / "gulliver-sim" : AuthoringSession::simProgram;
    std::vector<std::string> args = {"--check", file.string(), "--level", std::to_string(level)};
    // The same assets as the game's (--assets), so the check plays what the editor shows.
    if (!engine::Resources::Root().empty()) args.insert(args.end(), {"--assets", engine::Resources::Root().string()});
    c->proc_ = engine::ChildProcess::Start(sim, args, error);
    if (!c->proc_) return nullptr;
    return c;
}

std::vector<std::string> CheckRun::Poll() {
    std::vector<std::string> fresh;
    partial_ += proc_->Read();
    // A read can end in the middle of a line, so the tail waits in partial_: "pa" followed by
    // "ss\nno" yields "pass" and keeps "no".
    for (size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
        fresh.push_back(partial_.substr(0, nl));
        partial_.erase(0, nl + 1);
    }
    for (const std::string& l : fresh) {
        engine::Log::Info("check: {}", l);
        lines_.push_back(l);
    }
    return fresh;
}

bool CheckRun::done() {
    if (finished_) return true;
    // The process is seen to have ended before the last Poll, so nothing it prints can come after
    // that read. What is read here goes to lines_ and is not returned by a later Poll.
    if (proc_->Running()) return false;
    Poll();  // the last lines written before it ended
    // A last line without a newline would otherwise stay in partial_ and be missing from the
    // summary.
    if (!partial_.empty()) lines_.push_back(partial_), partial_.clear();
    finished_ = true;
    return true;
}

std::string CheckRun::Summary() const {
    if (!finished_) return "CHECKING... " + (lines_.empty() ? std::string("starting the simulator") : lines_.back());
    std::string head, win;
    std::vector<std::string> more;
    // The numbers cut off each prefix: "wins with " is 10 characters long, so "wins with 0.500:10
    // in 9.3 s (x)" becomes "Wins with 0.500:10 (9.3 s)". Lines that match no prefix are skipped,
    // though the last line printed is shown when there was no verdict.
    for (const std::string& l : lines_) {
        if (l == "pass") head = "CHECK PASSED";
        else if (StartsWith(l, "fail: ")) head = "CHECK FAILED: " + l.substr(6);
        else if (StartsWith(l, "wins with ")) win = "Wins with " + l.substr(10, l.find(" in ") - 10) + " (" + After(l, " in ", " (") + ")";
        else if (StartsWith(l, "loses with ")) more.push_back("too big on its bridge, the runner falls");
        else if (StartsWith(l, "dragging a little: ")) more.push_back("dragging a little: " + l.substr(19));
        else if (StartsWith(l, "note: ")) more.push_back(l.substr(6));
    }
    if (head.empty()) head = "CHECK COULD NOT RUN: " + (lines_.empty() ? std::string("no output") : lines_.back());
    std::string out = head;
    if (!win.empty()) out += "\n" + win;
    // The first remark opens a new line and the rest join it after "; ", which keeps the whole to
    // three lines at most.
    for (size_t i = 0; i < more.size(); ++i) out += (i ? "; " : "\n") + more[i];
    return out;
}

// Joins the first two lines of Summary and drops the third: "CHECK PASSED" over "Wins with
// 0.500:10 (9.3 s)" becomes "PASSED: wins with 0.500:10 (9.3 s)". Without a win line the second
// line is the remarks.
std::string CheckRun::Outcome() const {
    const std::string s = Summary();
    const size_t nl = s.find('\n');
    std::string head = s.substr(0, nl);
    if (head.starts_with("CHECK ")) head = head.substr(6);
    if (nl == std::string::npos) return head;
    const size_t nl2 = s.find('\n', nl + 1);
    std::string second = s.substr(nl + 1, nl2 == std::string::npos ? std::string::npos : nl2 - nl - 1);
    if (!second.empty()) second[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(second[0])));
    return head + ": " + second;
}

}  // namespace gulliver
