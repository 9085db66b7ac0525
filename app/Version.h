#pragma once
// The line --version prints.
#include <string>
#include <string_view>

namespace gulliver {

// "gulliver 0.1.0 (commit abcdef1)": the program's name, the project's version and the commit
// it was built from; without the commit when it was not built from a git checkout.
std::string VersionLine(std::string_view program);

}  // namespace gulliver
