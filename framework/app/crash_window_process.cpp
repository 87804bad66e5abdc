#include "framework/app/crash_window_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "framework/app/crash_window.h"
#include "platform/crash_watchdog.h"
#include "platform/drivers.h"
#include "platform/text_encoding.h"

namespace Kavo {

namespace {

// More than any report; what is beyond it is left out.
constexpr size_t kMaxReportBytes = 1 << 20;

std::string ReadStandardInput() {
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(0, chunk, sizeof chunk);
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
        if (got > 0)
            text.append(chunk,
                        static_cast<size_t>(std::min<size_t>(static_cast<size_t>(got), kMaxReportBytes - text.size())));
        if (text.size() >= kMaxReportBytes)
            break;
    }
    return text;
}

// The window's text is program text with CR LF line ends, as the report
// was before it went to the file.
std::string ProgramText(const std::string& fileText) {
    std::string text;
    for (const char c : platform::Utf8ToCp1251(fileText)) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

} // namespace

bool IsCrashWindowProcess() {
    const char* value = std::getenv(platform::kCrashWindowVariable);
    return value != nullptr && *value != '\0';
}

int RunCrashWindowProcess() {
    // The window goes with the process that crashed, which waits for it.
    const pid_t crashed = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != crashed)
        return 0;
    unsetenv(platform::kCrashWindowVariable);
    const std::string report = ReadStandardInput();
    if (report.empty())
        return 0;

    platform::DriverNames names = platform::DefaultDriverNames();
    // Only the desktop's dialogs are wanted here.
    names.video = "headless";
    names.audio = "headless";
    platform::Drivers drivers;
    std::string error;
    if (!platform::SelectDrivers(names, drivers, error))
        return 1;
    const platform::InstalledDrivers installed(drivers);
    if (const auto presenter = platform::DialogPresenterSlot().Get())
        presenter->Run(BuildCrashWindowLayout(ProgramText(report), false, true));
    return 0;
}

} // namespace Kavo
