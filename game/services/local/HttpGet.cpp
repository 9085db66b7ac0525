#include "game/services/local/HttpGet.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace gulliver {
namespace {

struct Module {
    HttpGetEntry get = nullptr;
    std::string error;
};

// Beside the program as installed or built (<exe>/../<libdir>/gulliver), then the installed
// folder. Never a build tree's folder compiled in: an installed game must not load code from
// wherever it happened to be built.
std::vector<std::filesystem::path> Places() {
    std::vector<std::filesystem::path> places;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back(exe.parent_path().parent_path() / GV_HTTP_MODULE_SUBDIR / GV_HTTP_MODULE_NAME);
    places.push_back(std::filesystem::path(GV_HTTP_MODULE_INSTALLED_DIR) / GV_HTTP_MODULE_NAME);
    return places;
}

Module Load() {
    Module m;
    std::string looked;
    for (const std::filesystem::path& p : Places()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) {
            looked += (looked.empty() ? "" : ", ") + p.string();
            continue;
        }
        // Kept loaded for the life of the process: a fetch thread may still be inside it at exit.
        void* handle = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            m.error = "cannot load " + p.string() + ": " + dlerror();
            return m;
        }
        m.get = reinterpret_cast<HttpGetEntry>(dlsym(handle, "gulliver_http_get"));
        if (!m.get) m.error = p.string() + " has no gulliver_http_get";
        return m;
    }
    m.error = std::string("no ") + GV_HTTP_MODULE_NAME + " to fetch with (looked in " + looked + ")";
    return m;
}

}  // namespace

HttpAnswer HttpGet(const std::string& hostPort, const std::string& path, double timeoutSeconds) {
    static std::once_flag once;
    static Module module;
    std::call_once(once, [] { module = Load(); });
    HttpAnswer a;
    if (!module.get) {
        a.error = module.error;
        return a;
    }
    module.get(hostPort.c_str(), path.c_str(), timeoutSeconds, &a,
               [](void* out, int status, const char* body, std::size_t size, const char* error) {
                   auto* answer = static_cast<HttpAnswer*>(out);
                   answer->status = status;
                   if (body) answer->body.assign(body, size);
                   if (error) answer->error = error;
               });
    return a;
}

}  // namespace gulliver
