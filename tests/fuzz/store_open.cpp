// The preference store's open path on any file: it opens (persistent, or in memory with the file
// untouched), never serves a file SQLite's full check finds damaged without saying so, never
// loses the file's bytes (a damaged store's copy holds them exactly), and a store it rebuilt opens
// sound the next time.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path dir;
    return dir;
}

bool SoundToSqlite(const fs::path& p) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // tmpfs where there is one: the store syncs every write, and syncing a disk would be the run.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "gv-fuzz-store-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    Folder() = tmpl;
    engine::Log::SetLevel(engine::Log::Level::Off);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Folder();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    const fs::path file = dir / "prefs.sqlite";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    bool persistent = false;
    {
        std::string message;
        auto s = engine::PrefsStore::Open(file, &message);
        persistent = s->persistent();
        if (persistent && message.empty() && size > 0 && !SoundToSqlite(file)) std::abort();
        // Whatever it read stays readable; a write goes through.
        (void)s->GetString("gamedata");
        (void)s->GetInt("count_day_active");
        s->SetInt("fuzz", 7);
        if (!s->Flush()) std::abort();
        if (s->GetInt("fuzz") != 7) std::abort();
        if (!persistent && Read(file) != bytes) std::abort();  // a store it cannot use is left as it was
    }
    const fs::path copy = engine::PrefsStore::DamagedCopy(file, 1);
    if (fs::exists(copy) && Read(copy) != bytes) std::abort();
    if (persistent) {
        std::string message;
        auto s = engine::PrefsStore::Open(file, &message);
        if (!message.empty() || !s->persistent() || s->GetInt("fuzz") != 7) std::abort();
    }
    return 0;
}
