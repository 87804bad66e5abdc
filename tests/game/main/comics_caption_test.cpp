// The comics' captions, as the program shows them to a new player: the
// balloon under a caption holds its whole text, so that no row of the
// text's rectangle is left on the dark scene behind it (where the black
// letters would be lost).
#include "framework/util/rect.h"
#include "platform/video_driver.h"
#include "tests/game/main/scripted_game_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Game {
namespace {

class ComicsCaptionTest : public ScriptedGameRunTest {};

TEST_F(ComicsCaptionTest, TheBalloonLiesUnderEveryRowOfTheCaption) {
    Start();
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Reader"));
    Click(Menu()->GetButton(MainMenuScreen::Play));
    ASSERT_TRUE(StepUntil([&] { return App().mEnteringScreen == Comics1(); }, 10));
    const PageView* pages = Comics1()->GetPageView();
    ASSERT_NE(pages, nullptr);
    // The first caption written out whole.
    ASSERT_TRUE(StepUntil(
        [&] {
            return !pages->GetEntryText().empty() &&
                   pages->GetShownChars() == static_cast<int32_t>(pages->GetEntryText().size());
        },
        3000));
    Step();
    const Kavo::IntRect rect = pages->GetEntryRect();
    ASSERT_GT(rect.mHeight, 0);
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(platform::GetVideoDriver()->ReadWindowPixels(App().mHWnd, width, height, argb));
    // Each row: the balloon's light pixels over at least half of it (the
    // letters take the rest).
    std::vector<int> bareRows;
    for (int y = rect.mY; y < rect.mY + rect.mHeight && y < height; ++y) {
        int light = 0, counted = 0;
        for (int x = rect.mX; x < rect.mX + rect.mWidth && x < width; ++x, ++counted) {
            const uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            const int sum = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
            light += sum > 3 * 160 ? 1 : 0;
        }
        if (light * 2 < counted)
            bareRows.push_back(y - rect.mY);
    }
    EXPECT_TRUE(bareRows.empty()) << "\"" << pages->GetEntryText() << "\" in " << rect.mWidth << "x" << rect.mHeight
                                  << ": rows without the balloon " << ::testing::PrintToString(bareRows);
}

} // namespace
} // namespace Game
