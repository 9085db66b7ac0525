#pragma once
// A fresh folder of the test's own (engine::TempDir), removed afterwards, and a writer of small files in it.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/TempDir.h"

namespace gvtest {

struct TempFolder {
    engine::TempDir dir{"gv-services"};
    const std::filesystem::path path = dir.path();

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

}  // namespace gvtest
