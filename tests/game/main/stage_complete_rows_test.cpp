// The stage-complete screen's rows beside the board's counts: the kinds come
// in the same order on both, and each column of figures says what it counts,
// so that a player can tell the board's amount from what the stage brought.
#include "game/ui/user_manager.h"
#include "tests/game/main/new_player_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

class StageCompleteRowsTest : public NewPlayerRunTest {};

// The kinds (0 drink, 1 food, 2 stuff) from the top row down.
std::vector<int> TopDown(const Kavo::Widget* drink, const Kavo::Widget* food, const Kavo::Widget* stuff) {
    std::vector<std::pair<int, int>> rows{
        {drink->GetAbsPos().mY, 0}, {food->GetAbsPos().mY, 1}, {stuff->GetAbsPos().mY, 2}};
    std::sort(rows.begin(), rows.end());
    return {rows[0].second, rows[1].second, rows[2].second};
}

std::string Text(const Layout* layout, const std::string& name) {
    auto* label = layout != nullptr ? layout->GetControlAs<Kavo::HyperlinkWidget>(name) : nullptr;
    return label != nullptr && label->mVisible ? label->mLabel : std::string();
}

TEST_F(StageCompleteRowsTest, TheRowsFollowTheBoardsCountsAndEachColumnSaysWhatItCounts) {
    Start();
    ASSERT_NO_FATAL_FAILURE(EnterFirstBoard("Counter"));
    BoardScreen* board = Board();
    ASSERT_TRUE(board->mDrinkLabel != nullptr && board->mFoodLabel != nullptr && board->mStuffLabel != nullptr);
    UserManager& users = *UserManager::GetInstance();
    for (int kind = 0; kind < 3; ++kind)
        users.AddStatBC(kind, 50.0f + 10.0f * kind);
    board->OnLevelComplete(true);
    ASSERT_TRUE(StepUntil([&] { return StageComplete() != nullptr; }, 3000));
    ShopScreen* complete = StageComplete();
    ASSERT_TRUE(StepUntil([&] { return complete->mState == LayoutDialog::Resting; }, 500));

    EXPECT_EQ(TopDown(complete->GetKindLabel(kShopDrink), complete->GetKindLabel(kShopFood),
                      complete->GetKindLabel(kShopStuff)),
              TopDown(board->mDrinkLabel, board->mFoodLabel, board->mStuffLabel));

    // The board's counts are the stage's goal counts, which the screen's bars
    // show; the screen's amounts are what this board brought.
    const std::string boardCounts = Text(board->mLayout.get(), "GoalsLbl");
    const std::string screenBars = Text(complete->GetLayout(), "GoalsLbl");
    const std::string screenAmounts = Text(complete->GetLayout(), "GainsLbl");
    EXPECT_FALSE(boardCounts.empty());
    EXPECT_EQ(screenBars, boardCounts);
    EXPECT_FALSE(screenAmounts.empty());
    EXPECT_NE(screenAmounts, screenBars);
}

// The two numbers at the top of the board say what they count by a word
// beside or above each: the board's number within its stage, and the
// rating (which the time-up box takes points off).
TEST_F(StageCompleteRowsTest, TheBoardsTopNumbersEachHaveAWordBesideThem) {
    Start();
    ASSERT_NO_FATAL_FAILURE(EnterFirstBoard("Counter"));
    BoardScreen* board = Board();
    ASSERT_TRUE(board->mLevelLabel != nullptr && board->mMoneyLabel != nullptr);
    for (const Kavo::HyperlinkWidget* number : {board->mLevelLabel, board->mMoneyLabel}) {
        const Kavo::Point at = number->GetAbsPos();
        std::vector<std::string> words;
        for (Kavo::Widget* widget : board->GetWidgets()) {
            auto* label = dynamic_cast<Kavo::HyperlinkWidget*>(widget);
            if (label == nullptr || label == number || !label->mVisible)
                continue;
            const Kavo::Point near = label->GetAbsPos();
            // Touching the number's box, or within a few pixels of it.
            constexpr int kGap = 8;
            if (near.mX > at.mX + number->mWidth + kGap || near.mX + label->mWidth < at.mX - kGap ||
                near.mY > at.mY + number->mHeight + kGap || near.mY + label->mHeight < at.mY - kGap)
                continue;
            if (std::any_of(label->mLabel.begin(), label->mLabel.end(), [](char c) { return std::isalpha(c); }))
                words.push_back(label->mLabel);
        }
        EXPECT_EQ(words.size(), 1u) << "beside \"" << number->mLabel << "\": " << ::testing::PrintToString(words);
    }
}

} // namespace
} // namespace Game
