/*
 * Reads whole files into memory in two ways: ReadFile through a stream, with no limit on size, and
 * ReadBoundedFile through a raw descriptor, with one. The bounded reader opens first and then asks
 * the open descriptor what it is, so the checks and the bytes concern the same file even if the
 * path is replaced meanwhile. Its refusals record a fault and a detail, from which Reason() builds
 * its message later.
 */
#include "engine/platform/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;  // a folder would read as ""
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::ostringstream text;
    // Copying an empty stream sets failbit on `text`, not an error: only a bad read of `in` counts.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::string BoundedFile::Reason() const {
    switch (fault) {
        case Fault::None: return {};
        case Fault::CannotOpen: return "cannot be opened (" + detail + ")";
        case Fault::Folder: return "is a folder, not a file";
        case Fault::NotRegular: return "is not a regular file";
        case Fault::TooBig: return "is " + std::to_string(size) + " bytes; at most " + detail + " are allowed";
        case Fault::CannotRead: return "cannot be read (" + detail + ")";
    }
    return {};
}

BoundedFile ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes, bool checkOnly) {
    BoundedFile r;
    // Drops the text with the fault, so a refused file never hands out bytes.
    const auto fail = [&r](BoundedFile::Fault f, std::string detail = {}) {
        r.fault = f;
        r.detail = std::move(detail);
        r.text.reset();
        return r;
    };
    // Without O_NONBLOCK a FIFO's open waits for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(BoundedFile::Fault::CannotOpen, std::strerror(errno));
    // Closes the descriptor on every return below, refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(BoundedFile::Fault::CannotRead, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail(BoundedFile::Fault::Folder);
    if (!S_ISREG(st.st_mode)) return fail(BoundedFile::Fault::NotRegular);
    const auto tooBig = [&](std::uintmax_t size) {
        r.size = size;
        return fail(BoundedFile::Fault::TooBig, std::to_string(maxBytes));
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooBig(static_cast<std::uintmax_t>(st.st_size));
    if (checkOnly) {
        r.text = std::string();
        return r;
    }
    // One byte more than allowed, so growth after fstat shows: with maxBytes 4 the buffer holds 5,
    // and a fifth byte means too big. The loop stops there however long the file has become.
    std::string text(maxBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        // A read may give fewer bytes than asked; the next one goes on at `got`.
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(BoundedFile::Fault::CannotRead, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return tooBig(got);  // it grew since fstat
    text.resize(got);
    r.text = std::move(text);
    return r;
}

}  // namespace engine
