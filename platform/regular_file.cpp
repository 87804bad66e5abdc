#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

RegularFileState StateOfError(int error) {
    return error == ENOENT || error == ENOTDIR ? RegularFileState::kMissing : RegularFileState::kUnreadable;
}

} // namespace

int OpenRegularFile(const std::string& diskPath, RegularFileState& state) {
    // Looked at first, so that a device is never opened: opening one may do
    // something (a tape rewinds, a modem line rings).
    struct stat st {};
    if (stat(diskPath.c_str(), &st) != 0) {
        state = StateOfError(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        state = RegularFileState::kNotAFile;
        return -1;
    }
    // Non-blocking: what took the file's place after the look (a pipe) must
    // not hold the open up.
    const int fd = open(diskPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        state = StateOfError(errno);
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        state = RegularFileState::kNotAFile;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    state = RegularFileState::kFine;
    return fd;
}

RegularFileState CheckRegularFile(const std::string& diskPath, std::uint64_t maxBytes) {
    RegularFileState state = RegularFileState::kFine;
    const int fd = OpenRegularFile(diskPath, state);
    if (fd < 0)
        return state;
    struct stat st {};
    if (fstat(fd, &st) != 0)
        state = RegularFileState::kUnreadable;
    else if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        state = RegularFileState::kTooLarge;
    close(fd);
    return state;
}

RegularFileState ReadRegularFile(const std::string& diskPath, std::uint64_t maxBytes, std::string& bytes) {
    bytes.clear();
    RegularFileState state = RegularFileState::kFine;
    const int fd = OpenRegularFile(diskPath, state);
    if (fd < 0)
        return state;
    // Read to the end rather than to the size the file gives: files of the
    // system (under /proc) tell 0 and hold more, and a file may grow.
    char chunk[65536];
    for (;;) {
        const std::uint64_t room = maxBytes - std::min<std::uint64_t>(bytes.size(), maxBytes);
        // One byte past the limit tells a file that is too large.
        const std::size_t wanted = room < sizeof chunk ? static_cast<std::size_t>(room) + 1 : sizeof chunk;
        const ssize_t got = read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            state = RegularFileState::kUnreadable;
            bytes.clear();
            break;
        }
        if (got == 0)
            break;
        if (static_cast<std::uint64_t>(got) > room) {
            bytes.append(chunk, static_cast<std::size_t>(room));
            state = RegularFileState::kTooLarge;
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return state;
}

std::FILE* OpenRegularFileStream(const std::string& diskPath, RegularFileState& state) {
    const int fd = OpenRegularFile(diskPath, state);
    if (fd < 0)
        return nullptr;
    std::FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        state = RegularFileState::kUnreadable;
        close(fd);
    }
    return stream;
}

} // namespace platform
