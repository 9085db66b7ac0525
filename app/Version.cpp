/*
 * Joins the program's name to the version macro from gv_version.h, adding the commit only when
 * that macro holds text.
 */
#include "app/Version.h"

#include "gv_version.h"

namespace gulliver {

std::string VersionLine(std::string_view program) {
    std::string line = std::string(program) + " " + GV_VERSION;
    if (const std::string_view commit = GV_COMMIT; !commit.empty()) line += " (commit " + std::string(commit) + ")";
    return line;
}

}  // namespace gulliver
