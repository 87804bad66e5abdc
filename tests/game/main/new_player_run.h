#pragma once
// A scripted game run from the logos to the first board of a new player:
// the name typed in, "Play" on the main menu and the comics skipped.

#include "framework/widget/widget_container.h"
#include "game/ui/user_manager.h"
#include "tests/game/main/scripted_game_run.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {

class NewPlayerRunTest : public ScriptedGameRunTest {
protected:
    // From the started application to the board screen entered.
    void EnterFirstBoard(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
        ASSERT_NO_FATAL_FAILURE(EnterNewPlayer(name));
        ASSERT_NO_FATAL_FAILURE(PlayFromMainMenu());
    }
    // A new player's "Play" on the main menu, the comics skipped: the board
    // screen entered.
    void PlayFromMainMenu() {
        Click(Menu()->GetButton(MainMenuScreen::Play));
        ASSERT_TRUE(StepUntil([&] { return App().mEnteringScreen == Comics1(); }, 10));
        ASSERT_TRUE(StepUntil([&] { return Comics1()->GetSkip() != nullptr && Comics1()->GetSkip()->mVisible; }, 50));
        Click(Comics1()->GetSkip());
        ASSERT_TRUE(StepUntil([&] { return App().mEnteringScreen == Board(); }, 300));
    }
    // On the entered board: once it has settled the stage has begun and the
    // game can be continued; the quit question's "Main menu" then leaves it.
    void BeginStageAndLeaveToMainMenu() {
        ASSERT_TRUE(StepClosingNotices(
            [&] { return UserManager::GetInstance()->GetSecondGameFlag() && App().mDialogList.empty(); }, 3000));
        LayoutDialog* menu = nullptr;
        LayoutDialog* quit = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenQuitQuestion(menu, quit));
        Click(FindButton(quit, 2));
        ASSERT_TRUE(StepUntil([&] { return App().mEnteringScreen == Menu() && App().mDialogList.empty(); }, 300));
    }
    // A rectangle as a failure message shows it: "x,y wxh".
    static std::string ShowRect(const Kavo::IntRect& r) {
        return std::to_string(r.mX) + "," + std::to_string(r.mY) + " " + std::to_string(r.mWidth) + "x" +
               std::to_string(r.mHeight);
    }
};

} // namespace Game
