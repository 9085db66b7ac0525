// The source tree keeps its layers: the engine includes nothing of the game or the programs,
// each engine folder includes only the engine folders below it, each game folder only its own
// layer and the game's layers below it, and the game never includes app/ (the programs, on top).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Which engine folders each engine folder may include (besides itself). A new folder goes here
// with its arrows, or this test fails.
const std::map<std::string, std::set<std::string>>& LayerMap() {
    // Every engine folder of the map except host. As host stands in no other folder's set either,
    // nothing in the engine outside host may include it.
    static const std::set<std::string> all = {"sched", "core",  "platform", "physics", "anim",
                                              "camera", "ui",   "audio",    "render"};
    static const std::map<std::string, std::set<std::string>> map = {
        {"sched", {}},
        {"core", {"sched"}},
        {"platform", {}},
        {"physics", {"core", "sched"}},
        {"anim", {"core", "sched"}},
        {"camera", {"core", "sched"}},
        {"ui", {"core", "sched", "platform"}},  // the fonts and the work beside the frames
        {"audio", {"core", "sched", "platform"}},
        {"render", {"core", "sched", "camera", "ui", "platform"}},
        {"host", all},
    };
    return map;
}

// The game's layers, lowest first (docs/architecture.md draws them). A game folder may include
// the folders of its own layer and of the layers below; a file belongs to the longest folder
// listed here that holds it (game/services/local is game/services). A new folder goes here, or
// this test fails.
const std::vector<std::vector<std::string>>& GameLayers() {
    // The position in this list is the layer number that GameUnit returns and Check compares, so
    // the order of the rows is the rule itself. Folders in one row may include each other.
    static const std::vector<std::vector<std::string>> layers = {
        {"util"},
        {"data"},
        {"levels", "services"},
        {"characters", "play"},
        {"art", "audio"},
        {"widgets"},
        {"kit"},
        {"screens", "shop", "treasure", "authoring", "ghost", "daily"},
        {"scenes/characters"},
        {"scenes/templates"},
        {"scenes/gameplay", "scenes/authoring"},
        {"scenes"},
    };
    return layers;
}

// The game folder a tree-relative path under game/ belongs to and its layer, or {"", -1}.
std::pair<std::string, int> GameUnit(const fs::path& rel) {
    // Only the folder counts, not the file name. The generic form has forward slashes on every
    // platform, as the names in the list do.
    const std::string dir = rel.parent_path().generic_string();
    std::pair<std::string, int> best{"", -1};
    for (size_t i = 0; i < GameLayers().size(); ++i)
        for (const std::string& f : GameLayers()[i]) {
            const std::string full = "game/" + f;
            // The slash after the folder keeps game/play from also claiming a folder whose name
            // merely starts the same way, such as game/playground.
            const bool holds = dir == full || dir.rfind(full + "/", 0) == 0;
            if (holds && full.size() > best.first.size()) best = {full, static_cast<int>(i)};
        }
    return best;
}

std::string Joined(const std::vector<std::string>& folders) {
    std::string out;
    for (const std::string& f : folders) out += (out.empty() ? "game/" : ", game/") + f;
    return out;
}

// Words the rule for a fault message. The layer must be a valid index, which Check makes sure of
// before it calls. The folders below are gathered lowest first, and the tests compare the text
// exactly, so reordering GameLayers changes the expected messages too. Layer 0 has nothing below
// it and leaves out the second half.
std::string GameRule(const std::string& unit, int layer) {
    std::vector<std::string> below;
    for (int i = 0; i < layer; ++i)
        for (const std::string& f : GameLayers()[static_cast<size_t>(i)]) below.push_back(f);
    std::string out = unit + " may include only its own layer (" + Joined(GameLayers()[static_cast<size_t>(layer)]) + ")";
    if (!below.empty()) out += " and the layers below it (" + Joined(below) + ")";
    return out;
}

// Words the rule of an engine folder. The set is sorted, so the folders are named alphabetically
// however the map lists them: engine/camera gives "engine/core, engine/sched". A folder that is
// not in the map makes at() throw.
std::string Rule(const std::string& folder) {
    const std::set<std::string>& below = LayerMap().at(folder);
    if (below.empty()) return "engine/" + folder + " may include no other engine folder";
    std::string out;
    for (const std::string& f : below) out += (out.empty() ? "engine/" : ", engine/") + f;
    return "engine/" + folder + " may include only " + out;
}

// Decides which files are scanned at all. The match is exact and case-sensitive, so an include in
// a file with another extension is not looked at.
bool IsSource(const fs::path& p) {
    static const std::set<std::string> exts = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    return exts.count(p.extension().string()) > 0;
}

// "engine/core/Ref.h" -> {"engine", "core"}; a path inside the tree, relative to its root.
std::vector<std::string> Parts(const fs::path& rel) {
    std::vector<std::string> out;
    for (const auto& part : rel) out.push_back(part.string());
    return out;
}

// The tree-relative path an include names: rooted at the tree ("engine/...") or relative to the
// including file; empty for a library header.
fs::path Resolve(const fs::path& root, const fs::path& fileRel, const std::string& target) {
    const fs::path t(target);
    // An empty path has no first part to read, hence the test before begin() is dereferenced.
    const std::string first = t.begin() != t.end() ? t.begin()->string() : "";
    // A rooted path is taken as it is written, whether or not the file exists; the small trees
    // below rely on this, as most of their targets are not created. Normalizing folds "..", so
    // engine/ui/../render/R.h counts as engine/render.
    if (first == "engine" || first == "game" || first == "app") return t.lexically_normal();
    // For "../render/R.h" in engine/physics/F.cpp this gives engine/render/R.h.
    const fs::path beside = (fileRel.parent_path() / t).lexically_normal();
    std::error_code ec;
    // Existence is what tells a relative include from a library header: <vector> also gets a path
    // beside the file, but no such file is there. A path that still starts with ".." has left the
    // tree and is not followed. The error code keeps exists from throwing.
    if (!beside.empty() && *beside.begin() != ".." && fs::exists(root / beside, ec)) return beside;
    return {};
}

// What is wrong with one include of a file, or "" when nothing is.
std::string Check(const std::vector<std::string>& from, const fs::path& to) {
    const std::vector<std::string> dest = Parts(to);
    // Resolve gave an empty path, so this is a library header.
    if (dest.empty()) return "";
    if (from[0] == "engine" && (dest[0] == "game" || dest[0] == "app")) return "engine/ never includes game/ or app/";
    if (from[0] == "game" && dest[0] == "app") return "game/ never includes app/";
    if (from[0] == "game" && dest[0] == "game") {
        // GameUnit wants the whole path with the file name, so the parts are put together again.
        fs::path fromPath;
        for (const std::string& part : from) fromPath /= part;
        const auto [mine, myLayer] = GameUnit(fromPath);
        const auto [theirs, theirLayer] = GameUnit(to);
        // The same or a lower layer is allowed. A target in no layer passes here, because
        // CheckTree reports the source files of such a folder on their own.
        if (myLayer < 0 || theirLayer < 0 || theirLayer <= myLayer) return "";
        return GameRule(mine, myLayer);
    }
    // What is left to check is engine to engine. Files of app/ may include anything, and game/ may
    // include any engine folder. Fewer than three parts means a file directly in engine/, which
    // has no folder to look up.
    if (from[0] != "engine" || dest[0] != "engine" || dest.size() < 3) return "";
    const std::string& mine = from[1];
    const std::string& theirs = dest[1];
    // The map must hold mine, or at() throws; CheckTree skips files of unlisted folders before it
    // gets here.
    if (theirs == mine || LayerMap().at(mine).count(theirs)) return "";
    return Rule(mine);
}

// The target of an #include line ("engine/core/Ref.h" of #include "engine/core/Ref.h"), or "".
std::string Included(const std::string& line) {
    // Reads the line by hand: blanks may stand before and after the #, as in "  #  include". A
    // commented-out include starts with a slash and so gives "".
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    // An include through a macro has neither quote nor bracket here and is passed over.
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return "";
    const size_t end = line.find(line[i] == '"' ? '"' : '>', i + 1);
    // The text between the delimiters. In #include "a.h" the quotes are at 9 and 13, so this takes
    // 3 characters from 10. Without a closing delimiter there is no target.
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

// Every broken rule under root's engine/, game/ and app/, one line each, naming file and line.
std::vector<std::string> CheckTree(const fs::path& root) {
    std::vector<std::string> faults;
    for (const char* top : {"engine", "game", "app"}) {
        std::error_code ec;
        // A top folder that does not exist is skipped without a fault, since the small trees below
        // have only some of the three.
        if (!fs::is_directory(root / top, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(fs::relative(entry.path(), root));
        // Directory iteration has no set order; sorting makes the faults come out the same on
        // every run.
        std::sort(files.begin(), files.end());
        for (const fs::path& rel : files) {
            const std::vector<std::string> from = Parts(rel);
            // Fewer than three parts is a file directly in engine/. Such a file, or one in an
            // unlisted folder, gets this one fault and its includes are not read: Check would look
            // its folder up in the map and throw.
            if (from[0] == "engine" && (from.size() < 3 || !LayerMap().count(from[1]))) {
                faults.push_back(rel.string() + ": engine/" + (from.size() < 3 ? std::string() : from[1]) +
                                 " is not in the layer map of tests/layout/IncludeLayersTest.cpp: add it with the "
                                 "engine folders it may include");
                continue;
            }
            // The same for game/: without a layer there is nothing to compare the includes with,
            // so the file gets one fault and is left.
            if (from[0] == "game" && GameUnit(rel).second < 0) {
                faults.push_back(rel.string() + ": " + rel.parent_path().generic_string() +
                                 " is in no layer of tests/layout/IncludeLayersTest.cpp: add it to the layer whose "
                                 "folders it may include, or above");
                continue;
            }
            std::ifstream in(root / rel);
            std::string line;
            // The count starts at 1 and takes in blank and skipped lines, so it matches what an
            // editor shows.
            for (int n = 1; std::getline(in, line); ++n) {
                const std::string target = Included(line);
                if (target.empty()) continue;
                const std::string why = Check(from, Resolve(root, rel, target));
                // Names the target as the file spells it, "../render/R.h" and not the resolved
                // path, so that it can be found by searching.
                if (!why.empty()) faults.push_back(rel.string() + ":" + std::to_string(n) + ": includes " + target + ", but " + why);
            }
        }
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + "\n";
    return out;
}

TEST(IncludeLayers, TheSourceTreeKeepsItsLayers) {
    // Must come first: CheckTree finds no faults in a tree that is not there, so a wrong
    // GV_SOURCE_DIR would otherwise pass.
    ASSERT_TRUE(fs::is_directory(fs::path(GV_SOURCE_DIR) / "engine")) << GV_SOURCE_DIR;
    const std::vector<std::string> faults = CheckTree(GV_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The checker on a small tree of its own: each fault is found and named, the allowed cases pass.
TEST(IncludeLayers, EachBrokenRuleIsNamedWithFileAndLine) {
    const struct {
        const char* file;
        const char* text;
        std::string fault;  // empty: allowed
    } cases[] = {
        {"engine/core/A.h", "#include \"game/play/X.h\"\n", "engine/core/A.h:1: includes game/play/X.h, but engine/ never includes game/ or app/"},
        {"engine/ui/B.cpp", "#include <vector>\n\n  #  include \"app/sim/Sim.h\"\n", "engine/ui/B.cpp:3: includes app/sim/Sim.h, but engine/ never includes game/ or app/"},
        {"engine/platform/C.cpp", "#include \"engine/platform/C.h\"\n#include \"engine/core/Ref.h\"\n",
         "engine/platform/C.cpp:2: includes engine/core/Ref.h, but engine/platform may include no other engine folder"},
        {"engine/sched/D.h", "#include \"engine/core/Ref.h\"\n", "engine/sched/D.h:1: includes engine/core/Ref.h, but engine/sched may include no other engine folder"},
        {"engine/camera/E.h", "#include <engine/render/Mesh.h>\n", "engine/camera/E.h:1: includes engine/render/Mesh.h, but engine/camera may include only engine/core, engine/sched"},
        {"engine/physics/F.cpp", "#include \"../render/R.h\"\n", "engine/physics/F.cpp:1: includes ../render/R.h, but engine/physics may include only engine/core, engine/sched"},
        {"engine/newfolder/G.h", "#include <vector>\n", "engine/newfolder/G.h: engine/newfolder is not in the layer map of tests/layout/IncludeLayersTest.cpp: add it with the engine folders it may include"},
        {"game/play/H.cpp", "#include \"app/gulliver_play.h\"\n", "game/play/H.cpp:1: includes app/gulliver_play.h, but game/ never includes app/"},
        {"engine/render/I.cpp", "#include \"engine/ui/Canvas.h\"\n#include \"engine/camera/Cam.h\"\n#include \"engine/platform/Window.h\"\n#include \"R.h\"\n", ""},
        {"engine/host/J.cpp", "#include \"engine/render/R.h\"\n#include \"engine/physics/P.h\"\n#include \"engine/audio/Mixer.h\"\n", ""},
        {"engine/audio/K.cpp", "#include \"engine/platform/Log.h\"\n// #include \"game/play/X.h\"\n", ""},
        {"game/play/L.cpp", "#include \"engine/render/R.h\"\n#include \"game/data/D.h\"\n", ""},
        {"app/M.cpp", "#include \"game/play/X.h\"\n#include \"engine/host/Host.h\"\n", ""},
        {"game/data/N.cpp", "#include \"game/util/U.h\"\n#include \"game/play/GameManager.h\"\n",
         "game/data/N.cpp:2: includes game/play/GameManager.h, but game/data may include only its own layer (game/data) "
         "and the layers below it (game/util)"},
        {"game/services/local/O.h", "#include \"game/screens/Ads.h\"\n",
         "game/services/local/O.h:1: includes game/screens/Ads.h, but game/services may include only its own layer "
         "(game/levels, game/services) and the layers below it (game/util, game/data)"},
        {"game/characters/P.cpp", "\n#include \"../widgets/W.h\"\n",
         "game/characters/P.cpp:2: includes ../widgets/W.h, but game/characters may include only its own layer "
         "(game/characters, game/play) and the layers below it (game/util, game/data, game/levels, game/services)"},
        {"game/scenes/templates/Q.cpp", "#include \"game/scenes/gameplay/HudBuilder.h\"\n",
         "game/scenes/templates/Q.cpp:1: includes game/scenes/gameplay/HudBuilder.h, but game/scenes/templates may "
         "include only its own layer (game/scenes/templates) and the layers below it (game/util, game/data, "
         "game/levels, game/services, game/characters, game/play, game/art, game/audio, game/widgets, game/kit, "
         "game/screens, game/shop, game/treasure, game/authoring, game/ghost, game/daily, game/scenes/characters)"},
        {"game/util/R.h", "#include \"game/data/Config.h\"\n",
         "game/util/R.h:1: includes game/data/Config.h, but game/util may include only its own layer (game/util)"},
        {"game/newfolder/S.h", "#include <vector>\n",
         "game/newfolder/S.h: game/newfolder is in no layer of tests/layout/IncludeLayersTest.cpp: add it to the layer "
         "whose folders it may include, or above"},
        {"game/T.h", "#include \"game/util/U.h\"\n",
         "game/T.h: game is in no layer of tests/layout/IncludeLayersTest.cpp: add it to the layer whose folders it "
         "may include, or above"},
        {"game/play/V.cpp", "#include \"game/characters/PlayerController.h\"\n#include \"game/services/Services.h\"\n",
         ""},
        {"game/scenes/W.cpp", "#include \"game/scenes/gameplay/HudBuilder.h\"\n#include \"game/screens/Ads.h\"\n", ""},
        {"game/shop/X.cpp", "#include \"game/treasure/TreasureHunt.h\"\n#include \"game/kit/PanelLayout.h\"\n", ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no file of an earlier case adds its faults.
        engine::TempDir root("gv-layout");
        fs::create_directories((root / c.file).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // CheckTree reads it.
        std::ofstream(root / c.file) << c.text;
        // The relative includes of the cases ("../render/R.h", "R.h" and "../widgets/W.h") resolve
        // only to files that exist, so their two targets are made in every tree. Both are empty
        // and in listed folders, and so add no fault.
        fs::create_directories(root / "engine/render");
        std::ofstream(root / "engine/render/R.h") << "";
        fs::create_directories(root / "game/widgets");
        std::ofstream(root / "game/widgets/W.h") << "";
        const std::vector<std::string> faults = CheckTree(root.path());
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << c.file << ":\n" << Lines(faults);
        } else {
            EXPECT_EQ(faults, std::vector<std::string>{c.fault}) << c.file;
        }
    }
}

}  // namespace
