// 3D acceleration on a fresh start: the program tests the card once, and
// the software 3D device, which passes with a warning since it names no
// known card, is offered in the options but not taken by default. Ticking
// the box warns and keeps it ticked; its Ok switches 3D on, and the question
// at the end calls it as the options do.
#include "framework/widget/checkbox.h"
#include "game/app/options_dialog.h"
#include "platform/message_box.h"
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
    AnswerMessageBoxes(1, &said);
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

    // At the end the program asks whether to keep it, in the words of the
    // options.
    const size_t boxesBefore = Platform().Desktop().MessageBoxLog().size();
    Platform().Desktop().QueueMessageBoxAnswer(platform::kIdYes);
    EndProgram();
    const auto boxes = Platform().Desktop().MessageBoxLog();
    ASSERT_EQ(boxes.size(), boxesBefore + 1);
    for (const std::string& words : {boxes.back().text, boxes.back().caption}) {
        EXPECT_NE(words.find("3D acceleration"), std::string::npos) << words;
        EXPECT_EQ(words.find("Hardware Acceleration"), std::string::npos) << words;
    }
}

} // namespace
} // namespace Game
