// The volumes a player sets in the options are saved with the settings at
// the end of the run, read back by the next run (and again through the
// player's profile) and saved once more: the numbers must stay put.
#include "framework/widget/slider.h"
#include "game/app/options_dialog.h"
#include "platform/registry.h"
#include "tests/game/main/scripted_game_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace Game {
namespace {

class SettingsVolumesTest : public ScriptedGameRunTest {
protected:
    // The thumb moved to `value`, told as a drag tells it.
    static void Slide(Kavo::Slider* slider, double value) {
        ASSERT_NE(slider, nullptr);
        slider->SetValue(value);
        slider->mListener->SliderVal(slider->mId, slider->mValue);
    }

    void ExitFromMainMenu() {
        // An earlier run's box may have stood at the address of this one's.
        mAnswered = nullptr;
        AnswerMessageBoxes(1);
        Click(Menu()->GetButton(MainMenuScreen::Exit));
        ASSERT_TRUE(RunToShutdown(100));
        Finish();
    }

    // The saved music and effect volumes.
    std::pair<int32_t, int32_t> SavedVolumes() {
        platform::RegKey key;
        if (platform::RegOpenKey(platform::kRegCurrentUser, mKey, key) != platform::kRegOk)
            return {-1, -1};
        auto read = [&](const char* name) {
            int32_t value = -1;
            uint32_t type = 0;
            uint32_t size = sizeof value;
            platform::RegQueryValue(key, name, &type, &value, &size);
            return value;
        };
        const std::pair<int32_t, int32_t> volumes{read("MusicVolume"), read("SfxVolume")};
        platform::RegCloseKey(key);
        return volumes;
    }

    std::string mKey;
};

TEST_F(SettingsVolumesTest, VolumesSetInTheOptionsAreSavedAgainAsTheyWereRead) {
    // Percentages whose hundredths a double or a float holds a hair below
    // the whole number, and the ends.
    const std::pair<int32_t, int32_t> cases[] = {{82, 21}, {29, 58}, {1, 96}, {0, 100}};
    for (const auto& [music, effects] : cases) {
        SCOPED_TRACE(std::to_string(music) + " " + std::to_string(effects));
        // A new player on settings of its own: the last case's are gone.
        if (!mKey.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(UserData(), ec);
            platform::RegDeleteTree(platform::kRegCurrentUser, mKey);
        }
        Start();
        mKey = "SOFTWARE\\" + App().mRegKey;
        ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
        ASSERT_NO_FATAL_FAILURE(EnterNewPlayer("Ann"));
        Click(Menu()->GetButton(MainMenuScreen::Options));
        ASSERT_TRUE(StepUntil([&] { return Options() != nullptr && Options()->mState == LayoutDialog::Resting; }, 500));
        ASSERT_NO_FATAL_FAILURE(Slide(Options()->mMusicVolume, music / 100.0));
        ASSERT_NO_FATAL_FAILURE(Slide(Options()->mEffectVolume, effects / 100.0));
        Click(FindButton(Options(), 1));
        ASSERT_TRUE(StepUntil([&] { return Options() == nullptr; }, 300));
        ASSERT_NO_FATAL_FAILURE(ExitFromMainMenu());
        EXPECT_EQ(SavedVolumes(), std::make_pair(music, effects)) << "the first save";

        // The next run reads them, and the player's profile gives them again.
        Start();
        ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
        ASSERT_NO_FATAL_FAILURE(ExitFromMainMenu());
        EXPECT_EQ(SavedVolumes(), std::make_pair(music, effects)) << "the save after a restart";
    }
}

} // namespace
} // namespace Game
