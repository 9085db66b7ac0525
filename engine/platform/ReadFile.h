#pragma once
// A whole file's bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// nullopt when it is not a regular file, cannot be opened or a read fails; an empty file gives "".
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// A file given from outside (a command line, a setting): it must be a regular file of at most
// maxBytes. A FIFO would block its reader and a device never end, so the file is opened without
// blocking and checked on the open descriptor before a byte is read.
struct BoundedFile {
    enum class Fault { None, CannotOpen, Folder, NotRegular, TooBig, CannotRead };
    std::optional<std::string> text;  // set when fault is None
    Fault fault = Fault::None;
    std::uintmax_t size = 0;  // TooBig: the size seen
    std::string detail;       // CannotOpen, CannotRead: the system's reason
    // The path is not a regular file of the size allowed (rather than one that could not be read).
    bool wrongKind() const { return fault == Fault::Folder || fault == Fault::NotRegular || fault == Fault::TooBig; }
    // "is not a regular file", "is 70000 bytes; at most 65536 are allowed", "cannot be opened (...)".
    std::string Reason() const;
};
// checkOnly: stops after the checks, reading nothing (text stays empty).
BoundedFile ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes, bool checkOnly = false);

}  // namespace engine
