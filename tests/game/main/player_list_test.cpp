// The list of players, as the main menu's "Change player" opens it: the
// list writes its lines in black, so the line that creates a new player
// stands on a light ground, where it can be read.
#include "framework/graphics/font.h"
#include "framework/widget/list_widget.h"
#include "game/app/change_user_dialog.h"
#include "platform/video_driver.h"
#include "tests/game/main/scripted_game_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Game {
namespace {

class PlayerListTest : public ScriptedGameRunTest {};

TEST_F(PlayerListTest, TheNewPlayerLineStandsOnALightGround) {
    Start();
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Reader"));
    Click(Menu()->GetButton(MainMenuScreen::ChangeUser));
    ChangeUserDialog* chooser = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (Kavo::Dialog* dialog : App().mDialogList)
                if (auto* found = dynamic_cast<ChangeUserDialog*>(dialog))
                    chooser = found;
            return chooser != nullptr && chooser->mState == LayoutDialog::Resting;
        },
        500));
    Step();
    Kavo::ListWidget* list = chooser->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->mFont, nullptr);
    ASSERT_EQ(list->mSelectIdx, 1) << "the player's own line is the selected one";
    // Line 0, across the list: mostly its ground, with the letters on it.
    const Kavo::Point at = list->GetAbsPos();
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(platform::GetVideoDriver()->ReadWindowPixels(App().mHWnd, width, height, argb));
    int light = 0, counted = 0;
    for (int y = at.mY; y < at.mY + list->mFont->GetHeight() && y < height; ++y)
        for (int x = at.mX; x < at.mX + list->mWidth && x < width; ++x, ++counted) {
            const uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            light += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 170 ? 1 : 0;
        }
    ASSERT_GT(counted, 0);
    EXPECT_GT(light * 2, counted) << light << " light pixels of " << counted << " under the new-player line at "
                                  << at.mX << "," << at.mY;
}

} // namespace
} // namespace Game
