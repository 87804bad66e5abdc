#pragma once
// Sees a crashed process to its end. A crash handler runs while the
// process's threads may hold any lock (the allocator's, a driver's, the
// application's), so whatever it does beyond system calls may wait for
// ever. The watchdog is a thread made before any crash, asleep on a pipe;
// the handler wakes it first of all (Arm), and from then on the process ends
// with the crash's signal: when the handler says it is done (Finish), or
// kDeadlineMs after the crash, whatever the handler is doing then.
//
// Before the end it may show the crash window. The window is drawn by a new
// copy of the program (the same executable, started with
// kCrashWindowVariable set and the window's text on its standard input),
// which holds none of the crashed process's locks; the process ends once
// the user has closed that window.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <thread>

namespace platform {

// Set in the environment of the copy that shows the crash window.
inline constexpr const char* kCrashWindowVariable = "KAVO_CRASH_WINDOW";

class CrashWatchdog {
public:
    static constexpr int kDeadlineMs = 4000;

    CrashWatchdog() = default;
    ~CrashWatchdog();
    CrashWatchdog(const CrashWatchdog&) = delete;
    CrashWatchdog& operator=(const CrashWatchdog&) = delete;

    // Makes the thread. False when it cannot; a crash then ends as the
    // handler ends it.
    bool Start();
    // Ends the thread; not once armed.
    void Stop();
    bool IsRunning() const { return mWriteFd >= 0; }

    // The rest may be called inside a signal handler.

    // The crash has begun: the countdown starts. False when this process has
    // no watchdog (none started, or a copy made by fork()).
    bool Arm(int signal);
    // The text of the crash window (UTF-8, LF line ends), or none. It must
    // stay as it is from then on; a later call replaces it.
    void SetWindowText(const char* text, size_t size);
    // The handler is done: the window, when there is text, then the end.
    // Never returns.
    [[noreturn]] void Finish();

    // Ends the calling process with `signal`, as the system would have
    // without a handler.
    [[noreturn]] static void EndWithSignal(int signal);

private:
    struct Text {
        const char* data = nullptr;
        size_t size = 0;
    };

    void Watch();
    void ShowWindowAndWait();

    int mReadFd = -1;
    int mWriteFd = -1;
    pid_t mOwner = 0;
    std::thread mThread;
    std::atomic<int> mSignal{0};
    // Two slots, so that the watchdog never reads one half-written.
    Text mTexts[2];
    std::atomic<const Text*> mText{nullptr};
    std::atomic<int> mNextText{0};
};

} // namespace platform
