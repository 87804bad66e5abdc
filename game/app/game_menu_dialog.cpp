/*
 * Handles the in-game menu's button presses and the answers of the dialogs it opens. Each press
 * plays a click, and the options, help and quit dialogs are opened with the menu as their
 * listener, so their answers come back to DialogButtonRelease, which removes them and gives focus
 * back to the menu. Closing sets Close as the pending result and starts the fly-out. The leave
 * flag is set first only when the quit question answers 2.
 */
#include "game/app/game_menu_dialog.h"

#include "framework/widget/widget_manager.h"
#include "game/app/game_app.h"
#include "game/ui/help_dialog.h"
#include "game/ui/question_dialog.h"
#include "game/ui/ui_sound.h"

namespace Game {

GameMenuDialog::GameMenuDialog(const std::string& layoutPath) : LayoutDialog(layoutPath, kDialogId, true) {}

void GameMenuDialog::StartClosing() {
    // After the fly-out has started, a further close request changes nothing; otherwise the result
    // is Close, the same value the Close button carries.
    if (mState == FlyingOut || mState == Gone)
        return;
    mPendingResult = Close;
    mState = FlyingOut;
}

void GameMenuDialog::ButtonDepress(int32_t buttonId) {
    PlayUiSound("MouseDown", true);
    GameApp* app = gGameApp;
    switch (buttonId) {
    case Options:
        // The options dialog is made only through the app's factory step; with no step, or a step
        // that gives null, nothing opens.
        if (app != nullptr && app->mSteps.mMakeOptionsDialog) {
            if (GameDialog* options = app->mSteps.mMakeOptionsDialog()) {
                options->mDialogListener = this;
                app->AddDialog(options);
            }
        }
        break;
    case Help:
        if (app != nullptr) {
            auto* help = new HelpDialog("UI/help.txt");
            help->mDialogListener = this;
            app->AddDialog(help);
        }
        break;
    case Quit:
        if (app != nullptr) {
            // kQuitBack (3) is the question's way back, which DialogButtonRelease treats as
            // leaving the menu open.
            auto* quit = new QuestionDialog("UI/QuitGame.txt", kQuitDialogId, true, kQuitBack);
            quit->mIsModal = true;
            quit->mDialogListener = this;
            app->AddDialog(quit);
            app->mWidgetManager->SetFocus(quit);
        }
        break;
    case Close:
        StartClosing();
        break;
    default:
        break;
    }
}

void GameMenuDialog::KeyUp(int32_t key) {
    // Escape takes the same path as the Close button, so it also plays the click.
    if (key == kEscape)
        ButtonDepress(Close);
    else
        LayoutDialog::KeyUp(key);
}

void GameMenuDialog::DialogButtonRelease(int32_t dialogId, int32_t result) {
    GameApp* app = gGameApp;
    if (dialogId == kQuitDialogId) {
        if (result == 1 && app != nullptr)
            app->CloseApp();
        else if (result == 2) {
            mLeaveToMainMenu = true;
            StartClosing();
        }
    }
    // Without an app, no focus change and no dialog removal happen, even after the quit answers.
    if (app == nullptr)
        return;
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(this);
    app->KillDialog(dialogId);
}

} // namespace Game
