#pragma once
// The crash window, drawn by a new copy of the program. A crashed process
// may hold any lock, so it does not draw the window itself: its watchdog
// starts the program's executable again with the window's variable set and
// the report on standard input (platform/crash_watchdog.h). A program's
// main() asks IsCrashWindowProcess() first of all and, when it is one, runs
// RunCrashWindowProcess() in place of itself.

namespace Kavo {

bool IsCrashWindowProcess();

// Shows the "Fatal Error!" window with the report read from standard input,
// through the desktop's dialogs (none without a display), and gives the
// exit status. The window closes when the crashed process is gone.
int RunCrashWindowProcess();

} // namespace Kavo
