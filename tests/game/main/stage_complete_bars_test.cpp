// The stage-complete screen's goal bars, after a board that left the goals
// unmet: each bar is drawn filled along its length as far as the share its
// percentage reads, and no further.
#include "framework/graphics/image.h"
#include "game/board/stage.h"
#include "game/ui/user_manager.h"
#include "tests/game/main/new_player_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Game {
namespace {

class StageCompleteBarsTest : public NewPlayerRunTest {};

std::string LabelText(const Layout* layout, const std::string& name) {
    auto* label = layout != nullptr ? layout->GetControlAs<Kavo::HyperlinkWidget>(name) : nullptr;
    return label != nullptr ? label->mLabel : std::string();
}

TEST_F(StageCompleteBarsTest, EachBarIsDrawnAsFarAsItsPercentage) {
    Start();
    ASSERT_NO_FATAL_FAILURE(EnterFirstBoard("Barman"));
    BoardScreen* board = Board();
    ASSERT_NE(board->mStage, nullptr);
    const Stage& stage = *board->mStage;
    // The board brought part of each goal: drink, food, stuff.
    const int goals[3] = {stage.mDrinkCount, stage.mEatCount, stage.mStuffCount};
    const int shares[3] = {30, 60, 45};
    UserManager& users = *UserManager::GetInstance();
    for (int kind = 0; kind < 3; ++kind) {
        ASSERT_GE(goals[kind], 20) << kind;
        users.AddStatBC(kind, static_cast<float>(goals[kind] * shares[kind] / 100));
    }
    board->OnLevelComplete(true);
    ASSERT_TRUE(StepUntil([&] { return StageComplete() != nullptr; }, 3000));
    ShopScreen* complete = StageComplete();
    const ShopKind kinds[3] = {kShopDrink, kShopFood, kShopStuff};
    const char* const percents[3] = {"PercentDrinkLbl", "PercentFoodLbl", "PercentStuffLbl"};
    // The bars count up to what the stage holds, and the screen is drawn.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (App().GetOpenTipId() >= 0)
                App().CloseTip(false);
            for (ShopKind kind : kinds) {
                const ProgressBar& bar = complete->GetBar(kind);
                if (bar.mCurrent == 0 || bar.mCurrent != bar.mTarget)
                    return false;
            }
            return true;
        },
        3000));
    Step();

    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(percents[kind]);
        const std::string percent = LabelText(complete->GetLayout(), percents[kind]);
        EXPECT_EQ(percent, std::to_string(shares[kind]) + "%");
        const ProgressBar& bar = complete->GetBar(kinds[kind]);
        Kavo::Image* picture = bar.mSprite.GetImage();
        ASSERT_NE(picture, nullptr);
        // The bar's pictures lie along the row: the filled part keeps the
        // whole height and reaches the share of the width.
        ASSERT_GT(picture->GetWidth(), picture->GetHeight());
        EXPECT_EQ(bar.mDrawRect.mHeight, picture->GetHeight());
        const int drawnShare = bar.mDrawRect.mWidth * 100 / picture->GetWidth();
        EXPECT_LE(std::abs(drawnShare - std::atoi(percent.c_str())), 1)
            << "drawn " << bar.mDrawRect.mWidth << " of " << picture->GetWidth() << " pixels";
    }
}

} // namespace
} // namespace Game
