// The list of players, as the main menu's "Change player" opens it: the
// list writes its lines in black, so the line that creates a new player
// stands on a light ground, where it can be read; the question before a
// player is deleted names that player.
#include "framework/graphics/font.h"
#include "framework/widget/list_widget.h"
#include "game/app/change_user_dialog.h"
#include "game/ui/user_manager.h"
#include "platform/video_driver.h"
#include "tests/game/main/scripted_game_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Game {
namespace {

class PlayerListTest : public ScriptedGameRunTest {
protected:
    // The list as "Change player" opens it, at rest.
    ChangeUserDialog* OpenChooser() {
        Click(Menu()->GetButton(MainMenuScreen::ChangeUser));
        ChangeUserDialog* chooser = nullptr;
        const bool open = StepUntil(
            [&] {
                for (Kavo::Dialog* dialog : App().mDialogList)
                    if (auto* found = dynamic_cast<ChangeUserDialog*>(dialog))
                        chooser = found;
                return chooser != nullptr && chooser->mState == LayoutDialog::Resting;
            },
            500);
        EXPECT_TRUE(open);
        if (open)
            Step();
        return open ? chooser : nullptr;
    }
};

TEST_F(PlayerListTest, TheNewPlayerLineStandsOnALightGround) {
    Start();
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Reader"));
    ChangeUserDialog* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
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

TEST_F(PlayerListTest, TheDeleteQuestionNamesThePlayer) {
    Start();
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Reader"));
    ChangeUserDialog* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    // The selected line is not the current player's.
    auto* other = new User;
    other->mName = "Writer";
    UserManager::GetInstance()->AddUser(other);
    chooser->FillList();
    // The question waits in a loop of its own: what it says is kept and its
    // "Cancel" pressed.
    std::vector<std::string> said;
    AnswerMessageBoxes(2, &said);
    chooser->GetList()->SetSelect(1);
    const size_t before = said.size();
    Click(chooser->mDelete);
    const auto noBox = [&] {
        for (Kavo::Dialog* dialog : App().mDialogList)
            if (dynamic_cast<MessageDialog*>(dialog) != nullptr)
                return false;
        return true;
    };
    ASSERT_TRUE(StepUntil([&] { return said.size() > before && noBox(); }, 300));
    EXPECT_NE(said.back().find("Reader"), std::string::npos) << said.back();
    EXPECT_EQ(said.back().find("%s"), std::string::npos) << said.back();
    EXPECT_EQ(UserManager::GetInstance()->GetUserCount(), 2); // "Cancel"
}

} // namespace
} // namespace Game
