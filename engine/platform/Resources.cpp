#include "engine/platform/Resources.h"

#include "engine/platform/Log.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root = GV_ASSETS_DIR;
    return root;
}

}  // namespace

bool Resources::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

void Resources::SetRoot(std::filesystem::path root) {
    RootSlot() = root.empty() ? std::filesystem::path(GV_ASSETS_DIR) : std::move(root);
}

const std::filesystem::path& Resources::Root() { return RootSlot(); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Warn("Resource name \"{}\" rejected: names may not contain '/', '\\', \"..\" or NUL", name);
        return std::nullopt;
    }
    const std::string n(name);
    const std::filesystem::path& root = Root();
    for (const std::filesystem::path& p : {root / (n + ".json"), root / (n + ".txt"), root / "levels" / (n + ".json")}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.is_open() || in.bad()) {
            Log::Error("Resource {}: cannot read {}", n, p.string());
            return std::nullopt;
        }
        return text;
    }
    Log::Warn("Resource {} not found under {}", n, root.string());
    return std::nullopt;
}

}  // namespace engine
