/*
 * Puts the desktop's message boxes, clipboard, web links and display size behind
 * SdlDesktopServices, on top of the SDL video subsystem held in mVideo. Text crosses in code page
 * 1251 and is turned into UTF-8 for SDL, and back again for what SDL returns. Calls that need
 * video return a plain answer when it did not start: the flags' default answer, false, empty text
 * or an empty DisplayInfo.
 */
#include "platform/sdl/sdl_desktop_services.h"

#include <SDL.h>

#include <vector>

#include "platform/drivers.h"
#include "platform/message_box.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_video_driver.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

struct Button {
    int answer;
    const char* label;
};

// Flags outside the button mask are ignored, and an unknown button set falls back to OK alone. The
// buttons are shown left to right in the order given, and the first is the Enter default.
std::vector<Button> ButtonsFor(std::uint32_t flags) {
    switch (flags & kMbButtonMask) {
    case kMbOkCancel:
        return {{kIdOk, "OK"}, {kIdCancel, "Cancel"}};
    case kMbYesNoCancel:
        return {{kIdYes, "Yes"}, {kIdNo, "No"}, {kIdCancel, "Cancel"}};
    case kMbYesNo:
        return {{kIdYes, "Yes"}, {kIdNo, "No"}};
    case kMbRetryCancel:
        return {{kIdRetry, "Retry"}, {kIdCancel, "Cancel"}};
    default:
        return {{kIdOk, "OK"}};
    }
}

Uint32 IconFor(std::uint32_t flags) {
    switch (flags & kMbIconMask) {
    case kMbIconError:
        return SDL_MESSAGEBOX_ERROR;
    case kMbIconWarning:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

// Null, meaning no owner, unless the installed video driver is the SDL one and an owner is given.
SDL_Window* OwnerWindow(WindowHandle owner) {
    const auto video = GetVideoDriver();
    const auto* sdl = dynamic_cast<const SdlVideoDriver*>(video.get());
    return sdl && owner ? sdl->SdlWindowOf(owner) : nullptr;
}

} // namespace

SdlDesktopServices::SdlDesktopServices() : mVideo(SDL_INIT_VIDEO) {}

int SdlDesktopServices::ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                                       std::uint32_t flags) {
    // The answer the flags name as default. It is also returned whenever the box cannot be shown
    // or is closed without a button.
    const int fallback = DefaultMessageBoxAnswer(flags);
    if (!mVideo.Started())
        return fallback;
    const std::vector<Button> buttons = ButtonsFor(flags);
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 buttonFlags = 0;
        if (i == 0)
            buttonFlags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Escape gives the same answer as a box that could not be shown. When no button carries
        // that answer, no button is marked for Escape.
        if (buttons[i].answer == fallback)
            buttonFlags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({buttonFlags, buttons[i].answer, buttons[i].label});
    }
    const std::string title = Cp1251ToUtf8(caption);
    const std::string message = Cp1251ToUtf8(text);
    const SDL_MessageBoxData box{IconFor(flags) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 OwnerWindow(owner),
                                 title.c_str(),
                                 message.c_str(),
                                 static_cast<int>(data.size()),
                                 data.data(),
                                 nullptr};
    int answer = -1;
    // A box that failed, or one closed without a button (answer stays negative), also gives the
    // fallback.
    if (ShowSdlMessageBox(box, answer) != 0 || answer < 0)
        return fallback;
    return answer;
}

bool SdlDesktopServices::SetClipboardText(std::string_view text) {
    return mVideo.Started() && SDL_SetClipboardText(Cp1251ToUtf8(text).c_str()) == 0;
}

std::string SdlDesktopServices::GetClipboardText() {
    if (!mVideo.Started())
        return {};
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result = Utf8ToCp1251(text);
    SDL_free(text);
    return result;
}

// Not gated on video having started, unlike the other calls.
bool SdlDesktopServices::OpenWebPage(std::string_view url) {
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

DisplayInfo SdlDesktopServices::GetDisplayInfo() {
    DisplayInfo info;
    SDL_DisplayMode mode{};
    if (!mVideo.Started() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return info;
    // The work area starts as the whole desktop mode and is narrowed only by usable bounds that
    // SDL reports with a positive size.
    info.width = mode.w;
    info.height = mode.h;
    // Bytes per pixel times 8, so a 4-byte format gives 32.
    info.bitsPerPixel = static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8;
    info.refreshRate = mode.refresh_rate;
    info.workArea = {0, 0, mode.w, mode.h};
    // SDL is asked for the usable bounds at most once a second, under the mutex so that concurrent
    // callers share the cache. A zero time point means it was never asked. A failed ask is also
    // cached, as no bounds, until the second passes.
    std::lock_guard lock(mUsableMutex);
    const auto now = std::chrono::steady_clock::now();
    if (mUsableAsked == std::chrono::steady_clock::time_point{} || now - mUsableAsked >= std::chrono::seconds(1)) {
        mUsable.reset();
        mUsableAsked = now;
        SDL_Rect usable{};
        // SDL gives x, y, width and height, while Rect takes edges: a usable {0, 27, 1920, 1053}
        // becomes {0, 27, 1920, 1080}.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            mUsable = Rect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    }
    if (mUsable)
        info.workArea = *mUsable;
    return info;
}

} // namespace platform
