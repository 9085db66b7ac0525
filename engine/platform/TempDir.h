#pragma once
// A fresh folder under the system's temporary folder ($TMPDIR, else /tmp), removed with its
// contents when the owner goes: scratch space for the simulator's record and for the tests.
#include <filesystem>
#include <string_view>

namespace engine {

class TempDir {
public:
    // Makes <tmp>/<prefix>-XXXXXX; throws std::runtime_error naming the reason when it cannot.
    explicit TempDir(std::string_view prefix = "gulliver");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
