#pragma once
// Reading the program's own files (saved games, settings, the archive,
// demos), which lie at paths a person can change: in place of a file there
// may be a folder, a device that never ends or a pipe that nobody writes.
// Only a regular file is opened, nothing opened is ever waited on, and no
// more is read than the caller's format can hold.

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

enum class RegularFileState {
    kFine,
    kMissing,    // nothing at the path, or a folder on the way is missing
    kNotAFile,   // a folder, device, socket or pipe: refused, never opened
    kTooLarge,   // a regular file larger than the caller's limit
    kUnreadable, // there, but it cannot be opened or read (errno says why)
};

// Opens the disk path (UTF-8) for reading when it is a regular file (a link
// is followed): the descriptor, or -1 with the state saying why. What is not
// a regular file is not opened at all, and a file swapped for something
// else meanwhile is found out before it is read.
int OpenRegularFile(const std::string& diskPath, RegularFileState& state);

// What reading the disk path would find, without reading it: kFine for a
// regular file of at most `maxBytes`.
RegularFileState CheckRegularFile(const std::string& diskPath, std::uint64_t maxBytes);

// Reads the regular file at the disk path to its end, but never more than
// `maxBytes`: a longer file gives kTooLarge with its first `maxBytes` bytes
// in `bytes`, for a reader that keeps what it can. Any other state leaves
// `bytes` empty.
RegularFileState ReadRegularFile(const std::string& diskPath, std::uint64_t maxBytes, std::string& bytes);

// The same opening as a binary stdio stream; null with the state otherwise.
std::FILE* OpenRegularFileStream(const std::string& diskPath, RegularFileState& state);

} // namespace platform
