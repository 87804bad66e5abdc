#pragma once
// One running copy per user and data folder: the first instance holds a
// record lock on a file in the folder of the saved games it guards (released
// by the system when the process ends, and never held by a child the
// process forks); a later one finds it held and knocks on the first one's
// door (a datagram socket) before it leaves. The first instance sees the
// knock from its message loop as a posted message.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/window.h"

namespace platform {

class SingleInstance {
public:
    enum class Outcome {
        kOwner,   // this copy holds the lock
        kRunning, // a running copy (another process, or another taker here) holds it
        kNotMade, // the lock could not be taken: see LockPath() and Problem()
    };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock "<folder>/<name>.lock" (program text; the folder is
    // made when missing). Two paths to one folder take the same lock.
    Outcome Acquire(std::string_view folder, std::string_view name);
    bool IsOwner() const { return mLockFd >= 0; }
    // The lock file's path (disk text, UTF-8) of the last Acquire.
    const std::string& LockPath() const { return mLockPath; }
    // Why the last Acquire could not make the lock (the system's words).
    const std::string& Problem() const { return mProblem; }
    // From a later instance: tells the owner. False when nobody listens.
    bool NotifyOwner();
    // The owner: posts `message` to `window` for each knock, checked on every
    // PeekMessage of any thread.
    void SetNotifyTarget(WindowHandle window, MessageId message);
    // The owner: true when knocks arrived since the last call (all consumed).
    bool PollNotification();
    void Release();

private:
    std::string mLockPath;
    std::string mProblem;
    // The lock file as the system knows it, whatever path led to it: the
    // owner's door is named after it.
    dev_t mDevice = 0;
    ino_t mInode = 0;
    bool mKnown = false;
    int mLockFd = -1;
    int mSocketFd = -1;
    int mPollerId = 0;
};

} // namespace platform
