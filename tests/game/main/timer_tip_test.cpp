// The clock's tip, as the board opens it once the first board has been
// played a minute: the bubble that tells of the clock leaves the clock's
// face in sight.
#include "framework/graphics/image.h"
#include "framework/util/rect.h"
#include "game/ui/tip_window.h"
#include "tests/game/main/new_player_run.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

constexpr int kTimerTip = 1;

class TimerTipTest : public NewPlayerRunTest {};

TEST_F(TimerTipTest, TheClockTipLeavesTheClockInSight) {
    Start();
    ASSERT_NO_FATAL_FAILURE(EnterFirstBoard("Reader"));
    // The player closes the tips and notices as they come, until the board
    // is free; then it has played nearly the minute after which the
    // clock's tip opens.
    ASSERT_TRUE(StepClosingNotices(
        [&] {
            return App().mDialogList.empty() && Board()->mState == BoardScreen::kPlaying && Board()->mIdleTicks < 0;
        },
        3000));
    Board()->mStateTicks = 5990;
    ASSERT_TRUE(StepUntil([&] { return App().GetOpenTipId() == kTimerTip; }, 100))
        << "ticks " << Board()->mStateTicks << " tip " << App().GetOpenTipId();
    Kavo::Dialog* tip = App().GetDialog(TipWindow::kDialogId);
    ASSERT_NE(tip, nullptr);
    const ImageSprite& face = Board()->mTimer.mRing;
    ASSERT_NE(face.GetImage(), nullptr);
    const int width = face.GetImage()->GetWidth(), height = face.GetImage()->GetHeight();
    const Kavo::IntRect clock(static_cast<int>(face.mX) - width / 2, static_cast<int>(face.mY) - height / 2, width,
                              height);
    const Kavo::IntRect bubble(tip->mX, tip->mY, tip->mWidth, tip->mHeight);
    EXPECT_FALSE(Kavo::WidgetContainer::RectsOverlap(bubble, clock))
        << "the tip " << ShowRect(bubble) << " lies over the clock " << ShowRect(clock);
}

} // namespace
} // namespace Game
