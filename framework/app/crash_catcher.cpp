/*
 * Turns the fault signals and std::terminate into one crash sequence, run by the CrashCatcher held
 * in CrashCatcherSlot(). Each entry claims mInCrash so that only the first crash reports. It then
 * arms the watchdog, writes the first report with system calls alone, gathers the frames and hands
 * off to RunCrash. RunCrash writes the full report to crash.txt and finishes any demo being
 * recorded. It then hides the application and shows the window, either through the watchdog's copy
 * of the text or through the installed dialog presenter. When sending is chosen, the upload is
 * built from what WriteReport left in the catcher's fields.
 */
#include "framework/app/crash_catcher.h"

#include <execinfo.h>
#include <ucontext.h>

#include <cstdlib>

#include "framework/app/crash_demo.h"
#include "framework/app/crash_exception_names.h"
#include "framework/app/crash_logical_address.h"
#include "framework/app/crash_map_file.h"
#include "framework/app/crash_submit.h"
#include "framework/app/crash_window.h"
#include "framework/app/http_transfer.h"
#include "framework/app/kavo_app_base.h"
#include "platform/dialog_presenter.h"
#include "platform/file_system.h"
#include "platform/threads.h"

namespace Kavo {

namespace {

// The deepest stack the report captures; backtrace fills in at most this many return addresses.
constexpr int kMaxFrames = 64;
// The size of the alternate signal stack. The handler runs on it, so a thread whose own stack
// overflowed can still be reported.
constexpr size_t kSignalStackSize = 256 * 1024;
// A fault this close to the stack pointer is taken for a stack overflow.
constexpr uint64_t kStackOverflowReach = 64 * 1024;

// OnSignal does not return, so EndWithSignal is reached only when no catcher sits in the slot, and
// the process still ends with the signal it received.
void SignalEntry(int signal, siginfo_t* info, void* ucontext) {
    if (const auto catcher = CrashCatcherSlot().Get())
        catcher->OnSignal(signal, info, ucontext);
    platform::CrashWatchdog::EndWithSignal(signal);
}

void TerminateEntry() {
    if (const auto catcher = CrashCatcherSlot().Get())
        catcher->OnTerminate(); // ends the process
    std::abort();
}

// Copies the general registers from the signal context into the report's layout. On targets other
// than x86-64 nothing is copied, and the registers stay as CrashRegisters constructs them.
CrashRegisters RegistersOf(const ucontext_t* context) {
    CrashRegisters r;
#if defined(__x86_64__)
    const greg_t* g = context->uc_mcontext.gregs;
    const auto at = [g](int index) { return static_cast<uint64_t>(g[index]); };
    r.rax = at(REG_RAX), r.rbx = at(REG_RBX), r.rcx = at(REG_RCX), r.rdx = at(REG_RDX);
    r.rsi = at(REG_RSI), r.rdi = at(REG_RDI);
    r.r8 = at(REG_R8), r.r9 = at(REG_R9), r.r10 = at(REG_R10), r.r11 = at(REG_R11);
    r.r12 = at(REG_R12), r.r13 = at(REG_R13), r.r14 = at(REG_R14), r.r15 = at(REG_R15);
    r.rip = at(REG_RIP), r.rsp = at(REG_RSP), r.rbp = at(REG_RBP);
    r.flags = static_cast<uint32_t>(at(REG_EFL));
    // cs, gs and fs share one slot, 16 bits each.
    r.cs = static_cast<uint16_t>(at(REG_CSGSFS));
    r.gs = static_cast<uint16_t>(at(REG_CSGSFS) >> 16);
    r.fs = static_cast<uint16_t>(at(REG_CSGSFS) >> 32);
#else
    (void)context;
#endif
    return r;
}

// The return addresses of the calling thread, starting at the faulting
// instruction when it is among them (so the handler's own frames drop out).
std::vector<uintptr_t> CurrentFrames(uintptr_t faultAddress, int skip) {
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    // A skip beyond the captured frames starts from the first frame. Finding the fault address
    // overrides skip: for frames [handler, handler, fault, caller], only [fault, caller] are kept.
    int first = skip < count ? skip : 0;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<uintptr_t>(addresses[i]) == faultAddress) {
            first = i;
            break;
        }
    }
    std::vector<uintptr_t> frames;
    for (int i = first; i < count; ++i)
        frames.push_back(reinterpret_cast<uintptr_t>(addresses[i]));
    return frames;
}

void HideApplication() {
    if (KavoAppBase* app = gAppBase)
        app->HideApp();
}

} // namespace

// One slot per process, created on first use; the signal and terminate handlers reach the catcher
// through it.
platform::ProcessSlot<CrashCatcher>& CrashCatcherSlot() {
    static platform::ProcessSlot<CrashCatcher> slot;
    return slot;
}

platform::ProcessSlot<CrashDemo>& CrashDemoSlot() {
    static platform::ProcessSlot<CrashDemo> slot;
    return slot;
}

CrashCatcher::~CrashCatcher() {
    RestoreHandlers();
}

// A second call does nothing, so the previous handlers are saved once and RestoreHandlers puts
// back the ones that came before any installation.
void CrashCatcher::InstallHandlers() {
    if (mInstalled)
        return;
    // The first backtrace loads the unwinder; do it now rather than in a crash.
    void* warmUp[2];
    backtrace(warmUp, 2);
    mWatchdog.Start();

    mSignalStack.resize(kSignalStackSize);
    stack_t own{};
    own.ss_sp = mSignalStack.data();
    own.ss_size = mSignalStack.size();
    // The old alternate stack is kept for RestoreHandlers. The new one lives in mSignalStack,
    // which must outlive the installation.
    sigaltstack(&own, &mPreviousSignalStack);

    struct sigaction action {};
    action.sa_sigaction = SignalEntry;
    // SA_SIGINFO passes the siginfo and the context that RegistersOf reads, and SA_ONSTACK moves
    // the handler onto the alternate stack. The empty mask adds no blocked signals, so mInCrash is
    // what keeps a second crash out.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &mPrevious[i]);
    mPreviousTerminate = std::set_terminate(TerminateEntry);
    mInstalled = true;
}

// Undoes InstallHandlers: the signals, the terminate handler, the alternate stack, then the
// watchdog.
void CrashCatcher::RestoreHandlers() {
    if (!mInstalled)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &mPrevious[i], nullptr);
    std::set_terminate(mPreviousTerminate);
    sigaltstack(&mPreviousSignalStack, nullptr);
    mWatchdog.Stop();
    mInstalled = false;
}

void CrashCatcher::OnSignal(int signal, siginfo_t* info, void* ucontext) {
    // A fault during the report, or on another thread meanwhile, ends the
    // process at once.
    if (mInCrash.exchange(true))
        platform::CrashWatchdog::EndWithSignal(signal);
    // Arming comes first, so the watchdog ends the process with this signal even if anything below
    // hangs.
    mWatchdog.Arm(signal);
    CrashContext context;
    context.registers = RegistersOf(static_cast<const ucontext_t*>(ucontext));
    context.address = context.registers.rip;
    const auto faultAt = reinterpret_cast<uintptr_t>(info->si_addr);
    const uint64_t stackPointer = context.registers.rsp;
    // A SIGSEGV whose fault address lies within 64 KiB on either side of the stack pointer is
    // coded as a stack overflow. Example: rsp 0x7ff0100000 with a fault at 0x7ff00ff000, 4 KiB
    // below it, counts as near.
    const bool nearStack =
        faultAt + kStackOverflowReach >= stackPointer && faultAt < stackPointer + kStackOverflowReach;
    context.code = ExceptionCodeForSignal(signal, info->si_code, signal == SIGSEGV && nearStack);
    context.threadId = platform::GetCurrentThreadId();
    // The first report is on disk before anything allocates, such as the frame vector below.
    WriteFirstReport(context);
    context.frames = CurrentFrames(static_cast<uintptr_t>(context.address), 0);
    RunCrash(context);
}

void CrashCatcher::ReportHere(int signal, uint32_t code, uintptr_t address) {
    mWatchdog.Arm(signal);
    CrashContext context;
    ucontext_t here;
    // The registers come from getcontext here, so they describe this function rather than a fault.
    // When the address is not among the frames, skip 2 drops the first two captured ones.
    getcontext(&here);
    context.registers = RegistersOf(&here);
    context.code = code;
    context.address = address;
    context.threadId = platform::GetCurrentThreadId();
    WriteFirstReport(context);
    context.frames = CurrentFrames(static_cast<uintptr_t>(context.address), 2);
    RunCrash(context);
}

void CrashCatcher::WriteFirstReport(const CrashContext& context) {
    mFirstReport.Format(context.code, context.address, context.threadId, context.registers);
    mFirstReport.Write(kCrashFileName);
    // Only when the window is shown by a new process, sending is not offered and a presenter is
    // installed does the watchdog get the first report now. That window then has text even if the
    // full report never finishes.
    mWindowInOwnProcess =
        mShowWindow && mWindowInNewProcess && !OffersSending() && platform::DialogPresenterSlot().Get() != nullptr;
    if (mWindowInOwnProcess)
        mWatchdog.SetWindowText(mFirstReport.Data(), mFirstReport.Size());
}

void CrashCatcher::RunCrash(const CrashContext& context) {
    WriteReport(context);
    // The report is out before the window is hidden: hiding it goes through
    // the drivers, whose locks the crashed thread may hold.
    HideApplication();
    ShowWindows(gAppBase);
    // Finish ends the process with the signal the watchdog was armed with, which is what keeps
    // RunCrash from returning.
    mWatchdog.Finish();
}

void CrashCatcher::OnTerminate() {
    // A terminate during another crash skips the report and ends with SIGABRT at once. The
    // reported address is the return address into OnTerminate's caller.
    if (!mInCrash.exchange(true))
        ReportHere(SIGABRT, kExceptionCpp, reinterpret_cast<uintptr_t>(__builtin_return_address(0)));
    platform::CrashWatchdog::EndWithSignal(SIGABRT);
}

void CrashCatcher::CrashOnRequest() {
    if (!mInCrash.exchange(true))
        ReportHere(SIGSEGV, kExceptionAccessViolation, reinterpret_cast<uintptr_t>(__builtin_return_address(0)));
    platform::CrashWatchdog::EndWithSignal(SIGSEGV);
}

bool CrashCatcher::OffersSending() const {
    // Sending needs both permission and a host; with an empty mSubmitHost the window offers
    // closing alone.
    return mAllowSending && !mSubmitHost.empty();
}

CrashReport CrashCatcher::BuildReport(const CrashContext& context) {
    // Writes the report and shows the windows, but does not hide the application or end the
    // process.
    const CrashReport report = WriteReport(context);
    ShowWindows(gAppBase);
    return report;
}

CrashReport CrashCatcher::WriteReport(const CrashContext& context) {
    KavoAppBase* app = gAppBase;
    LogicalAddressFinder finder;
    CrashMapFile map;
    // A map file is looked for in the current folder, and the report gets one only when it loaded.
    const bool hasMap = map.LoadFirstInFolder(".");
    const CrashReport report =
        BuildCrashReport(context, finder, app != nullptr ? app->GetCrashInfoText() : "", hasMap ? &map : nullptr);
    // Title and text are kept for ShowWindows and MakeUpload, which run after this returns.
    mErrorTitle = report.title;
    mErrorText = report.text;

    // Replaces the first lines whole, which stay if this never ends.
    platform::WriteAndReplaceDiskFile(kCrashFileName, CrashFileText(report.text));

    if (app != nullptr) {
        const auto demo = CrashDemoSlot().Get();
        // A demo being recorded is finished so that its file is complete; when finishing yields no
        // file name, nothing is attached.
        mAttachDemo = demo != nullptr && demo->IsRecording();
        if (mAttachDemo) {
            mDemoFileName = demo->FinishRecording();
            mAttachDemo = !mDemoFileName.empty();
        }
        const std::string updateData = app->GetUpdateAppDataString();
        // A non-empty update data string takes the place of the demo file name and is attached
        // even when no demo was recorded.
        if (!updateData.empty()) {
            mDemoFileName = updateData;
            mAttachDemo = true;
        }
        app->mRecordingDemo = false;
        app->mPlayingDemo = false;
    }
    return report;
}

void CrashCatcher::ShowWindows(KavoAppBase* app) {
    if (!mShowWindow)
        return;
    // The watchdog's text is replaced by the full report. mWindowText is a member, so the pointer
    // handed over stays valid after this returns.
    if (mWindowInOwnProcess) {
        mWindowText = CrashFileText(mErrorText);
        mWatchdog.SetWindowText(mWindowText.data(), mWindowText.size());
        return;
    }
    // Otherwise the installed presenter draws the windows in this process; without one, nothing is
    // shown.
    if (const auto presenter = platform::DialogPresenterSlot().Get())
        RunWindows(*presenter, app);
}

void CrashCatcher::RunWindows(platform::DialogPresenter& presenter, KavoAppBase* app) {
    const bool offerSending = OffersSending();
    const std::string pressed = presenter.Run(BuildCrashWindowLayout(mErrorText, offerSending, app != nullptr));
    // Nothing more is done unless sending was offered and its button pressed.
    if (!offerSending || pressed != kCrashSendButton)
        return;
    HTTPTransfer transfer;
    CrashReportSubmitter submitter(presenter, transfer, mSubmitHost,
                                   [this, app](const std::string& userText) { return MakeUpload(app, userText); });
    submitter.Run(app != nullptr, mUserText);
}

CrashUpload CrashCatcher::MakeUpload(KavoAppBase* app, const std::string& userText) const {
    CrashUpload upload;
    upload.userText = userText;
    upload.errorTitle = mErrorTitle;
    upload.errorText = mErrorText;
    // Without an application, only the user's text and the report are sent.
    if (app == nullptr)
        return upload;
    app->AddCrashReportFields(upload.extraFields);
    upload.product = app->mProdName;
    upload.version = app->mProductVersion;
    if (mAttachDemo) {
        Buffer demo;
        // The demo is flagged as attached even when the file loads empty; its bytes are copied
        // only when there are some.
        app->LoadFileToBuffer(mDemoFileName, demo, true);
        upload.attachDemo = true;
        if (demo.GetDataLen() > 0)
            upload.demoBytes.assign(reinterpret_cast<const char*>(demo.GetDataPtr()), demo.GetDataLen());
    }
    return upload;
}

// Left out of the undefined-behaviour checks, which would stop the program
// before the fault that is wanted here.
__attribute__((no_sanitize("undefined"))) void CrashNow() {
    // The null address is read through a volatile static so the store is not folded away;
    // std::abort ends the process if the store does not fault.
    static volatile uintptr_t nowhere = 0;
    *reinterpret_cast<volatile int*>(nowhere) = 1;
    std::abort();
}

} // namespace Kavo
