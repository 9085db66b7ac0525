#pragma once
// The preference calls the game code makes, answered by the store bound at start-up.
#include "engine/platform/PrefsStore.h"

namespace engine {

class Prefs {
public:
    static void Bind(PrefsStore* store);  // not owned; nullptr binds a memory-only store
    static PrefsStore& Current();

    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static std::optional<PrefsStore::Value> Get(std::string_view key) { return Current().Get(key); }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static void Set(std::string_view key, PrefsStore::Value value) { Current().Set(key, std::move(value)); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void Commit() { Current().Commit(); }
    static bool Flush() { return Current().Flush(); }
};

}  // namespace engine
