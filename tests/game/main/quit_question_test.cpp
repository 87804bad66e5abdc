// The in-game menu's quit question and the main menu's select-game question,
// as the program opens them: the quit question hides the whole menu it was
// asked from, and either question can be left without an answer, by its
// way-back button or by Esc, back to where it was asked.
#include "game/app/game_menu_dialog.h"
#include "tests/game/main/new_player_run.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

class QuitQuestionTest : public NewPlayerRunTest {
protected:
    void EnterPlayingBoard(const std::string& name) {
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterFirstBoard(name));
        ASSERT_TRUE(StepClosingNotices(
            [&] { return App().mDialogList.empty() && Board()->mState == BoardScreen::kPlaying; }, 3000));
    }
    // Leaves a resting question either by its button of this id or by Esc.
    void LeaveUnanswered(LayoutDialog* question, int32_t backId, bool byEscape) {
        if (byEscape) {
            PressKey(platform::kVkEscape);
        } else {
            Kavo::ButtonWidget* back = FindButton(question, backId);
            ASSERT_NE(back, nullptr) << "the question has no way back";
            ASSERT_TRUE(back->mVisible);
            Click(back);
        }
    }
};

std::string Show(const Kavo::Widget& w) {
    return std::to_string(w.mX) + "," + std::to_string(w.mY) + " " + std::to_string(w.mWidth) + "x" +
           std::to_string(w.mHeight);
}

TEST_F(QuitQuestionTest, TheQuestionCoversTheMenuItWasAskedFrom) {
    ASSERT_NO_FATAL_FAILURE(EnterPlayingBoard("Quitter"));
    LayoutDialog* menu = nullptr;
    LayoutDialog* quit = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenQuitQuestion(menu, quit));
    // The menu stays open beneath the question.
    ASSERT_EQ(App().GetDialog(GameMenuDialog::kDialogId), menu);
    EXPECT_TRUE(quit->mX <= menu->mX && quit->mY <= menu->mY && quit->mX + quit->mWidth >= menu->mX + menu->mWidth &&
                quit->mY + quit->mHeight >= menu->mY + menu->mHeight)
        << "the question " << Show(*quit) << " leaves part of the menu " << Show(*menu) << " in sight";
}

class LeaveQuestionTest : public QuitQuestionTest, public ::testing::WithParamInterface<bool> {};

// Unanswered, the quit question gives the menu back, and the menu the stage.
TEST_P(LeaveQuestionTest, TheQuitQuestionLeadsBackToTheStage) {
    ASSERT_NO_FATAL_FAILURE(EnterPlayingBoard("Stayer"));
    LayoutDialog* menu = nullptr;
    LayoutDialog* quit = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenQuitQuestion(menu, quit));
    ASSERT_NO_FATAL_FAILURE(LeaveUnanswered(quit, GameMenuDialog::kQuitBack, GetParam()));
    ASSERT_TRUE(StepUntil([&] { return App().GetDialog(GameMenuDialog::kQuitDialogId) == nullptr; }, 300))
        << "the question is still open";
    ASSERT_FALSE(App().mShutdown);
    ASSERT_EQ(App().GetDialog(GameMenuDialog::kDialogId), menu) << "the menu closed with the question";
    EXPECT_FALSE(static_cast<GameMenuDialog*>(menu)->mLeaveToMainMenu);
    // The menu has the keys again: Esc closes it, and the stage goes on.
    PressKey(platform::kVkEscape);
    ASSERT_TRUE(StepUntil([&] { return App().mDialogList.empty(); }, 300));
    EXPECT_EQ(App().mEnteringScreen, Board());
    EXPECT_EQ(Board()->mState, BoardScreen::kPlaying);
}

// Asked on the main menu of a game that can be continued, the question
// "continue or start anew" can be left, and the menu stays as it was.
TEST_P(LeaveQuestionTest, TheSelectGameQuestionLeadsBackToTheMainMenu) {
    ASSERT_NO_FATAL_FAILURE(EnterPlayingBoard("Chooser"));
    ASSERT_NO_FATAL_FAILURE(BeginStageAndLeaveToMainMenu());

    Click(Menu()->GetButton(MainMenuScreen::Play));
    ASSERT_TRUE(StepUntil([&] { return App().GetDialog(MainMenuScreen::kSelectGameDialog) != nullptr; }, 10));
    auto* select = dynamic_cast<LayoutDialog*>(App().GetDialog(MainMenuScreen::kSelectGameDialog));
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(StepUntil([&] { return select->mState == LayoutDialog::Resting; }, 300));
    ASSERT_NO_FATAL_FAILURE(LeaveUnanswered(select, MainMenuScreen::kSelectGameCancel, GetParam()));
    ASSERT_TRUE(StepUntil([&] { return App().mDialogList.empty(); }, 300)) << "the question is still open";
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(App().mEnteringScreen, Menu());
    EXPECT_TRUE(App().mDialogList.empty()) << "Esc went on to the menu's exit question";
    EXPECT_FALSE(App().mShutdown);
}

INSTANTIATE_TEST_SUITE_P(ByButtonAndByEscape, LeaveQuestionTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Escape" : "Button"; });

} // namespace
} // namespace Game
