#include "platform/sdl/sdl_message_box.h"

#include <string>

#include "platform/box_process.h"
#include "platform/message_text_wrap.h"

namespace platform {
namespace {

// The width of the display the box shows on: its owner's, or the first
// (where SDL centres a box without one); 0 when SDL cannot tell.
int DisplayWidthFor(SDL_Window* owner) {
    int index = owner != nullptr ? SDL_GetWindowDisplayIndex(owner) : 0;
    if (index < 0)
        index = 0;
    SDL_Rect bounds{};
    return SDL_GetDisplayBounds(index, &bounds) == 0 ? bounds.w : 0;
}

} // namespace

int ShowSdlMessageBox(const SDL_MessageBoxData& box, int& answer) {
    const std::string message =
        WrapMessageText(box.message != nullptr ? box.message : "", MessageTextColumns(DisplayWidthFor(box.window)));
    SDL_MessageBoxData wrapped = box;
    wrapped.message = message.c_str();
    return RunBoxProcess([&] { return SDL_ShowMessageBox(&wrapped, &answer); });
}

} // namespace platform
