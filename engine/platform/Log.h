#pragma once
// The game's debug log: lines for the developer, never shown to the player.
#include <spdlog/fmt/fmt.h>
#include <spdlog/common.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Debug, Info, Warn, Error, Off };

    template <class... A>
    static void Debug(spdlog::format_string_t<A...> f, A&&... a) { Emit(Level::Debug, f, std::forward<A>(a)...); }
    template <class... A>
    static void Info(spdlog::format_string_t<A...> f, A&&... a) { Emit(Level::Info, f, std::forward<A>(a)...); }
    template <class... A>
    static void Warn(spdlog::format_string_t<A...> f, A&&... a) { Emit(Level::Warn, f, std::forward<A>(a)...); }
    template <class... A>
    static void Error(spdlog::format_string_t<A...> f, A&&... a) { Emit(Level::Error, f, std::forward<A>(a)...); }

    static void Write(Level level, std::string_view line);

    // Threshold of the stderr sink; starts from $GV_LOG_LEVEL (debug, info, warn, error, off), else info.
    static void SetLevel(Level level);
    static Level level();

    // Also writes info and above to `file`, whatever the stderr threshold: a new file each start
    // (the last ones kept as NAME.1.log ... NAME.<keep>.log), a new one again past maxBytes. Each
    // file begins with the header lines. False, with the reason in *error, when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keep,
                         std::string* error = nullptr);
    static void CloseFile();
    // Lines written at the top of every log file opened from now on (the version, the GL renderer).
    static void AddFileHeader(std::string line);
    static void ClearFileHeader();

    // Records every line written while it lives (all levels); captured lines are not echoed to stderr.
    class Capture {
    public:
        struct Entry {
            Level level;
            std::string text;
        };
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> lines() const;
        std::vector<Entry> entries() const;
        bool Contains(std::string_view text) const;  // some line contains it
        void Clear();

    private:
        friend class Log;
        void Add(Level level, std::string_view line);
        std::vector<Entry> entries_;
    };

private:
    static bool Wanted(Level level);

    template <class... A>
    static void Emit(Level level, spdlog::format_string_t<A...> f, A&&... a) {
        if (Wanted(level)) Write(level, fmt::format(f, std::forward<A>(a)...));
    }
};

}  // namespace engine
