/*
 * Makes a uniquely named scratch folder when constructed and tries to delete it when destroyed.
 */
#include "engine/platform/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

TempDir::TempDir(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary folder: " + ec.message());
    std::string tmpl = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a mutable string.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno));
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code remove_all reports instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
