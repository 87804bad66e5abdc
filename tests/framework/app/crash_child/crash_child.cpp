// Installs the crash catcher and then faults, so that a test can look at the
// report the catcher leaves in the current folder.
//   kavo_crash_child segv|divide|terminate|abort-in-report|option
// or faults while the faulting thread holds a lock the crash handler may
// want:
//   kavo_crash_child in-video-driver|in-allocator|in-stdio|in-app-lock
#include <stdio.h>
#include <sys/mman.h>

#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <string>

#include "framework/app/crash_catcher.h"
#include "framework/app/kavo_app_base.h"
#include "platform/dialog_presenter.h"
#include "platform/drivers.h"
#include "platform/headless/headless_platform.h"
#include "platform/window.h"

namespace {

// A crash window that itself fails, as a second fault during the report would.
class AbortingPresenter : public platform::DialogPresenter {
public:
    std::string Run(const platform::DialogLayout&) override { std::abort(); }
};

// A stream whose every write faults: whatever writes to it holds its locks.
FILE* FaultingStream(int buffering) {
    cookie_io_functions_t functions{};
    functions.write = [](void*, const char*, size_t) -> ssize_t { Kavo::CrashNow(); };
    FILE* stream = fopencookie(nullptr, "w", functions);
    setvbuf(stream, nullptr, buffering, 0);
    return stream;
}

// The application with a window on the headless drivers, as the game has
// one while it runs: the crash handler hides it.
void FaultHolding(const std::string& mode) {
    platform::HeadlessPlatform headless;
    Kavo::KavoAppBase app;
    platform::RegisterWindowClass({"CrashChild", 0, platform::DefWindowProc});
    platform::WindowCreateInfo info;
    info.className = "CrashChild";
    info.style = platform::kWsVisible;
    info.width = 64;
    info.height = 64;
    app.mHWnd = platform::CreateWindow(info);
    if (mode == "in-video-driver") {
        // A frame whose pixels cannot be read: the driver faults copying it,
        // inside its lock.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        platform::FrameView frame;
        frame.pixels = page;
        frame.pitch = 64;
        frame.width = 16;
        frame.height = 16;
        platform::GetVideoDriver()->Present(app.mHWnd, frame, {0, 0, 16, 16});
    } else if (mode == "in-allocator") {
        // The allocator's statistics are printed while it holds its lock.
        stderr = FaultingStream(_IONBF);
        malloc_stats();
    } else if (mode == "in-stdio") {
        // Flushing every stream holds the list of streams that opening one needs.
        FILE* stream = FaultingStream(_IOFBF);
        fputs("pending", stream);
        fflush(nullptr);
    } else if (mode == "in-app-lock") {
        const std::lock_guard<platform::CriticalSection> held(app.mCritSect);
        Kavo::CrashNow();
    }
    Kavo::CrashNow();
}

} // namespace

int main(int argc, char** argv) {
    auto catcher = std::make_shared<Kavo::CrashCatcher>();
    platform::Installed<Kavo::CrashCatcher> installed(Kavo::CrashCatcherSlot(), catcher);
    catcher->InstallHandlers();
    const std::string mode = argc > 1 ? argv[1] : "segv";
    platform::Installed<platform::DialogPresenter> presenter(
        platform::DialogPresenterSlot(),
        mode == "abort-in-report" ? std::make_shared<AbortingPresenter>() : std::shared_ptr<AbortingPresenter>());
    if (mode == "terminate")
        std::terminate();
    if (mode.rfind("in-", 0) == 0)
        FaultHolding(mode);
    if (mode == "option") {
        // The "-crash" option of an application's command line.
        platform::HeadlessPlatform headless;
        Kavo::KavoAppBase app;
        app.SplitCommandLine("-crash");
    }
#if defined(__x86_64__)
    // Divided in assembly: the compiler and the sanitizers never see it.
    if (mode == "divide")
        asm volatile("xorl %%ecx, %%ecx\n\tmovl $1, %%eax\n\tcltd\n\tidivl %%ecx" ::: "eax", "ecx", "edx");
#endif
    Kavo::CrashNow();
}
