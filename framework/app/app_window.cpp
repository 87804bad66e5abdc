// The main window, the display behind it, the window procedure and the
// application's input queue. The procedure answers at once only what must
// be answered inside the callback; input and state messages wait in the
// queue until the loop hands them, one per step, to the widget manager.
#include <algorithm>

#include "framework/app/kavo_app_base.h"
#include "framework/graphics/dd_image.h"
#include "framework/graphics/dd_interface.h"
#include "framework/util/debug_trace.h"
#include "framework/widget/widget.h"
#include "framework/widget/widget_manager.h"
#include "platform/clock.h"
#include "platform/system_info.h"

namespace Kavo {

namespace {

// Identifies the timer CreateMainWindow sets on each new main window; its ticks arrive as kWmTimer
// and go through the queue.
constexpr std::uintptr_t kFrameTimerId = 100;
// Pixels kept between a placed window and each edge of the work area.
constexpr int kWorkAreaMargin = 4;
// The key-down bit saying the key was already down: a repeat.
constexpr platform::LParam kKeyWasDown = platform::LParam{1} << 30;

// Chooses what WindowProc defers into mDeferredMessages: window state changes, keys, the timer,
// the wheel and the mouse range; everything else gets default handling at once.
bool IsQueuedMessage(platform::MessageId message) {
    switch (message) {
    case platform::kWmMove:
    case platform::kWmSize:
    case platform::kWmClose:
    case platform::kWmSysColorChange:
    case platform::kWmDisplayChange:
    case platform::kWmActivateApp:
    case platform::kWmKeyDown:
    case platform::kWmKeyUp:
    case platform::kWmChar:
    case platform::kWmSysKeyDown:
    case platform::kWmSysKeyUp:
    case platform::kWmTimer:
    case platform::kWmMouseWheel:
        return true;
    default:
        // The mouse messages form one contiguous range of ids, from mouse move to middle
        // double-click, so two comparisons cover them all.
        return message >= platform::kWmMouseMove && message <= platform::kWmMButtonDblClk;
    }
}

// What an open replay dialog takes: the keyboard (system keys go on to the
// system) and the mouse.
bool IsControlsInput(platform::MessageId message) {
    switch (message) {
    case platform::kWmKeyDown:
    case platform::kWmKeyUp:
    case platform::kWmChar:
    case platform::kWmMouseWheel:
        return true;
    default:
        return message >= platform::kWmMouseMove && message <= platform::kWmMButtonDblClk;
    }
}

bool IsColorOrDisplayChange(platform::MessageId message) {
    // Both are handled the same way, so QueueMessage keeps at most one of them waiting.
    return message == platform::kWmSysColorChange || message == platform::kWmDisplayChange;
}

// Keeps a window of the given outer size at (x, y) inside the work area,
// a margin away from its edges; the left and top edges win.
platform::Point ClampToWorkArea(int x, int y, int width, int height) {
    // Example: a work area 0 to 1920 across, width 800 and x 1500 give min(1500, 1116) = 1116, and
    // max with 4 leaves it; a window wider than the area gets x = left + 4, its right edge past
    // the area.
    const platform::Rect area = platform::GetWorkArea();
    x = std::min(x, area.right - kWorkAreaMargin - width);
    y = std::min(y, area.bottom - kWorkAreaMargin - height);
    x = std::max(x, area.left + kWorkAreaMargin);
    y = std::max(y, area.top + kWorkAreaMargin);
    return {x, y};
}

} // namespace

platform::LResult AppWindowProc(platform::WindowHandle window, platform::MessageId message, platform::WParam wParam,
                                platform::LParam lParam) {
    // Registered for both window classes; messages that arrive before SetWindowUserData stores the
    // application, or after it is cleared, get default handling.
    auto* app = static_cast<KavoAppBase*>(platform::GetWindowUserData(window));
    if (app == nullptr)
        return platform::DefWindowProc(window, message, wParam, lParam);
    return app->WindowProc(window, message, wParam, lParam);
}

// Builds or rebuilds the main window, starts the display in it, then restores focus bookkeeping
// and the frame timer; on display failure it may switch the screen mode, drop hardware 3D or end
// the process.
void KavoAppBase::CreateMainWindow() {
    if (mHWnd != nullptr) {
        platform::WindowHandle old = mHWnd;
        {
            // The handle is swapped to null under mDisplayLock, so code holding that lock sees
            // either the old live handle or null, never one being destroyed.
            platform::AutoCrit guard(mDisplayLock);
            mHWnd = nullptr;
        }
        // User data is cleared first so messages sent during DestroyWindow get default handling
        // instead of reaching the application.
        platform::SetWindowUserData(old, nullptr);
        platform::DestroyWindow(old);
        // The widgets drop the old display's screen image; InitDisplay hands them the new one.
        if (mWidgetManager != nullptr)
            mWidgetManager->mImage = nullptr;
    }

    platform::WindowCreateInfo info;
    info.className = "MainWindow";
    info.title = mTitle;
    // A replay always gets a window, whatever the stored screen mode.
    const bool fullScreen = !mPlayingDemo && (!mIsWindowed || mFullScreenWindow);
    bool centre = false;
    if (fullScreen) {
        info.exStyle = platform::kWsExTopmost;
        info.style = platform::kWsPopup | platform::kWsVisible;
        info.width = mWidth;
        info.height = mHeight;
        mIsPhysWindowed = false;
    } else {
        info.style = platform::kWsPopup | platform::kWsClipChildren | platform::kWsCaption | platform::kWsSysMenu |
                     platform::kWsMinimizeBox | (mEnableMaximizeButton ? platform::kWsMaximizeBox : 0);
        // The caption and border add to the outer size, so the client area stays mWidth by
        // mHeight.
        const platform::Rect outer = platform::AdjustWindowRect({0, 0, mWidth, mHeight}, info.style, 0);
        info.width = outer.Width();
        info.height = outer.Height();
        info.x = 64;
        info.y = 64;
        // Either coordinate other than -1 counts as a stored position; (-1, 200) is clamped, so
        // with a work area starting at 0 the x becomes 4.
        if (mPreferredX != -1 || mPreferredY != -1) {
            const platform::Point position = ClampToWorkArea(mPreferredX, mPreferredY, info.width, info.height);
            info.x = position.x;
            info.y = position.y;
        } else {
            centre = true;
        }
        mIsPhysWindowed = true;
    }
    platform::WindowHandle window = platform::CreateWindow(info);
    {
        platform::AutoCrit guard(mDisplayLock);
        mHWnd = window;
    }
    if (mHWnd != nullptr && centre) {
        const platform::Rect area = platform::GetWorkArea();
        const int x = area.left + (area.Width() - info.width) / 2;
        // Centred across, and placed 0.382 of the free height down: a 1080-high work area and a
        // 600-high window give y = top + 183.
        const int y = area.top + static_cast<int>((area.Height() - info.height) * 0.382);
        platform::MoveWindow(mHWnd, x, y, info.width, info.height);
    }
    if (mHWnd != nullptr)
        platform::SetWindowUserData(mHWnd, this);
    // The old state is kept so a change made by TakeStartingFocus is passed on through
    // HandleFocusChange below.
    const bool wasActive = mActive;
    TakeStartingFocus();
    // Only the lock owner takes notifications from later copies, aimed anew at each rebuilt
    // window.
    if (mInstance.IsOwner() && mNotifyGameMessage != 0)
        mInstance.SetNotifyTarget(mHWnd, mNotifyGameMessage);

    // The display object is made once and outlives window rebuilds; the stored 3D choice is read
    // only then.
    if (mDDInterface == nullptr) {
        mDDInterface = new DDInterface(this, GetDisplayLock());
        bool is3D = false;
        if (RegistryReadBoolean("Is3D", &is3D)) {
            // A stored choice replaces the automatic one: the display keeps
            // it, and the card is tested again before it is honoured.
            mDDInterface->mIs3D = is3D;
            if (mAutoEnable3D || is3D)
                mTest3D = true;
            mAutoEnable3D = false;
        }
    }

    const int32_t result = InitDisplay();
    // A windowed colour-depth failure moves to full screen unless windowed is forced; a
    // full-screen exclusive or mode-change failure moves to a window; a 3D failure, or any other
    // failure with 3D on, drops hardware 3D; anything else ends the process.
    if (result != DDInterface::RESULT_OK) {
        if (mIsPhysWindowed && result == DDInterface::RESULT_INVALID_COLORDEPTH) {
            if (mForceWindowed) {
                ShowFatalError(GetString("PLEASE_SET_COLOR_DEPTH", "Please set your desktop color depth to 16 bit."));
                DoExit(1);
            }
            // mForceFullscreen also stops Alt+Enter from switching back, since IsScreenModeToggle
            // checks it.
            mForceFullscreen = true;
            SwitchScreenMode(false);
            return;
        }
        if (!mIsPhysWindowed &&
            (result == DDInterface::RESULT_EXCLUSIVE_FAIL || result == DDInterface::RESULT_DISPCHANGE_FAIL)) {
            mForceWindowed = true;
            SwitchScreenMode(true);
        } else if (result == DDInterface::RESULT_3D_FAIL || mDDInterface->mIs3D) {
            SetHardware3D(false, true);
        } else {
            ShowFatalError(GetString("FAILED_INIT_DIRECTDRAW", "Failed to initialize DirectDraw: ") +
                           DDInterface::ResultToString(result) + " " + mDDInterface->mErrorString);
            DoExit(1);
        }
    }

    // A rebuilt window starts not minimized: a pending minimize is dropped, and a minimized state
    // is undone with its unmute and focus update.
    mMinimizePending = false;
    if (mMinimized) {
        if (mMuteOnLostFocus)
            Unmute(true);
        mMinimized = false;
        HandleFocusChange();
    }
    if (wasActive != mActive)
        HandleFocusChange();
    ReapplyImageStorageFlags();
    AttachScreenImage();
    // The frame timer is set on the new window, the old one and its timer being gone.
    if (mHWnd != nullptr)
        platform::SetTimer(mHWnd, kFrameTimerId, static_cast<uint32_t>(mFrameTime));
}

// With a replay the recorded state wins; if the recording holds none, mActive is left as it was.
void KavoAppBase::TakeStartingFocus() {
    // A full-screen window is active before its procedure knows the
    // application, so no activation message tells of it: the state is
    // taken here and recorded, and a replay (always in a window, deaf to
    // the desktop's activations) takes the recorded one.
    bool recorded = false;
    if (mPlayingDemo && Demo().ReadStartingFocus(recorded)) {
        mActive = recorded;
        return;
    }
    if (!mPlayingDemo)
        mActive = mHWnd != nullptr && platform::GetActiveWindow() == mHWnd;
    // The state is recorded as an ordinary activation message stamped with the current tick.
    if (mRecordingDemo && !mShutdown && mHWnd != nullptr)
        Demo().WriteMessage({mHWnd, platform::kWmActivateApp, mActive ? 1u : 0u, 0, platform::GetTickMs()});
}

// Returns the DDInterface result; on failure the widgets, hooks and screen-mode record are left
// untouched.
int32_t KavoAppBase::InitDisplay() {
    PreDisplayInitHook();
    DropAllSoftwareCaches();
    const int32_t result = mDDInterface->Init(mHWnd, mIsPhysWindowed);
    if (result != DDInterface::RESULT_OK)
        return result;
    // A new test outcome replaces whatever 3D choice was stored.
    if (mDDInterface->mD3DTester != nullptr && mDDInterface->mD3DTester->mFreshResult)
        DeleteRegValue("Is3D");
    const int32_t width = mDDInterface->mDisplayWidth;
    const int32_t height = mDDInterface->mDisplayHeight;
    // The display's area is centred in the game's size: a display 800 wide in a game width of 1024
    // gives a left of 112.
    mScreenBounds = IntRect((mWidth - width) / 2, (mHeight - height) / 2, width, height);
    if (mWidgetManager != nullptr) {
        mWidgetManager->Resize(mScreenBounds, IntRect(0, 0, width, height));
        // Every successful start of the display hands its screen image to the widgets.
        mWidgetManager->mImage = mDDInterface->mScreenImage;
    }
    PostDisplayInitHook();
    RecordScreenMode();
    return result;
}

void KavoAppBase::BringWindowToFront(platform::WParam wParam, platform::LParam) {
    // Answers a later copy's notification: only a zero wParam brings the window up, restoring it
    // first if minimized.
    if (wParam != 0 || mHWnd == nullptr)
        return;
    if (platform::IsIconic(mHWnd))
        platform::ShowWindow(mHWnd, platform::kSwRestore);
    platform::SetForegroundWindow(mHWnd);
}

void KavoAppBase::HandleFocusChange() {
    // Focus means active and not minimized; only a change of that combined state does anything, so
    // repeated calls, as CreateMainWindow may make, change nothing.
    const bool hasFocus = mActive && !mMinimized;
    if (hasFocus == mHasFocus)
        return;
    mHasFocus = hasFocus;
    if (hasFocus) {
        if (mMuteOnLostFocus)
            Unmute(true);
        if (mWidgetManager != nullptr) {
            mWidgetManager->mHasFocus = true;
            if (mWidgetManager->mFocusWidget != nullptr)
                mWidgetManager->mFocusWidget->GotFocus();
        }
        GotFocus();
        return;
    }
    if (mMuteOnLostFocus)
        Mute(true);
    if (mWidgetManager != nullptr)
        mWidgetManager->LostFocus();
    LostFocus();
    // On losing focus the capture is released and a widget still pressed gets its mouse-ups, so
    // none stays held down while the application is in the background.
    platform::ReleaseCapture();
    if (mWidgetManager != nullptr && mWidgetManager->mDownWidget != nullptr) {
        mWidgetManager->SendMouseUps(mWidgetManager->mDownWidget, mWidgetManager->mDownButtons);
        mWidgetManager->mDownWidget = nullptr;
        mWidgetManager->mDownButtons = 0;
    }
}

// Called after a screen-mode switch, so the keys of the Alt+Enter press do not stay marked as
// held.
void KavoAppBase::ClearKeyStates() {
    if (mWidgetManager != nullptr) {
        for (bool& down : mWidgetManager->mKeyDown)
            down = false;
    }
    mCtrlDown = false;
    mAltDown = false;
}

// Runs inside the system's callback: the screen-saver check sees every message first, a few
// messages are answered at once, and the queueable ones are stored with their arrival tick before
// their default handling.
platform::LResult KavoAppBase::WindowProc(platform::WindowHandle window, platform::MessageId message,
                                          platform::WParam wParam, platform::LParam lParam) {
    using namespace platform;
    LResult screenSaverAnswer = 0;
    if (CheckScreenSaverPassword(window, message, wParam, screenSaverAnswer))
        return screenSaverAnswer;
    // mActive changes on arrival and only from the system in a live run; the focus work waits for
    // the queued copy.
    if (message == kWmActivateApp && !mPlayingDemo && window == mHWnd)
        mActive = wParam != 0;

    switch (message) {
    case kWmDestroy:
        DebugTrace("DESTROYED HWND: %d\r\n", static_cast<int>(reinterpret_cast<std::uintptr_t>(window)));
        return DefWindowProc(window, message, wParam, lParam);
    case kWmEnable:
        mWindowDisabled = wParam == 0;
        return DefWindowProc(window, message, wParam, lParam);
    case kWmPaint:
        // Before start-up ends, or while hidden, the default procedure paints; otherwise the
        // current screen is presented without redrawing, and only while the loop runs.
        if (!mInitialized || mIsHidden)
            return DefWindowProc(window, message, wParam, lParam);
        if (mRunning)
            PresentScreen(nullptr);
        return 0;
    case kWmQueryOpen:
        if (!AllowRestore())
            return 0;
        break;
    case kWmEraseBackground:
        // Answering 1 reports the background as erased, so the system does not fill it.
        return 1;
    case kWmEndSession:
        CloseApp();
        return DefWindowProc(window, message, wParam, lParam);
    case kWmSetCursor:
        if (!mIsHidden)
            ApplyCursor();
        return 1;
    case kWmNcLButtonDown: {
        // A window drag is not caught up afterwards.
        const LResult result = DefWindowProc(window, message, wParam, lParam);
        // The default handling runs the whole drag before returning; resetting the accumulator and
        // the last time check drops the time it took.
        mUpdateFTimeAcc = 0.0;
        mLastTimeCheck = GetTickMs();
        return result;
    }
    case kWmSysCommand: {
        // The low four bits of a system command belong to the system and are masked off;
        // power-saving is refused unless allowed and loaded, and the screen saver starts only over
        // a loaded game in a window.
        const WParam command = wParam & 0xFFF0;
        if (command == kScMonitorPower && !(mAllowMonitorPowersave && mLoaded))
            return 0;
        if (command == kScScreenSave && !(mLoaded && mIsPhysWindowed))
            return 0;
        break;
    }
    case kWmSysChar:
        // A confirm key pressed with Alt is kept from the default handling.
        if (IsConfirmKey(static_cast<int32_t>(wParam)))
            return 0;
        break;
    default:
        break;
    }
    // A later copy's notification is answered here, never queued.
    if (mNotifyGameMessage != 0 && message == mNotifyGameMessage && window == mHWnd) {
        BringWindowToFront(wParam, lParam);
        return 0;
    }
    if (!IsQueuedMessage(message))
        return DefWindowProc(window, message, wParam, lParam);
    // While a popup is up, queueable messages skip the queue and get default handling.
    if (mPopupActive)
        return DefWindowProc(window, message, wParam, lParam);

    const bool keyDown = message == kWmKeyDown || message == kWmSysKeyDown;
    if (keyDown || message == kWmKeyUp || message == kWmSysKeyUp) {
        // Modifiers are read from the keyboard on arrival for the debug-key hook, not from the
        // widget manager's key table.
        mCtrlDown = IsKeyDown(kVkControl);
        mAltDown = IsKeyDown(kVkMenu);
        if (keyDown && DebugKeyHook(static_cast<int32_t>(wParam), mCtrlDown, mAltDown))
            return 0;
    }
    if (mPlayingDemo && Demo().ControlsOpen() && IsControlsInput(message)) {
        // An open replay dialog takes the real input, as a modal window would.
        Demo().ControlsMessage({window, message, wParam, lParam, GetTickMs()});
        return 0;
    }
    // In a replay, real characters and key presses go to the replay's own handlers; they are still
    // queued, but the queue then handles only closes.
    if (mPlayingDemo) {
        if (message == kWmChar)
            Demo().PlaybackKey(static_cast<int32_t>(wParam));
        else if (message == kWmKeyDown)
            HandleDeveloperKey(static_cast<int32_t>(wParam));
    }
    // Queued with the arrival tick; QueueMessage may still drop it.
    QueueMessage({window, message, wParam, lParam, GetTickMs()});

    if (message == kWmSize)
        mMinimizePending = wParam == kSizeMinimized;
    // Alt+F4 goes on to the system; other Alt keys would open its menu.
    if (message == kWmSysKeyDown && wParam != static_cast<WParam>(kVkF4))
        return 0;
    if (message == kWmClose) {
        CloseRequestHook();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void KavoAppBase::QueueMessage(const platform::Message& message) {
    // After a close nothing more is added, a timer straight after a timer is dropped, and a colour
    // or display change is dropped when one already waits; mNumDeferredMessages changes only
    // together with the deque.
    if (!mDeferredMessages.empty()) {
        // Nothing goes behind a close; timers never pile up.
        const platform::MessageId last = mDeferredMessages.back().message;
        if (last == platform::kWmClose)
            return;
        if (message.message == platform::kWmTimer && last == platform::kWmTimer)
            return;
        if (IsColorOrDisplayChange(message.message)) {
            for (const platform::Message& queued : mDeferredMessages)
                if (IsColorOrDisplayChange(queued.message))
                    return;
        }
    }
    mDeferredMessages.push_back(message);
    ++mNumDeferredMessages;
}

// Handles the queue in arrival order, or only its front when one is set; three queued with one set
// returns true with two left.
bool KavoAppBase::ProcessDeferredMessages(bool one) {
    while (!mDeferredMessages.empty()) {
        const platform::Message message = mDeferredMessages.front();
        mDeferredMessages.pop_front();
        --mNumDeferredMessages;
        // The mode switch is recorded by its outcome (the screen mode the
        // display takes): recorded as the Return it was pressed with, a
        // replay would hand that Return to the focused widget instead, and
        // a dialog would take it for its answer.
        if (mRecordingDemo && !mShutdown && !IsScreenModeToggle(message))
            Demo().WriteMessage(message);
        // A replay feeds its own events; only a close goes through.
        if (!mPlayingDemo)
            HandleDeferredMessage(message);
        // A close aimed at either of the application's own windows ends it, in a replay too;
        // mManualShutdown then makes replayed registry writes and deletes report success and reads
        // failure.
        if (message.message == platform::kWmClose && (message.window == mHWnd || message.window == mInvisHWnd)) {
            mManualShutdown = true;
            CloseApp();
        }
        if (one)
            break;
    }
    return !mDeferredMessages.empty();
}

bool KavoAppBase::IsScreenModeToggle(const platform::Message& message) const {
    using namespace platform;
    // Only a fresh press switches: Enter held with Alt repeats, and every
    // repeat would switch the screen mode back again.
    return message.message == kWmSysKeyDown && message.wParam == static_cast<WParam>(kVkReturn) && !mForceFullscreen &&
           !mForceWindowed && (message.lParam & kKeyWasDown) == 0;
}

// Runs one queued message on the loop's side: moves, sizes, activation and colour changes update
// application state; keys, characters, the wheel and the mouse go to the widget manager.
void KavoAppBase::HandleDeferredMessage(const platform::Message& message) {
    using namespace platform;
    const int32_t key = static_cast<int32_t>(message.wParam);
    switch (message.message) {
    case kWmMove:
        if (message.window == mHWnd && mIsPhysWindowed) {
            const WindowPlacement placement = GetWindowPlacement(mHWnd);
            // Only a normally shown physical window stores its position; a minimized or maximized
            // one leaves it as it was.
            if (placement.showCommand == kSwShow || placement.showCommand == kSwShowNormal) {
                mPreferredX = placement.normalRect.left;
                mPreferredY = placement.normalRect.top;
            }
        }
        break;
    case kWmSize:
        if (message.window == mHWnd && !mShutdown) {
            const bool minimized = message.wParam == kSizeMinimized;
            if (minimized != mMinimized) {
                mMinimized = minimized;
                if (minimized) {
                    if (mMuteOnLostFocus)
                        Mute(true);
                } else {
                    if (mMuteOnLostFocus)
                        Unmute(true);
                    mWidgetManager->MarkAllDirty();
                }
                HandleFocusChange();
            }
            // Maximizing is taken as a request for full screen.
            if (message.wParam == kSizeMaximized)
                SwitchScreenMode(false);
        }
        break;
    case kWmSysColorChange:
    case kWmDisplayChange:
        mWidgetManager->SysColorChangedAll();
        mWidgetManager->MarkAllDirty();
        break;
    case kWmActivateApp:
        if (message.window == mHWnd && !mIsHidden && !mShutdown) {
            HandleFocusChange();
            if (mActive && !mIsWindowed)
                mWidgetManager->MarkAllDirty();
            if (mUpdateCheckWatch && !mActive)
                CancelUpdateCheck(mWatchedWebPage);
        }
        break;
    case kWmKeyDown:
    case kWmSysKeyDown:
        // Input time is the tick of the last timer message, not the current tick.
        mLastInputTime = mLastTimerTime;
        if (IsScreenModeToggle(message)) {
            SwitchScreenMode(!mIsWindowed);
            ClearKeyStates();
            break;
        }
        // Ctrl+Alt+D flips the developer keys; while they are on, a key the developer handler
        // takes never reaches the widgets.
        if (key == 'D' && mWidgetManager->mKeyDown[kVkControl] && mWidgetManager->mKeyDown[kVkMenu])
            mDebugKeysEnabled = !mDebugKeysEnabled; // the confirmation sound plays nothing here
        if (!(mDebugKeysEnabled && HandleDeveloperKey(key)))
            mWidgetManager->KeyDown(key);
        break;
    case kWmKeyUp:
    case kWmSysKeyUp:
        mLastInputTime = mLastTimerTime;
        mWidgetManager->mLastInputUpdateCnt = mWidgetManager->mUpdateCnt;
        // Key-ups clear the widget manager's table directly; codes outside 0 to 254 are not
        // stored.
        if (key >= 0 && key < 255)
            mWidgetManager->mKeyDown[key] = false;
        // The release of Tab while Ctrl is held is kept from the focused widget.
        if (!(key == kVkTab && mWidgetManager->mKeyDown[kVkControl]) && mWidgetManager->mFocusWidget != nullptr)
            mWidgetManager->mFocusWidget->KeyUp(key);
        break;
    case kWmChar:
        mLastInputTime = mLastTimerTime;
        mWidgetManager->KeyChar(static_cast<char>(message.wParam));
        break;
    case kWmTimer:
        if (!mIsHidden && mRunning) {
            WatchWebPage();
            TrackMouse();
        }
        break;
    case kWmMouseWheel:
        mWidgetManager->mLastInputUpdateCnt = mWidgetManager->mUpdateCnt;
        // The wheel amount is the signed high word of wParam in units of kWheelDelta: one notch up
        // gives 1, one down -1.
        if (mWidgetManager->mFocusWidget != nullptr)
            mWidgetManager->mFocusWidget->MouseWheel(HighSigned16(static_cast<std::intptr_t>(message.wParam)) /
                                                     kWheelDelta);
        break;
    default:
        if (message.message >= kWmMouseMove && message.message <= kWmMButtonDblClk && !mIsHidden)
            HandleMouseMessage(message);
        break;
    }
}

void KavoAppBase::HandleMouseMessage(const platform::Message& message) {
    using namespace platform;
    // The coordinates are the signed low and high words of lParam, so points left of or above the
    // client area come out negative; RemapMouse then adjusts them before any widget sees them.
    int32_t x = LowSigned16(message.lParam);
    int32_t y = HighSigned16(message.lParam);
    mWidgetManager->RemapMouse(x, y);
    mLastInputTime = mLastTimerTime;
    mWidgetManager->MousePosition(x, y);
    if (!mMouseIn) {
        if (mRecordingDemo)
            Demo().WriteMouseInWindow(true);
        mMouseIn = true;
        ApplyCursor();
    }
    constexpr WParam kButtons = kMkLButton | kMkRButton | kMkMButton;
    // Capture is released only when no button other than the released one is still held: left up
    // with right still down keeps it.
    auto release = [&](WParam button, int32_t clickCount) {
        if ((message.wParam & kButtons & ~button) == 0)
            ReleaseCapture();
        mWidgetManager->MouseUp(x, y, clickCount);
    };
    // Click counts carry the button: 1 or 2 for left single or double, -1 or -2 for right, 3 for
    // middle.
    switch (message.message) {
    case kWmLButtonDown:
        // Only a left press takes the capture, so a drag that leaves the window still reports its
        // release.
        SetCapture(mHWnd);
        mWidgetManager->MouseDown(x, y, 1);
        break;
    case kWmLButtonDblClk:
        mWidgetManager->MouseDown(x, y, 2);
        break;
    case kWmRButtonDown:
        mWidgetManager->MouseDown(x, y, -1);
        break;
    case kWmRButtonDblClk:
        mWidgetManager->MouseDown(x, y, -2);
        break;
    case kWmMButtonDown:
        mWidgetManager->MouseDown(x, y, 3);
        break;
    case kWmLButtonUp:
        release(kMkLButton, 1);
        break;
    case kWmRButtonUp:
        release(kMkRButton, -1);
        break;
    case kWmMButtonUp:
        release(kMkMButton, 3);
        break;
    default:
        break;
    }
}

void KavoAppBase::WatchWebPage() {
    // Runs on each timer message; unsigned subtraction keeps every interval right across the tick
    // counter's wrap.
    const uint32_t now = platform::GetTickMs();
    // After a stall of the loop a new run of timer messages starts.
    if (now - mLastTimerTime > 500)
        mWatchRunStartTick = now;
    mLastTimerTime = now;
    // The page timeouts are judged only after 5000 ms of uninterrupted ticks: inactive over 8000
    // ms since the page opened cancels the check, active over 12000 ms clears the update flag.
    if (!mUpdateCheckWatch || now - mWatchRunStartTick <= 5000)
        return;
    if (now - mWebPageOpenTick > 8000 && !mActive)
        CancelUpdateCheck(mWatchedWebPage);
    else if (now - mWebPageOpenTick > 12000 && mActive)
        ClearUpdateFlag(mWatchedWebPage);
}

void KavoAppBase::TrackMouse() {
    const platform::Point cursor = platform::GetCursorPos();
    const platform::Point client = platform::ScreenToClient(mHWnd, cursor);
    // Inside means over the window and within the display's area of its client: client x 810 with
    // a display 800 wide counts as outside.
    bool inside = platform::WindowFromPoint(cursor) == mHWnd;
    if (inside && mDDInterface != nullptr)
        inside = client.x >= 0 && client.y >= 0 && client.x < mDDInterface->mDisplayWidth &&
                 client.y < mDDInterface->mDisplayHeight;
    // Only a change acts: it is recorded, the widgets get a mouse exit when it leaves, and the
    // cursor is reapplied.
    if (inside == mMouseIn)
        return;
    if (mRecordingDemo)
        Demo().WriteMouseInWindow(inside);
    if (!inside)
        mWidgetManager->MouseExit();
    mMouseIn = inside;
    ApplyCursor();
}

// Sees every message first while the screen saver runs; true means consumed with result set, false
// lets WindowProc go on, and once closing began everything passes.
bool KavoAppBase::CheckScreenSaverPassword(platform::WindowHandle window, platform::MessageId message,
                                           platform::WParam wParam, platform::LResult& result) {
    using namespace platform;
    if (!mIsScreenSaver || mScreenSaverClosing)
        return false;
    bool close = false;
    switch (message) {
    case kWmCreate:
        // The cursor position at creation is what the first mouse moves are measured against.
        if (!mScreenSaverCursorRecorded) {
            mScreenSaverCursor = GetCursorPos();
            mScreenSaverCursorRecorded = true;
        }
        return false;
    case kWmSysCommand: {
        const WParam command = wParam & 0xFFF0;
        if (command == kScMonitorPower) {
            mMonitorPowerTick = GetTickMs();
            mMonitorPowerSeen = true;
            return false;
        }
        // Closing, window switching and starting another screen saver are refused while it runs.
        if (command == kScClose || command == kScNextWindow || command == kScPrevWindow || command == kScScreenSave) {
            result = 0;
            return true;
        }
        return false;
    }
    case kWmMouseMove: {
        const platform::Point position = GetCursorPos();
        // A move that leaves the cursor where it was is ignored; moves one to three are swallowed
        // too, and the fourth closes.
        if (mScreenSaverCursorRecorded && position == mScreenSaverCursor) {
            result = 0;
            return true;
        }
        mScreenSaverCursor = position;
        mScreenSaverCursorRecorded = true;
        if (++mScreenSaverMoves <= 3) {
            result = 0;
            return true;
        }
        close = true;
        break;
    }
    case kWmKeyDown:
    case kWmSysKeyDown:
    case kWmLButtonDown:
    case kWmRButtonDown:
    case kWmMButtonDown:
    case kWmClose:
        close = true;
        break;
    case kWmActivate:
    case kWmActivateApp:
    case kWmNcActivate:
        // Activation messages close only on deactivation, a zero low word of wParam.
        close = (wParam & 0xFFFF) == 0;
        break;
    default:
        return false;
    }
    // Only messages for the main window close it.
    if (!close || window != mHWnd)
        return false;
    // Just after the monitor was switched off or on, activation, closing and
    // mouse moves are the system's doing, not the user's.
    const bool powerJustChanged = mMonitorPowerSeen && GetTickMs() - mMonitorPowerTick < 1000;
    if (powerJustChanged && (message == kWmActivate || message == kWmActivateApp || message == kWmNcActivate ||
                             message == kWmClose || message == kWmMouseMove))
        return false;
    // Closing posts kWmClose instead of closing at once; the flag set first lets that close, and
    // all that follows, through this check.
    mScreenSaverClosing = true;
    PostMessage(window, kWmClose, 0, 0);
    result = 0;
    return true;
}

} // namespace Kavo
