// The main menu's Map and Reward buttons stay locked until the player's
// first stage has begun, and a locked button looks it: its face is not the
// face of the buttons that work beside it, until it opens.
#include "platform/video_driver.h"
#include "tests/game/main/new_player_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Game {
namespace {

class LockedButtonsTest : public NewPlayerRunTest {
protected:
    // The window's pixels of a strip at the left end of the button's face,
    // clear of its centred label.
    std::vector<uint32_t> FaceEnd(const Kavo::ButtonWidget& button) {
        int width = 0, height = 0;
        std::vector<uint32_t> argb;
        if (!platform::GetVideoDriver()->ReadWindowPixels(App().mHWnd, width, height, argb))
            return {};
        std::vector<uint32_t> strip;
        const Kavo::Point at = button.GetAbsPos();
        for (int y = at.mY + 3; y < at.mY + button.mHeight - 3; ++y)
            for (int x = at.mX + 3; x < at.mX + 13; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    strip.push_back(argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
        return strip;
    }
    void ExpectLooks(bool locked) {
        // The menu's update sets the lock; the frames after it show it.
        for (int i = 0; i < 2; ++i)
            Step();
        const Kavo::ButtonWidget* help = Menu()->GetButton(MainMenuScreen::Help);
        ASSERT_NE(help, nullptr);
        const std::vector<uint32_t> working = FaceEnd(*help);
        ASSERT_FALSE(working.empty());
        for (int32_t id : {MainMenuScreen::Map, MainMenuScreen::Reward}) {
            SCOPED_TRACE(id == MainMenuScreen::Map ? "Map" : "Reward");
            const Kavo::ButtonWidget* button = Menu()->GetButton(id);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->mDisabled, locked);
            if (locked)
                EXPECT_TRUE(FaceEnd(*button) != working) << "a locked button looks like one that works";
            else
                EXPECT_TRUE(FaceEnd(*button) == working) << "an open button looks unlike the others ";
        }
    }
};

TEST_F(LockedButtonsTest, MapAndRewardLookLockedUntilTheFirstStageHasBegun) {
    Start();
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Newcomer"));
    ASSERT_NO_FATAL_FAILURE(ExpectLooks(true));

    // The first stage begun and left for the main menu: the game can be
    // continued, and both buttons open.
    ASSERT_NO_FATAL_FAILURE(PlayFromMainMenu());
    ASSERT_NO_FATAL_FAILURE(BeginStageAndLeaveToMainMenu());
    ASSERT_NO_FATAL_FAILURE(ExpectLooks(false));
}

} // namespace
} // namespace Game
