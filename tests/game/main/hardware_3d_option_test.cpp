// 3D acceleration on a fresh start: the program tests the card once, and
// the software 3D device, which passes with a warning since it names no
// known card, is offered in the options but not taken by default. Ticking
// the box warns and keeps it ticked; its Ok switches 3D on.
#include "framework/widget/checkbox.h"
#include "game/app/options_dialog.h"
#include "tests/game/main/scripted_game_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

class Hardware3DOptionTest : public ScriptedGameRunTest {};

TEST_F(Hardware3DOptionTest, AFreshStartOffers3DAndTheOptionsSwitchItOn) {
    Start();
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Three"));
    EXPECT_TRUE(App().HardwareAccelSupported());
    EXPECT_FALSE(App().HardwareAccelRecommended());
    EXPECT_FALSE(App().UsesHardware3D());

    Click(Menu()->GetButton(MainMenuScreen::Options));
    ASSERT_TRUE(StepUntil([&] { return Options() != nullptr && Options()->mState == LayoutDialog::Resting; }, 500));
    OptionsDialog* options = Options();
    ASSERT_NE(options->m3DMode, nullptr);
    EXPECT_FALSE(options->m3DMode->IsChecked());

    // The message box the tick opens waits in a loop of its own: what it
    // says is kept and its Ok pressed.
    std::vector<std::string> said;
    const MessageDialog* answered = nullptr;
    App().mNestedStep = [&] {
        for (Kavo::Dialog* dialog : App().mDialogList) {
            auto* box = dynamic_cast<MessageDialog*>(dialog);
            if (box == nullptr || box == answered || box->mState != LayoutDialog::Resting)
                continue;
            said.push_back(box->mMessageText);
            answered = box;
            if (Kavo::ButtonWidget* ok = FindButton(box, 1)) {
                const Kavo::Point at = ok->GetAbsPos();
                PostClick(at.mX + ok->mWidth / 2, at.mY + ok->mHeight / 2);
            }
        }
    };
    Click(options->m3DMode);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("not recommended"), std::string::npos) << said[0];
    EXPECT_TRUE(options->m3DMode->IsChecked());

    Click(FindButton(options, 1));
    ASSERT_TRUE(StepUntil([&] { return Options() == nullptr; }, 500));
    EXPECT_TRUE(App().UsesHardware3D());
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_TRUE(App().UsesHardware3D());
}

} // namespace
} // namespace Game
