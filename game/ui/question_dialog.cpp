/*
 * A layout dialog in which Escape presses the button that the constructor found by id.
 */
#include "game/ui/question_dialog.h"

#include "framework/widget/button_widget.h"

namespace Game {

namespace {

Kavo::ButtonWidget* FindButton(Kavo::WidgetContainer& container, int32_t id) {
    for (Kavo::Widget* widget : container.GetWidgets()) {
        // Depth-first in container order: the first button with the id wins, and each widget is
        // also searched as a container of its own.
        if (auto* button = dynamic_cast<Kavo::ButtonWidget*>(widget); button != nullptr && button->mId == id)
            return button;
        if (Kavo::ButtonWidget* found = FindButton(*widget, id))
            return found;
    }
    return nullptr;
}

} // namespace

QuestionDialog::QuestionDialog(const std::string& layoutFile, int32_t id, bool modal, int32_t backButtonId)
    : LayoutDialog(layoutFile, id, modal), mBack(FindButton(*this, backButtonId)) {}

void QuestionDialog::KeyUp(int32_t key) {
    // Once the dialog is on its way out, its answer is given.
    if (key == kEscape) {
        // Esc is ignored once the dialog is flying out or gone, so an answer is not given twice;
        // without a back button Esc does nothing, and it never reaches the base.
        if (mBack != nullptr && mState != FlyingOut && mState != Gone)
            ButtonDepress(mBack->mId);
    } else {
        LayoutDialog::KeyUp(key);
    }
}

} // namespace Game
