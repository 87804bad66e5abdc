/*
 * Shows a DialogLayout as an SDL message box with an error icon and no owner, and returns the text
 * of the button pressed. SdlDialogBoxFor flattens the layout: each enabled button becomes a box
 * button, and the text of every other control becomes a paragraph of the message. Run then builds
 * SDL's button table from that box.
 */
#include "platform/sdl/sdl_dialog_presenter.h"

#include <SDL.h>

#include "platform/sdl/sdl_message_box.h"
#include "platform/text_encoding.h"

namespace platform {

SdlDialogBox SdlDialogBoxFor(const DialogLayout& layout) {
    SdlDialogBox box;
    box.title = Cp1251ToUtf8(layout.caption);
    const DialogControl* defaultButton = nullptr;
    for (const DialogControl& control : layout.controls) {
        // Disabled buttons are left out, so they cannot be pressed. Each default-marked button
        // keeps its Enter mark.
        if (control.kind == DialogControl::Kind::Button) {
            if (!control.enabled)
                continue;
            box.buttons.push_back({control.text, control.isDefault, false});
            if (control.isDefault && defaultButton == nullptr)
                defaultButton = &control;
        } else if (!control.text.empty()) {
            if (!box.message.empty())
                box.message += "\n\n";
            box.message += Cp1251ToUtf8(control.text);
        }
    }
    // The last button answers Escape. When no button is marked default, the first one answers
    // Enter.
    if (!box.buttons.empty()) {
        box.buttons.back().escapeDefault = true;
        if (defaultButton == nullptr)
            box.buttons.front().enterDefault = true;
    }
    return box;
}

std::string SdlDialogPresenter::Run(const DialogLayout& layout) {
    const SdlDialogBox box = SdlDialogBoxFor(layout);
    std::vector<std::string> labels;
    std::vector<SDL_MessageBoxButtonData> buttons;
    labels.reserve(box.buttons.size());
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        labels.push_back(Cp1251ToUtf8(box.buttons[i].text));
        Uint32 flags = 0;
        if (box.buttons[i].enterDefault)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (box.buttons[i].escapeDefault)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // Each button's id is its index in box.buttons, so the answer maps back to that button's
        // text.
        buttons.push_back({flags, static_cast<int>(i), nullptr});
    }
    // The text pointers are taken only once labels is complete, and labels outlives the box shown.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].text = labels[i].c_str();
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_ERROR | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  nullptr,
                                  box.title.c_str(),
                                  box.message.c_str(),
                                  static_cast<int>(buttons.size()),
                                  buttons.data(),
                                  nullptr};
    int pressed = -1;
    // A failed box, no button pressed, or an id outside the table gives empty text. Otherwise the
    // result is the button's text as given in the layout, in code page 1251.
    if (ShowSdlMessageBox(data, pressed) != 0 || pressed < 0 || pressed >= static_cast<int>(box.buttons.size()))
        return {};
    return box.buttons[static_cast<size_t>(pressed)].text;
}

} // namespace platform
