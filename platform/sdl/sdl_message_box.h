#pragma once
// Every desktop box the SDL drivers show (message boxes and the dialogs
// shown as boxes) goes through here, so that each fits the screen: SDL's box
// on X11 sizes itself to its longest line, so the text is broken into lines
// that fit the display the box shows on. The box runs in a process of its
// own (platform/box_process).

#include <SDL.h>

namespace platform {

// SDL_ShowMessageBox's result and answer for `box` with its message wrapped;
// -1 when the program is ending.
int ShowSdlMessageBox(const SDL_MessageBoxData& box, int& answer);

} // namespace platform
