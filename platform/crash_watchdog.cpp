#include "platform/crash_watchdog.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

// What the pipe carries: a signal number (1 to 64) arms, these do the rest.
constexpr unsigned char kFinished = 0xFE;
constexpr unsigned char kStop = 0xFF;

void WriteByte(int fd, unsigned char byte) {
    while (write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

} // namespace

CrashWatchdog::~CrashWatchdog() {
    Stop();
}

bool CrashWatchdog::Start() {
    if (IsRunning())
        return true;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // The thread takes no signal: they belong to the threads that run the
    // program, and the crash window's process must start with none blocked.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        mReadFd = fds[0];
        mThread = std::thread([this] { Watch(); });
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        mReadFd = -1;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    mOwner = getpid();
    mWriteFd = fds[1];
    return true;
}

void CrashWatchdog::Stop() {
    if (!IsRunning())
        return;
    WriteByte(mWriteFd, kStop);
    mThread.join();
    close(mWriteFd);
    close(mReadFd);
    mWriteFd = -1;
    mReadFd = -1;
}

bool CrashWatchdog::Arm(int signal) {
    mSignal.store(signal);
    if (!IsRunning() || getpid() != mOwner)
        return false;
    WriteByte(mWriteFd, static_cast<unsigned char>(signal));
    return true;
}

void CrashWatchdog::SetWindowText(const char* text, size_t size) {
    const int slot = mNextText.fetch_add(1) & 1;
    mTexts[slot] = {text, size};
    mText.store(&mTexts[slot]);
}

void CrashWatchdog::Finish() {
    const int signal = mSignal.load();
    if (!IsRunning() || getpid() != mOwner || signal == 0)
        EndWithSignal(signal != 0 ? signal : SIGABRT);
    WriteByte(mWriteFd, kFinished);
    // The watchdog ends the process; this thread only waits for it.
    for (;;)
        pause();
}

void CrashWatchdog::EndWithSignal(int signal) {
    struct sigaction system {};
    system.sa_handler = SIG_DFL;
    sigemptyset(&system.sa_mask);
    sigaction(signal, &system, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // A signal whose default is not to end the process.
    _exit(128 + signal);
}

void CrashWatchdog::Watch() {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t got = read(mReadFd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == kStop)
            return;
        if (byte != kFinished)
            break;
    }
    const int signal = byte;
    // Until the handler is done, or the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd wake{mReadFd, POLLIN, 0};
        if (poll(&wake, 1, static_cast<int>(left)) > 0 && read(mReadFd, &byte, 1) == 1 && byte == kFinished)
            break;
    }
    ShowWindowAndWait();
    EndWithSignal(signal);
}

void CrashWatchdog::ShowWindowAndWait() {
    const Text* text = mText.load();
    if (text == nullptr || text->data == nullptr || text->size == 0)
        return;
    // Nothing here may allocate: the crashed thread may hold the allocator's
    // lock. The environment is the program's, plus the variable.
    static char marker[64];
    std::strcpy(marker, kCrashWindowVariable);
    std::strcat(marker, "=1");
    static char* environment[1024];
    size_t count = 0;
    const size_t nameLength = std::strlen(kCrashWindowVariable);
    for (char** entry = environ; entry != nullptr && *entry != nullptr && count + 2 < std::size(environment); ++entry)
        if (std::strncmp(*entry, kCrashWindowVariable, nameLength) != 0 || (*entry)[nameLength] != '=')
            environment[count++] = *entry;
    environment[count++] = marker;
    environment[count] = nullptr;
    static char program[] = "/proc/self/exe";
    static char* arguments[] = {program, nullptr};

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    const pid_t child = vfork();
    if (child == 0) {
        // The text arrives on standard input; the new program starts with
        // no signal blocked (this thread blocks them all).
        dup2(fds[0], 0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(program, arguments, environment);
        _exit(127);
    }
    close(fds[0]);
    if (child > 0)
        WriteAll(fds[1], text->data, text->size);
    close(fds[1]);
    if (child <= 0)
        return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace platform
