#pragma once
// A question asked in a pop-up built from a layout file, which a person may
// leave unanswered: its way-back button, and Esc as well, close it with the
// answer that changes nothing.

#include <cstdint>
#include <string>

#include "game/ui/layout_dialog.h"

namespace Kavo {
class ButtonWidget;
} // namespace Kavo

namespace Game {

class QuestionDialog : public LayoutDialog {
public:
    static constexpr int32_t kEscape = 27;

    QuestionDialog(const std::string& layoutFile, int32_t id, bool modal, int32_t backButtonId);

    // Esc presses the way-back button, when the layout has one.
    void KeyUp(int32_t key) override;

    Kavo::ButtonWidget* GetBackButton() const { return mBack; }

private:
    Kavo::ButtonWidget* mBack = nullptr;
};

} // namespace Game
