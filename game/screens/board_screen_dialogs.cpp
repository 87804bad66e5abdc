// The board screen's answers to the dialogs that open over it.
#include "framework/widget/widget_manager.h"
#include "game/app/game_app.h"
#include "game/app/game_menu_dialog.h"
#include "game/app/sound_facade.h"
#include "game/screens/board_screen.h"
#include "game/screens/fade_overlay.h"
#include "game/ui/profile_services.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

// The list number under which finished secret puzzles are kept among the user's items.
constexpr int kPostcardList = 3;

} // namespace

// Returns false when there is no app, no factory hook, or the hook gives no dialog. The secret
// branch of DialogButtonRelease then closes the shade and frees the clock itself.
bool BoardScreen::OpenPuzzle(int32_t mapIndex) {
    GameApp* app = gGameApp;
    GameDialog* puzzle = mHooks.mMakePuzzleDialog && app != nullptr ? mHooks.mMakePuzzleDialog(mapIndex) : nullptr;
    if (puzzle == nullptr)
        return false;
    SndStopMusic(500);
    puzzle->mDialogListener = this;
    // The puzzle covers the whole window, as when the map's post panel opens
    // it: its board and buttons are laid out for that. Entered once it is
    // added, its first tip (how pieces move) lies over it, not under it.
    puzzle->Resize(0, 0, app->GetWidth(), app->GetHeight());
    app->AddDialog(kPuzzleDialog, puzzle);
    puzzle->OnEnter();
    return true;
}

// Each case does its own dialog's work. After the switch, for any id, the app kills the dialog and
// focus returns to this screen if it is still a widget. Only then does the game menu's leave
// request switch screens.
void BoardScreen::DialogButtonRelease(int32_t dialogId, int32_t result) {
    GameApp* app = gGameApp;
    UserManager* users = UserManager::GetInstance();
    bool switchToMenu = false;
    switch (dialogId) {
    case kGameMenuDialog: {
        if (mPauseCount > 0) {
            CloseFadeOverlay();
            --mPauseCount;
        }
        // The leave flag is read here, while the menu is still registered, because it is killed
        // only after the switch.
        auto* menu = app != nullptr ? dynamic_cast<GameMenuDialog*>(app->GetDialog(kGameMenuDialog)) : nullptr;
        switchToMenu = menu != nullptr && menu->mLeaveToMainMenu;
        break;
    }
    case kSecretDialog: {
        mSecretShown = false;
        UserRecord* record = Record();
        auto maps = SecretMapTableSlot().Get();
        // The puzzle opens only when the pieces gathered equal the count the current map needs.
        // For a map of 6 pieces, 6 gathered opens it, while 5 closes the shade and releases the
        // clock. record is read in the next condition only when complete is true, which implies it
        // is not null.
        const bool complete = record != nullptr && maps != nullptr && maps->GetMapCount() > 0 &&
                              record->mSecretPieces == maps->GetPieceCount(record->mSecretMapIndex);
        if (!complete || !OpenPuzzle(record->mSecretMapIndex)) {
            CloseFadeOverlay();
            ReleaseTimerIfFree(kSecretDialog);
        }
        break;
    }
    case kPuzzleDialog: {
        PlayMusic();
        CloseFadeOverlay();
        // A tip the puzzle left open goes with it; it must not hold the clock.
        if (app != nullptr)
            app->CloseTip(false);
        ReleaseTimerIfFree(kPuzzleDialog);
        UserRecord* record = Record();
        if (users != nullptr && record != nullptr && mHooks.mSecretMapName) {
            const std::string name = mHooks.mSecretMapName(record->mSecretMapIndex);
            // Result 1 sets the entry's state to 1 and result 2 sets it to 0. Any other result
            // leaves the state alone, but the map index is still recorded as origin.
            if (ItemEntry* entry = users->FindOrAddItem(name, kPostcardList)) {
                entry->mOrigin = record->mSecretMapIndex;
                if (result == 1)
                    entry->mState = 1;
                else if (result == 2)
                    entry->mState = 0;
            }
        }
        break;
    }
    case kPenaltyDialog:
        OnPenaltyClosed(result);
        break;
    case kStageCompleteDialog:
        OnStageCompleteClosed(result);
        break;
    case kReaddDialog:
        // Puts this screen back among the widgets if it was removed, and replays the finished
        // level when the stage was complete.
        if (app != nullptr && !app->mWidgetManager->HasWidget(this))
            app->mWidgetManager->AddWidget(this);
        if (mState == kStageComplete)
            OnLevelComplete(true);
        break;
    case kSettleDialog:
        if (users != nullptr && users->IsGameInProgress())
            OnSettled();
        break;
    case kNewUserDialog:
        if (mPauseCount > 0) {
            CloseFadeOverlay();
            --mPauseCount;
        }
        break;
    case kOptionsDialog:
        CloseFadeOverlay();
        break;
    case kTipDialog:
        if (app != nullptr && app->GetDialog(kTipDialog) != nullptr) {
            mTipShown = false;
            // The idle counter restarts from kIdleAfterTip. The tip is marked shown only when its
            // id falls within the record's table.
            mIdleTicks = kIdleAfterTip;
            if (UserRecord* record = Record()) {
                const int tip = app->GetOpenTipId();
                if (tip >= 0 && tip < UserRecord::kTipCount)
                    record->mTipShown[static_cast<size_t>(tip)] = 1;
            }
            mTipArrow.reset();
            // A bonus notice or a secret piece still open keeps the clock held.
            ReleaseTimerIfFree(kTipDialog);
        }
        break;
    case kBonusUnlockDialog:
        if (app != nullptr)
            app->KillDialog(dialogId);
        ShowWaitingTips();
        ReleaseTimerIfFree(kBonusUnlockDialog);
        break;
    default:
        break;
    }
    if (app != nullptr) {
        app->KillDialog(dialogId);
        if (app->mWidgetManager->HasWidget(this))
            app->mWidgetManager->SetFocus(this);
        if (switchToMenu)
            app->SwitchScreen(8);
    }
}

} // namespace Game
