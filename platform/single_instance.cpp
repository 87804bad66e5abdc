#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

std::string SafeName(std::string_view utf8) {
    std::string out;
    for (char c : utf8)
        out += (c == '/' || c == '\0') ? '_' : c;
    return out;
}

// An abstract-namespace address: no file is left behind by a crash. It is
// named after the user and the lock file as the system knows it, so that
// copies that reach the folder by different paths knock on one door.
sockaddr_un SocketAddress(dev_t device, ino_t inode, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string id =
        "kavo-" + std::to_string(getuid()) + "-" + std::to_string(device) + "-" + std::to_string(inode);
    std::memcpy(address.sun_path + 1, id.data(), std::min(id.size(), sizeof(address.sun_path) - 2));
    length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::min(id.size(), sizeof(address.sun_path) - 2));
    return address;
}

// The locks this process holds, by file, with the process that took them.
// A record lock does not conflict with its own process, and closing any
// descriptor of the file would drop it, so a second taker in the process is
// refused here before it opens the file. A child made by fork() inherits
// the table but not the locks: its entries name the parent and do not count.
std::mutex gHeldMutex;
std::map<std::pair<dev_t, ino_t>, pid_t>& HeldLocks() {
    static std::map<std::pair<dev_t, ino_t>, pid_t> held;
    return held;
}

} // namespace

SingleInstance::~SingleInstance() {
    Release();
}

SingleInstance::Outcome SingleInstance::Acquire(std::string_view folder, std::string_view name) {
    Release();
    mKnown = false;
    mProblem.clear();
    std::string diskFolder = folder.empty() ? std::string(".") : ResolvePath(folder);
    while (diskFolder.size() > 1 && diskFolder.back() == '/')
        diskFolder.pop_back();
    mLockPath = diskFolder + "/" + SafeName(Cp1251ToUtf8(name)) + ".lock";
    // A folder that cannot be made shows when the file is opened, with why.
    std::error_code ec;
    std::filesystem::create_directories(diskFolder, ec);

    const std::lock_guard<std::mutex> guard(gHeldMutex);
    struct stat found {};
    if (stat(mLockPath.c_str(), &found) == 0) {
        const auto held = HeldLocks().find({found.st_dev, found.st_ino});
        if (held != HeldLocks().end() && held->second == getpid()) {
            mDevice = found.st_dev;
            mInode = found.st_ino;
            mKnown = true;
            return Outcome::kRunning;
        }
    }
    // Never waits: a pipe in the file's place is refused below.
    int fd = open(mLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    const int openError = errno;
    const bool writable = fd >= 0;
    // A lock file this user may only read (another user's, in a shared
    // folder) cannot be locked, but a copy that holds it can still be seen.
    if (!writable)
        fd = open(mLockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        mProblem = std::strerror(openError);
        return Outcome::kNotMade;
    }
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
        close(fd);
        mProblem = writable ? "not a regular file" : std::strerror(openError);
        return Outcome::kNotMade;
    }
    mDevice = found.st_dev;
    mInode = found.st_ino;
    mKnown = true;
    // A record lock, not a lock of the open file: a child the process forks
    // (a desktop's message box may run in one) shares the open file but not
    // the lock, so it cannot keep the lock after this process has ended.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (!writable) {
        const bool held = fcntl(fd, F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
        close(fd);
        if (held)
            return Outcome::kRunning;
        mProblem = std::strerror(openError);
        return Outcome::kNotMade;
    }
    if (fcntl(fd, F_SETLK, &whole) != 0) {
        const int lockError = errno;
        close(fd);
        if (lockError == EAGAIN || lockError == EACCES)
            return Outcome::kRunning;
        // Some file systems keep no record locks.
        mProblem = std::strerror(lockError);
        return Outcome::kNotMade;
    }
    mLockFd = fd;
    HeldLocks()[{mDevice, mInode}] = getpid();
    mSocketFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(mDevice, mInode, length);
    if (mSocketFd >= 0 && bind(mSocketFd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(mSocketFd);
        mSocketFd = -1;
    }
    return Outcome::kOwner;
}

bool SingleInstance::NotifyOwner() {
    if (!mKnown)
        return false;
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(mDevice, mInode, length);
    const char knock = 'N';
    const bool sent = sendto(fd, &knock, 1, 0, reinterpret_cast<const sockaddr*>(&address), length) == 1;
    close(fd);
    return sent;
}

bool SingleInstance::PollNotification() {
    if (mSocketFd < 0)
        return false;
    bool knocked = false;
    char buffer[16];
    while (recv(mSocketFd, buffer, sizeof buffer, 0) > 0)
        knocked = true;
    return knocked;
}

void SingleInstance::SetNotifyTarget(WindowHandle window, MessageId message) {
    if (mPollerId)
        RemoveMessagePoller(mPollerId);
    mPollerId = AddMessagePoller([this, window, message] {
        if (PollNotification())
            PostMessage(window, message, 0, 0);
    });
}

void SingleInstance::Release() {
    if (mPollerId)
        RemoveMessagePoller(mPollerId);
    mPollerId = 0;
    if (mSocketFd >= 0)
        close(mSocketFd);
    mSocketFd = -1;
    if (mLockFd >= 0) {
        const std::lock_guard<std::mutex> guard(gHeldMutex);
        close(mLockFd); // closing drops the lock
        HeldLocks().erase({mDevice, mInode});
    }
    mLockFd = -1;
}

} // namespace platform
