#include "platform/damaged_copy.h"

#include <sys/stat.h>

#include <cstdint>

#include "platform/regular_file.h"

namespace platform {
namespace {

constexpr std::string_view kCopySuffix = ".bad";
// Past this many copies of one file something else is wrong; no more are made.
constexpr int kMostCopies = 999;

std::string CopyName(const std::string& path, int number) {
    return number == 1 ? path + std::string(kCopySuffix)
                       : path + "." + std::to_string(number) + std::string(kCopySuffix);
}

// A copy is made in memory: a file larger than this is left as it is, as
// one that cannot be copied for want of room.
constexpr std::uint64_t kMostCopiedBytes = std::uint64_t{256} << 20;

// Only a regular file is copied: a folder, device or pipe in its place is
// never read (a device would not end, a pipe would wait for ever).
bool ReadDiskFile(const std::string& diskPath, std::string& bytes) {
    return ReadRegularFile(diskPath, kMostCopiedBytes, bytes) == RegularFileState::kFine;
}

} // namespace

std::string KeepDamagedCopy(const std::string& diskPath, const DiskFileWriter& write) {
    std::string damaged;
    if (!ReadDiskFile(diskPath, damaged))
        return {};
    for (int number = 1; number <= kMostCopies; ++number) {
        const std::string copy = CopyName(diskPath, number);
        struct stat st {};
        if (lstat(copy.c_str(), &st) != 0)
            return write(copy, damaged) ? copy : std::string();
        std::string earlier;
        if (S_ISREG(st.st_mode) && ReadDiskFile(copy, earlier) && earlier == damaged)
            return copy;
    }
    return {};
}

std::string_view DamagedCopyOriginal(std::string_view name) {
    if (name.size() <= kCopySuffix.size() || name.substr(name.size() - kCopySuffix.size()) != kCopySuffix)
        return {};
    std::string_view original = name.substr(0, name.size() - kCopySuffix.size());
    // "<file>.<n>.bad", n from 2.
    const std::size_t dot = original.rfind('.');
    if (dot != std::string_view::npos && dot > 0 && dot + 1 < original.size() && original[dot + 1] != '0' &&
        original.find_first_not_of("0123456789", dot + 1) == std::string_view::npos && original.substr(dot + 1) != "1")
        original = original.substr(0, dot);
    return original;
}

} // namespace platform
