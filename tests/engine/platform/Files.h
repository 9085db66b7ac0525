#pragma once
// Writing and reading back small files in a test's own folder (engine::TempDir).
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ReadFile.h"

namespace gvtest {

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) { return engine::ReadFile(p).value_or(std::string()); }

}  // namespace gvtest
