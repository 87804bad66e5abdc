/*
 * Tests the developer hotkeys that KavoAppBase::HandleDeveloperKey handles, along with the
 * confirm-key check. Each test builds a TestApp or LoopApp in the environment's work folder and
 * drives keys through Press, which sets the modifier state in the widget manager's key table
 * around the call. Results are read back from app fields, the installed profiler, the headless
 * desktop's message box log and files under the user data folder. The 3D-switch, video-stats and
 * screenshot tests call Initialize first, because those keys need the display.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app_test_environment.h"
#include "framework/app/kavo_app_base.h"
#include "framework/graphics/dd_interface.h"
#include "framework/graphics/graphics.h"
#include "framework/imagelib/image_lib.h"
#include "framework/util/profiler.h"
#include "framework/util/system_util.h"
#include "framework/widget/widget_manager.h"
#include "loop_test_app.h"
#include "platform/messages.h"
#include "test_app.h"

namespace app_test {
namespace {

// Each function key is an offset from F1, which assumes the F-key codes are consecutive; for
// example, F11 is F1 + 10.
constexpr int kF2 = platform::kVkF1 + 1;
constexpr int kF3 = platform::kVkF1 + 2;
constexpr int kF8 = platform::kVkF1 + 7;
constexpr int kF10 = platform::kVkF1 + 9;
constexpr int kF11 = platform::kVkF1 + 10;

class DeveloperKeysTest : public AppTestEnvironment {
protected:
    // Presses key with the given modifiers held in the widget manager's table.
    static bool Press(Kavo::KavoAppBase& app, int key, bool shift = false, bool control = false, bool alt = false) {
        // HandleDeveloperKey reads Shift, Control and Alt from this key-down array rather than
        // from the key, so Press writes them here first.
        bool* down = app.mWidgetManager->mKeyDown;
        down[platform::kVkShift] = shift;
        down[platform::kVkControl] = control;
        down[platform::kVkMenu] = alt;
        const bool handled = app.HandleDeveloperKey(key);
        // All three are cleared after every press, so the next Press in the same test starts with
        // no modifier held.
        down[platform::kVkShift] = down[platform::kVkControl] = down[platform::kVkMenu] = false;
        return handled;
    }

    // Returns the whole log of boxes the headless desktop has shown so far, so tests check it for
    // emptiness or size.
    std::vector<platform::HeadlessDesktopServices::MessageBoxRecord> Boxes() {
        return Platform().Desktop().MessageBoxLog();
    }
};

TEST_F(DeveloperKeysTest, ConfirmKeysAreEnterAndR) {
    TestApp app(WorkFolder());
    const struct {
        int32_t character;
        bool confirm;
    } cases[] = {{13, true}, {'r', true}, {'R', true}, {'e', false}, {'E', false}, {10, false}, {'r' + 256, false}};
    for (const auto& c : cases)
        EXPECT_EQ(app.IsConfirmKey(c.character), c.confirm) << c.character;
}

TEST_F(DeveloperKeysTest, OverlayLoopAndSpeedKeys) {
    TestApp app(WorkFolder());
    // Ctrl+F10 toggles slow motion: twice is back at full speed.
    EXPECT_TRUE(Press(app, kF10, false, true));
    // From 1.0 the toggle goes to 0.25 and from 0.25 back to 1.0. The 3.0 case shows that a value
    // other than 0.25 also goes to 0.25.
    EXPECT_DOUBLE_EQ(app.mUpdateMultiplier, 0.25);
    Press(app, kF10, false, true);
    EXPECT_DOUBLE_EQ(app.mUpdateMultiplier, 1.0);
    app.mUpdateMultiplier = 3.0;
    Press(app, kF10, false, true);
    EXPECT_DOUBLE_EQ(app.mUpdateMultiplier, 0.25);

    // F10 steps one frame; Shift+F10 runs again with nothing owed.
    Press(app, kF10);
    // Plain F10 puts the loop in mode 1, one frame per press.
    EXPECT_EQ(app.mLoopMode, 1);
    app.mUpdateFTimeAcc = 55.0;
    // Shift+F10 returns to mode 0, drops the 55.0 of accumulated update time and moves the last
    // time check to now, so the loop owes no catch-up frames.
    Press(app, kF10, true);
    EXPECT_EQ(app.mLoopMode, 0);
    EXPECT_EQ(app.mUpdateFTimeAcc, 0.0);
    EXPECT_EQ(app.mLastTimeCheck, platform::GetTickMs());

    // Shift+F3 three times: overlays on, showing the mouse position.
    for (int i = 0; i < 3; ++i)
        Press(app, kF3, true);
    EXPECT_TRUE(app.mShowFPS);
    EXPECT_EQ(app.mShowFPSMode, 1);
    Press(app, kF3);
    EXPECT_FALSE(app.mShowFPS);
    Press(app, kF3);
    EXPECT_TRUE(app.mShowFPS);
    EXPECT_EQ(app.mShowFPSMode, 1);

    // Keys outside the table, and 'R' without Alt, go on to the game.
    EXPECT_FALSE(Press(app, 'R'));
    EXPECT_FALSE(Press(app, platform::kVkF1));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DeveloperKeysTest, F2StartsTheProfilerAndShowsItsReportWhenPressedAgain) {
    auto profiler = std::make_shared<Kavo::Profiler>();
    // The profiler is installed before the app is built, so the app uses it and keeps it; the next
    // test shows the app adds its own only into an empty slot.
    platform::Installed<Kavo::Profiler> installed(Kavo::ProfilerSlot(), profiler);
    TestApp app(WorkFolder());
    // The first F2 must clear the 12.0 of owed update time, so the profiled run does not start
    // with catch-up frames.
    app.mUpdateFTimeAcc = 12.0;
    EXPECT_TRUE(Press(app, kF2));
    EXPECT_TRUE(profiler->IsRunning());
    EXPECT_EQ(app.mUpdateFTimeAcc, 0.0);
    EXPECT_TRUE(Boxes().empty());

    // Advancing the test clock by 40 between the two presses makes the report's total read 40.00.
    Platform().Clock().Advance(40);
    Press(app, kF2);
    EXPECT_FALSE(profiler->IsRunning());
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Perf Results");
    EXPECT_EQ(boxes[0].text, profiler->GetReport());
    // rfind with position 0 is a starts-with check: the report must open with the total time line.
    EXPECT_EQ(boxes[0].text.rfind("Total Time: 40.00", 0), 0u) << boxes[0].text;
}

TEST_F(DeveloperKeysTest, TheApplicationInstallsAProfilerOnlyWhenNoneIsInstalled) {
    // The slot must start empty; the app fills it on construction and empties it again on
    // destruction.
    ASSERT_EQ(Kavo::ProfilerSlot().Get(), nullptr);
    {
        TestApp app(WorkFolder());
        EXPECT_NE(Kavo::ProfilerSlot().Get(), nullptr);
    }
    EXPECT_EQ(Kavo::ProfilerSlot().Get(), nullptr);
}

TEST_F(DeveloperKeysTest, ShiftF8SwitchesThe3DModeAndSaysSo) {
    LoopApp app(WorkFolder());
    app.Initialize();
    ASSERT_FALSE(app.UsesHardware3D());
    // Switching the mode must initialise the display interface again, so its init count rises.
    const int initsBefore = app.mDDInterface->GetInitCount();
    Press(app, kF8, true);
    EXPECT_TRUE(app.UsesHardware3D());
    EXPECT_GT(app.mDDInterface->GetInitCount(), initsBefore);
    Press(app, kF8, true);
    EXPECT_FALSE(app.UsesHardware3D());
    const auto boxes = Boxes();
    // Each switch shows its own "Mode Switch" box: first ON, then OFF.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Mode Switch");
    EXPECT_EQ(boxes[0].text, "3D-Mode: ON");
    EXPECT_EQ(boxes[1].text, "3D-Mode: OFF");
}

TEST_F(DeveloperKeysTest, F8ShowsVideoStatsWithTheLiveImagesAndTheirTextures) {
    LoopApp app(WorkFolder());
    // Nothing to report before the display exists.
    app.ShowProgramInfo();
    EXPECT_TRUE(Boxes().empty());

    app.Initialize();
    Kavo::MemoryImage textured;
    textured.Create(8, 8);
    // The reader gives facts only for the one image made here, so exactly one live image counts
    // toward texture memory. Its 4096 bytes show up as 4 KB.
    app.mTextureFactsReader = [&textured](const Kavo::MemoryImage& image) -> std::optional<Kavo::TextureFacts> {
        if (&image != &textured)
            return std::nullopt;
        return Kavo::TextureFacts{4096, 4};
    };
    Press(app, kF8);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Video Stats");
    const std::string& text = boxes[0].text;
    // The report starts with the 3D state; its lines are separated by CRLF. The image count must
    // equal the app's live image count, and no sounds are loaded.
    EXPECT_EQ(text.rfind("3D-Mode is OFF (3D is ", 0), 0u) << text;
    EXPECT_NE(text.find(" on this system)\r\n\r\nNum Images: " + std::to_string(app.GetMemoryImageCount()) +
                        "\r\nNum Sounds: 0\r\nVideo Memory: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nTexture Memory: 4 KB\r\n"), std::string::npos) << text;
    // The single textured image is listed under R5G6B5 with its 4 KB, while A8R8G8B8 stays at zero
    // images and 0 KB.
    EXPECT_NE(text.find("\r\nR5G6B5: 1 - 4 KB\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nA8R8G8B8: 0 - 0 KB\r\n"), std::string::npos) << text;
}

TEST_F(DeveloperKeysTest, F11SavesTheDrawSurfaceAfterTheHighestNumberedScreenshot) {
    LoopApp app(WorkFolder());
    app.Initialize();
    // The screenshot folder is built from this path, which ends in a slash.
    ASSERT_EQ(Kavo::GetUserDataFolder(), Platform().UserDataFolder() + "/");
    const std::string folder = Platform().UserDataFolder() + "/_screenshots";
    std::filesystem::create_directories(folder);
    // Among these decoys only image3.png and IMAGE12.PNG count, matched without regard to case.
    // The .bak suffix, a non-numeric or empty number and another prefix are all skipped, so the
    // highest is 12 and the next shot is image13.
    for (const char* name : {"image3.png", "IMAGE12.PNG", "image99.png.bak", "imagex.png", "image.png", "shot40.png"})
        std::ofstream(folder + "/" + name) << "x";
    // A directory named like a screenshot is ignored too; were it counted, the next number would
    // be 51.
    std::filesystem::create_directories(folder + "/image50.png");

    {
        // The Graphics object lives in its own scope, so it is gone before F11 reads the surface.
        Kavo::Graphics g(app.mWidgetManager->mImage);
        g.SetColor(Kavo::Color(255, 0, 0));
        g.FillRect(0, 0, app.mWidth, app.mHeight);
    }
    Press(app, kF11);
    const auto shot = Kavo::ImageLib::LoadPng(folder + "/image13.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->mWidth, app.mWidth);
    EXPECT_EQ(shot->mHeight, app.mHeight);
    // The middle pixel must be nearly pure red: red at least 0xF0, and green and blue at most 8
    // each, instead of an exact value.
    const uint32_t pixel = shot->mBits[shot->mBits.size() / 2];
    EXPECT_GE((pixel >> 16) & 0xFF, 0xF0u) << std::hex << pixel;
    EXPECT_LE(pixel & 0xFFFF, 0x0808u) << std::hex << pixel;

    // The second shot numbers on from the new highest, 13.
    Press(app, kF11);
    EXPECT_TRUE(std::filesystem::exists(folder + "/image14.png"));
}

TEST_F(DeveloperKeysTest, ShiftF11DumpsTheLiveImagesLargestFirstIntoAFreshFolder) {
    TestApp app(WorkFolder());
    const std::string userData = Platform().UserDataFolder() + "/";
    Kavo::SetUserDataFolder(userData);
    std::filesystem::create_directories(userData + "_dump");
    // A file left in _dump must be gone after the dump, so the folder is emptied first.
    std::ofstream(userData + "_dump/stale.txt") << "old";

    Kavo::MemoryImage small;
    small.Create(2, 3);
    small.GetBits();
    small.mFilePath = "images/small";
    Kavo::MemoryImage large;
    // The two images are registered as live just by being constructed; their byte sizes are width
    // times height times 4 (100 × 50 × 4 = 20,000 and 2 × 3 × 4 = 24).
    large.Create(100, 50);
    large.GetBits()[0] = 0xFF112233;

    Press(app, kF11, true);
    EXPECT_FALSE(std::filesystem::exists(userData + "_dump/stale.txt"));
    std::ifstream in(userData + "_dump/imagelist.html", std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t largeRow = page.find("100 x 50<BR>20,000 bytes");
    const size_t smallRow = page.find("2 x 3<BR>24 bytes");
    ASSERT_NE(largeRow, std::string::npos) << page;
    ASSERT_NE(smallRow, std::string::npos) << page;
    // Rows go largest first, so the 20,000-byte image precedes the 24-byte one, and the small
    // image's file path appears in its row.
    EXPECT_LT(largeRow, smallRow);
    EXPECT_NE(page.find("images/small</TD>"), std::string::npos);

    // File numbers follow the sorted order: 0000 is the large image saved in full with its first
    // pixel unchanged. 0001 is the small image's thumbnail, written at 64 × 64 even though the
    // image is 2 × 3.
    const auto full = Kavo::ImageLib::LoadPng(userData + "_dump/img0000.png");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mWidth, 100);
    EXPECT_EQ(full->mBits[0], 0xFF112233u);
    const auto thumb = Kavo::ImageLib::LoadJpeg(userData + "_dump/thumb0001.jpg");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->mWidth, 64);
    EXPECT_EQ(thumb->mHeight, 64);
}

} // namespace
} // namespace app_test
