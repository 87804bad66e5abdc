// The map's clouds drift inside the map's frame: while they move across the
// map, the border around it stays as it is.
#include "platform/video_driver.h"
#include "tests/game/main/new_player_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Game {
namespace {

// The sample backdrop's frame: its rim is a sixteenth of its height.
constexpr int kFrameLeft = 48;
constexpr int kFrameRight = 1024 - 48;
// Below the title plate and above the buttons at the bottom.
constexpr int kTop = 80;
constexpr int kBottom = 690;

class MapCloudsTest : public NewPlayerRunTest {
protected:
    // The window's pixels of the columns [left, right) between kTop and kBottom.
    std::vector<uint32_t> Columns(int left, int right) {
        int width = 0, height = 0;
        std::vector<uint32_t> argb;
        if (!platform::GetVideoDriver()->ReadWindowPixels(App().mHWnd, width, height, argb) || width < right ||
            height < kBottom)
            return {};
        std::vector<uint32_t> part;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = left; x < right; ++x)
                part.push_back(argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
        return part;
    }
};

TEST_F(MapCloudsTest, TheCloudsStayInsideTheMapsFrame) {
    Start();
    ASSERT_NO_FATAL_FAILURE(EnterFirstBoard("Cloudwatcher"));
    ASSERT_NO_FATAL_FAILURE(BeginStageAndLeaveToMainMenu());
    ASSERT_TRUE(StepUntil([&] { return !Menu()->GetButton(MainMenuScreen::Map)->mDisabled; }, 10));
    Click(Menu()->GetButton(MainMenuScreen::Map));
    ASSERT_TRUE(StepUntil([&] { return App().mEnteringScreen == Map(); }, 10));
    for (int i = 0; i < 3; ++i)
        Step();
    const std::vector<uint32_t> leftBorder = Columns(0, kFrameLeft);
    const std::vector<uint32_t> rightBorder = Columns(kFrameRight, 1024);
    const std::vector<uint32_t> inside = Columns(kFrameLeft, kFrameLeft + 200);
    ASSERT_FALSE(leftBorder.empty());
    // Long enough for the clouds to move well across the map.
    for (int i = 0; i < 300; ++i)
        Step();
    ASSERT_EQ(App().mEnteringScreen, Map());
    EXPECT_TRUE(Columns(kFrameLeft, kFrameLeft + 200) != inside) << "no cloud moved on the map";
    EXPECT_TRUE(Columns(0, kFrameLeft) == leftBorder) << "clouds drift over the frame's left side";
    EXPECT_TRUE(Columns(kFrameRight, 1024) == rightBorder) << "clouds drift over the frame's right side";
}

} // namespace
} // namespace Game
