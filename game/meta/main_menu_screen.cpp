/*
 * Runs the main menu. The constructor finds buttons in the layout by name and spaces the column.
 * Update adds a shine over Play every kShineEvery ticks and enables Reward and Map only while a
 * game can be continued; UpdateF keeps the name label current and asks once for a new player while
 * there is none. ButtonDepress turns each button into a screen switch or a dialog that answers to
 * this screen, and DialogButtonRelease handles the new-player and select-game answers, killing
 * each dialog whose answer reaches it. OnEnter and OnLeave start and stop the menu music.
 */
#include "game/meta/main_menu_screen.h"

#include "framework/graphics/graphics.h"
#include "framework/widget/button_widget.h"
#include "framework/widget/widget_manager.h"
#include "game/app/change_user_dialog.h"
#include "game/app/game_app.h"
#include "game/app/options_dialog.h"
#include "game/app/sound_facade.h"
#include "game/effects/tr_move_items.h"
#include "game/ui/edit_dialog.h"
#include "game/ui/help_dialog.h"
#include "game/ui/question_dialog.h"
#include "game/ui/update_pacing.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

constexpr int32_t kEscape = 27;
constexpr int32_t kF1 = 112;
// Message ids handed to the application's ShowMessage.
constexpr int32_t kExitQuestion = 1;
constexpr int32_t kEnterCorrectName = 2;

// False when there is no user manager.
bool ContinueFlag() {
    UserManager* users = UserManager::GetInstance();
    return users != nullptr && users->GetSecondGameFlag();
}

int PlayerCount() {
    UserManager* users = UserManager::GetInstance();
    return users != nullptr ? users->GetUserCount() : 0;
}

} // namespace

MainMenuScreen::MainMenuScreen(GameApp* app, const std::string& layoutPath) : GameDialog(kDialogId, false), mApp(app) {
    // Any of these lookups may return null; every later use checks.
    mLayout = std::make_unique<Layout>(layoutPath, this);
    mNameLabel = mLayout->GetControlAs<Kavo::ButtonWidget>("NameLbl");
    mReward = mLayout->GetControlAs<Kavo::ButtonWidget>("Reward");
    mMap = mLayout->GetControlAs<Kavo::ButtonWidget>("Map");
    mPlay = mLayout->GetControlAs<Kavo::ButtonWidget>("Play");
    PlaceButtonColumn();
}

MainMenuScreen::~MainMenuScreen() {
    mEffects.Clear();
}

// The column's order is Map, Reward, Help, Options, Exit; a button the layout lacks is left out.
void MainMenuScreen::PlaceButtonColumn() {
    for (const char* name : {"Map", "Reward", "Help", "Options", "Exit"})
        if (auto* button = mLayout->GetControlAs<Kavo::ButtonWidget>(name))
            mColumn.push_back(button);
    const std::optional<LayoutPoint> origin = mLayout->GetDesc("ButtonsXY");
    const std::optional<LayoutPoint> size = mLayout->GetDesc("ButtonsWH");
    // Without buttons there is no gap to share out.
    if (mColumn.empty() || !origin || !size)
        return;
    int32_t heights = 0;
    for (Kavo::ButtonWidget* button : mColumn)
        heights += button->mHeight;
    // The spare height is split by the button count, so a gap also follows the last button: a
    // height of 400 and five 60-pixel buttons leave 100, a gap of 20, and tops at y, y+80, y+160
    // and so on.
    const int32_t gap = (size->y - heights) / static_cast<int32_t>(mColumn.size());
    int32_t top = origin->y;
    for (Kavo::ButtonWidget* button : mColumn) {
        // Each button keeps its own size and takes the column's x.
        button->Resize(origin->x, top, button->mWidth, button->mHeight);
        top += button->mHeight + gap;
    }
}

// The first of these named buttons whose id matches wins; null when none matches.
Kavo::ButtonWidget* MainMenuScreen::GetButton(int32_t id) const {
    for (const char* name : {"Play", "Map", "Help", "Options", "Reward", "Exit", "ChangeUser"}) {
        auto* button = mLayout->GetControlAs<Kavo::ButtonWidget>(name);
        if (button != nullptr && button->mId == id)
            return button;
    }
    return nullptr;
}

void MainMenuScreen::Update() {
    GameDialog::Update();
    // A new shine starts 20 pixels up and left of Play's centre each time the counter is a
    // multiple of 500.
    if (mShineCounter % kShineEvery == 0 && mPlay != nullptr) {
        auto* shine = new TrMoveItems();
        shine->Load("particles/pieshine2.ini");
        shine->Start(static_cast<float>(mPlay->mX + mPlay->mWidth / 2 - 20),
                     static_cast<float>(mPlay->mY + mPlay->mHeight / 2 - 20));
        mEffects.Add(shine);
    }
    ++mShineCounter;
    const bool continuing = ContinueFlag();
    // Re-evaluated on every tick, so Reward and Map follow the continue flag as soon as it
    // changes.
    for (Kavo::ButtonWidget* button : {mReward, mMap})
        if (button != nullptr)
            button->SetDisabled(!continuing);
    mEffects.Update();
    // Unless PacedByRefresh, one full step of UpdateF runs here per Update.
    if (!PacedByRefresh())
        UpdateF(1.0f);
    MarkDirty();
}

void MainMenuScreen::UpdateF(float fraction) {
    mEffects.UpdateF(fraction);
    UserManager* users = UserManager::GetInstance();
    const User* current = users != nullptr ? users->GetCurrentUser() : nullptr;
    if (mNameLabel != nullptr)
        mNameLabel->mLabel = current != nullptr ? current->mName : std::string();
    // The flag is cleared first, so the question comes once; mode 0 means a name entered here does
    // not go on to press Play.
    if (mAskForUser && PlayerCount() == 0 && mApp != nullptr) {
        mAskForUser = false;
        mApp->ShowNewUserDialog(this, 0);
    }
}

void MainMenuScreen::Draw(Kavo::Graphics* g) {
    // The effects are not drawn here but in DrawOverlay.
    g->SetColor(Kavo::Color(0, 0, 0, 255));
    g->FillRect(0, 0, mWidth, mHeight);
    mLayout->DrawImages(g, 0);
    mLayout->DrawImages(g, 1);
    DeferOverlay(0);
}

void MainMenuScreen::DrawOverlay(Kavo::Graphics* g) {
    mEffects.Draw(g);
}

void MainMenuScreen::KeyUp(int32_t key) {
    // On release, Escape acts as the Exit button and F1 as the Help button.
    if (key == kEscape)
        ButtonDepress(Exit);
    else if (key == kF1)
        ButtonDepress(Help);
}

void MainMenuScreen::StartNewGame() {
    if (UserManager* users = UserManager::GetInstance())
        users->NewGame();
    if (mApp != nullptr)
        mApp->SwitchScreen(kToComics);
}

void MainMenuScreen::AddListenedDialog(Kavo::Dialog* dialog) {
    // Its answer comes here, which closes it.
    dialog->mDialogListener = this;
    // Only reached from ButtonDepress, after mApp has been checked.
    mApp->AddDialog(dialog);
}

void MainMenuScreen::ButtonDepress(int32_t buttonId) {
    // Without an application no button does anything, not even its sound.
    if (mApp == nullptr)
        return;
    mApp->PlaySound("MouseDown", true);
    switch (buttonId) {
    case Play:
        // Play and the exits through Exit keep the stop-music flag; Map and Reward clear it so the
        // music carries on.
        mStopMusicOnLeave = true;
        if (PlayerCount() == 0) {
            // Mode 1: once a valid name is entered, DialogButtonRelease presses Play again.
            mApp->ShowNewUserDialog(this, 1);
        } else if (ContinueFlag()) {
            // The question answers with 1 to continue, 2 for a new game; its cancel id and any
            // other answer only close it.
            auto* select = new QuestionDialog("UI/SelectGame.txt", kSelectGameDialog, true, kSelectGameCancel);
            select->mId = kSelectGameDialog;
            select->mDialogListener = this;
            mApp->AddDialog(select);
            // Esc goes to the question, not to the menu's exit beneath it.
            if (mWidgetManager != nullptr)
                mWidgetManager->SetFocus(select);
        } else {
            // With no game to continue, "continue" starts a new one.
            StartNewGame();
        }
        break;
    case Map:
        mStopMusicOnLeave = false;
        mApp->SwitchScreen(kToMap);
        break;
    case Help:
        AddListenedDialog(new HelpDialog("UI/help.txt"));
        break;
    case Options:
        AddListenedDialog(new OptionsDialog("UI/options.txt"));
        break;
    case Reward:
        mStopMusicOnLeave = false;
        mApp->SwitchScreen(kToReward);
        break;
    case Exit:
        // The application closes only when the exit question is answered yes.
        if (mApp->ShowMessage(kExitQuestion))
            mApp->CloseApp();
        break;
    case ChangeUser:
        AddListenedDialog(new ChangeUserDialog("UI/ChangeUser.txt"));
        break;
    default:
        break;
    }
}

// Each answer first gives the focus back to the menu.
void MainMenuScreen::DialogButtonRelease(int32_t dialogId, int32_t buttonId) {
    if (mApp == nullptr)
        return;
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(this);
    // Without the edit dialog the name is empty and the answer only closes it.
    if (dialogId == kNewUserDialog && buttonId == 1) {
        auto* entry = dynamic_cast<EditDialog*>(mApp->GetDialog(dialogId));
        const std::string name = entry != nullptr ? entry->GetText() : std::string();
        UserManager* users = UserManager::GetInstance();
        // A name the user manager refuses shows a message and reopens the entry in the same mode,
        // so a Play-started entry still goes on to play.
        if (!name.empty() && users != nullptr && !users->CanAddUser(name)) {
            const int mode = entry->mMode;
            mApp->ShowMessage(kEnterCorrectName);
            mApp->KillDialog(dialogId);
            mApp->ShowNewUserDialog(this, mode);
            return;
        }
        // The new player starts with the application's current music and sound volumes.
        if (!name.empty() && users != nullptr) {
            auto* user = new User;
            user->mName = name;
            user->mMusicVolume = static_cast<float>(mApp->GetMusicVolume());
            user->mSfxVolume = static_cast<float>(mApp->GetSfxVolume());
            users->AddUser(user);
            // Saved at once: quitting before the first stage keeps the player.
            users->Save();
            // Mode 1 presses Play again, which with a player now present asks to continue or
            // starts a new game.
            const bool playAfterwards = entry->mMode != 0;
            mApp->KillDialog(dialogId);
            if (playAfterwards)
                ButtonDepress(Play);
            return;
        }
    } else if (dialogId == kSelectGameDialog) {
        // Button 1 continues only while the flag still holds; otherwise it starts a new game like
        // button 2.
        if (buttonId == 1 && ContinueFlag()) {
            mApp->KillDialog(dialogId);
            mApp->SwitchScreen(kToBoard);
            return;
        }
        if (buttonId == 1 || buttonId == 2) {
            mApp->KillDialog(dialogId);
            StartNewGame();
            return;
        }
    }
    // Every other answer, including an empty name, only closes the dialog.
    mApp->KillDialog(dialogId);
}

void MainMenuScreen::OnEnter() {
    mEffects.Clear();
    // Starting at 400, the first shine comes 100 ticks after entering, then every 500.
    mShineCounter = 400;
    mStopMusicOnLeave = true;
    SndPlayMusic("music/mainmenu", 1000, 2000);
}

void MainMenuScreen::OnLeave() {
    // Leaving for the map or the reward screen keeps the music playing.
    if (mStopMusicOnLeave)
        SndStopMusic(500);
}

} // namespace Game
