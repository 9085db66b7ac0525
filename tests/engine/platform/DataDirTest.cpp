/*
 * Checks where the data folder is placed and that asking for it creates it. Each test works in a
 * temporary folder and points the environment variables there through a guard that puts the old
 * values back, so the user's own folders are not touched.
 */
#include "engine/platform/DataDir.h"
#include "engine/platform/TempDir.h"
#include "tests/engine/platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets or clears an environment variable for the test's duration.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. An
        // empty optional means the variable was unset, which the destructor restores by unsetting
        // it.
        if (const char* v = std::getenv(name)) old_ = v;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeThenHomeAndCreatesTheFolder) {
    engine::TempDir dir{"gv-platform"};
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    const struct {
        const char* xdg;
        std::filesystem::path expected;
    } cases[] = {
        {xdg.c_str(), dir / "xdg" / "gulliver"},
        {nullptr, dir / "home" / ".local/share/gulliver"},
        {"relative/path", dir / "home" / ".local/share/gulliver"},  // relative values are ignored
    };
    EnvVar h("HOME", home.c_str());
    for (const auto& c : cases) {
        EnvVar x("XDG_DATA_HOME", c.xdg);
        std::string error;
        EXPECT_EQ(engine::DefaultDataDir(&error), c.expected) << error;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(engine::PrefsFile(c.expected), c.expected / "prefs.sqlite");
    }
}

TEST(DataDir, FolderBlockedByAFileIsReported) {
    engine::TempDir dir{"gv-platform"};
    // A plain file sits where the parent folder should be, so gulliver cannot be created beneath
    // it.
    gvtest::WriteFile(dir / "xdg", "not a folder");
    const std::string xdg = (dir / "xdg").string();
    EnvVar x("XDG_DATA_HOME", xdg.c_str());
    std::string error;
    EXPECT_EQ(engine::DefaultDataDir(&error), std::filesystem::path());
    EXPECT_NE(error.find((dir / "xdg" / "gulliver").string()), std::string::npos) << error;
    EXPECT_EQ(gvtest::ReadFile(dir / "xdg"), "not a folder");
}

}  // namespace
