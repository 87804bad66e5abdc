// The choose-user, options and title screens driven by scripted input, and
// the application's message boxes, name entry and tip operations.
#include "game/app/change_user_dialog.h"
#include "game/app/game_app.h"
#include "game/app/options_dialog.h"
#include "game/app/title_screen.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/resource/resource_manager.h"
#include "framework/util/buffer.h"
#include "framework/widget/checkbox.h"
#include "framework/widget/edit_widget.h"
#include "framework/widget/list_widget.h"
#include "framework/widget/slider.h"
#include "framework/widget/widget_manager.h"
#include "game/ui/edit_dialog.h"
#include "game/ui/resource_ids.h"
#include "game/ui/tip_window.h"
#include "game/ui/ui_sound.h"
#include "game/ui/user_manager.h"
#include "platform/file_system.h"
#include "tests/framework/app/app_test_environment.h"
#include "tests/framework/graphics/fake_font.h"
#include "tests/game/app/scripted_game_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace Game {
namespace {

using ScriptedApp = ScriptedGameApp;

// Records the name of each UI sound instead of playing it. mSoundSlot installs it, so every sound
// a dialog plays during a test ends up in mPlayed.
class SoundLog : public UiSoundPlayer {
public:
    void PlayUiSound(const std::string& name, bool) override { mPlayed.push_back(name); }
    std::vector<std::string> mPlayed;
};

// Built without a backing object and overrides only DeleteGroup, which logs the group name. The
// title tests swap it into mApp.mResourceManager and put the previous manager back before the
// local goes out of scope.
class GroupLog : public Kavo::ResourceManager {
public:
    GroupLog() : ResourceManager(nullptr) {}
    void DeleteGroup(const std::string& group) override { mDeleted.push_back(group); }
    std::vector<std::string> mDeleted;
};

class UserDialogsTest : public app_test::AppTestEnvironment {
protected:
    // Runs in a fixed order. The default font is set before any dialog measures text. The terms
    // file is loaded so the create-user line reads "New player". The Users folder exists before
    // LoadAll reads users.dat from it.
    UserDialogsTest() {
        FONT_DEFAULT = &mFont;
        // Places the list at (10, 20) with size 200 x 150, which the first test checks. The
        // buttons get IDs 1, 2 and 3 for Delete, Select and Cancel.
        Layout("UI/ChangeUser.txt", "[Main]\r\nID=7\r\nPosition=100,100,400,300\r\n"
                                    "[LBPos]\r\nType=Point\r\nX=10\r\nY=20\r\n"
                                    "[LBSize]\r\nType=Point\r\nX=200\r\nY=150\r\n"
                                    "[Delete]\r\nType=DialogButton\r\nID=1\r\n"
                                    "[Select]\r\nType=DialogButton\r\nID=2\r\n"
                                    "[Cancel]\r\nType=DialogButton\r\nID=3\r\n");
        Layout("UI/NewUser.txt", "[Main]\r\nID=101\r\n[Edit]\r\nType=Edit\r\nPosition=10,10,100,20\r\n"
                                 "[Ok]\r\nType=DialogButton\r\nID=1\r\n");
        Layout("terms.txt", "[Texts]\r\nCreateNewUser=New player\r\n");
        TerminsSlot().Get()->Load(WorkFolder() + "/terms.txt");
        platform::MakeDirectories(Folder());
        mUsers->LoadAll(Folder() + "/users.dat");
    }
    // Clears the global font pointer so it does not outlive mFont.
    ~UserDialogsTest() override { FONT_DEFAULT = nullptr; }

    // Creates the folders up to the last '/' so that names such as "UI/x.txt" can be written. The
    // ASSERT in this void helper returns only from the helper, not from the test.
    void Layout(const std::string& name, const std::string& text) {
        const std::string path = WorkFolder() + "/" + name;
        platform::MakeDirectories(path.substr(0, path.find_last_of('/')));
        ASSERT_TRUE(platform::WriteWholeFile(path, text));
    }
    std::string Folder() { return Platform().Folder() + "/Users"; }
    void AddUsers(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto* user = new User;
            user->mName = name;
            mUsers->AddUser(user);
        }
    }
    std::vector<std::string> Lines(ChangeUserDialog& dialog) {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.GetList()->GetLineCount(); ++i)
            lines.push_back(dialog.GetList()->GetStringAt(i));
        return lines;
    }
    // Reads users.dat back from disk, skips its first 32-bit field and returns the second, the
    // saved current-user index, where -1 means none.
    int32_t SavedIndex() {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(Folder() + "/users.dat", bytes));
        Kavo::Buffer buffer;
        buffer.SetData(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        buffer.ReadLong();
        return buffer.ReadLong();
    }

    Kavo::FakeFont mFont;
    // With mAnswers empty, every question the app asks is answered "no" and only recorded.
    ScriptedApp mApp{Platform().Folder() + "/program"};
    UserManager* mUsers = UserManager::GetInstance();
    std::shared_ptr<SoundLog> mSounds = std::make_shared<SoundLog>();
    platform::Installed<UiSoundPlayer> mSoundSlot{UiSoundPlayerSlot(), mSounds};
};

// With no players, Select and Delete start disabled, and Delete with nothing to act on asks
// nothing.
TEST_F(UserDialogsTest, WithoutUsersOnlyCreateNewUserShowsAndSelectAndDeleteAreOff) {
    ChangeUserDialog dialog("UI/ChangeUser.txt");
    EXPECT_EQ(Lines(dialog), std::vector<std::string>{"New player"});
    EXPECT_TRUE(dialog.mSelect->mDisabled);
    EXPECT_TRUE(dialog.mDelete->mDisabled);
    EXPECT_EQ(dialog.GetList()->GetRect(), Kavo::IntRect(10, 20, 200, 150));
    dialog.ButtonDepress(ChangeUserDialog::kDeleteButton);
    EXPECT_TRUE(mApp.mShown.empty());
}

TEST_F(UserDialogsTest, DeleteActsOnlyOnAUserLineAndTheLastDeleteLeavesNoSelection) {
    AddUsers({"Ann", "Bo"});
    ChangeUserDialog dialog("UI/ChangeUser.txt");
    EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"New player", "Ann", "Bo"}));
    EXPECT_EQ(dialog.GetList()->mSelectIdx, 2); // the current user
    EXPECT_FALSE(dialog.mDelete->mDisabled);

    dialog.GetList()->SetSelect(0);
    dialog.ButtonDepress(ChangeUserDialog::kDeleteButton); // line 0 is no user
    EXPECT_TRUE(mApp.mShown.empty());
    EXPECT_EQ(mUsers->GetUserCount(), 2);

    dialog.GetList()->SetSelect(1);
    // The empty answer queue makes this warning (message 3) a "no", so both players remain.
    dialog.ButtonDepress(ChangeUserDialog::kDeleteButton); // "no" to the warning
    EXPECT_EQ(mUsers->GetUserCount(), 2);
    mApp.mAnswers = {true, true};
    dialog.ButtonDepress(ChangeUserDialog::kDeleteButton);
    EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"New player", "Bo"}));
    EXPECT_EQ(dialog.GetList()->mSelectIdx, 1);
    dialog.ButtonDepress(ChangeUserDialog::kDeleteButton);
    EXPECT_EQ(Lines(dialog), std::vector<std::string>{"New player"});
    EXPECT_EQ(dialog.GetList()->mSelectIdx, -1);
    EXPECT_TRUE(dialog.mSelect->mDisabled);
    EXPECT_EQ(mApp.mShown, (std::vector<int>{3, 3, 3}));
    // Each question names the player of the selected line, not the current one.
    EXPECT_EQ(mApp.mSubjects, (std::vector<std::string>{"Ann", "Ann", "Bo"}));
    EXPECT_EQ(mUsers->GetUserCount(), 0);
}

TEST_F(UserDialogsTest, ADoubleClickOnLineZeroSelectsItAndSelectThereLeavesNoUser) {
    AddUsers({"Ann"});
    ChangeUserDialog dialog("UI/ChangeUser.txt");
    dialog.ListClicked(ChangeUserDialog::kListId, 0, 2);
    EXPECT_EQ(dialog.GetList()->mSelectIdx, 0);
    EXPECT_EQ(dialog.GetFlyState(), LayoutDialog::FlyingIn); // not acted on
    EXPECT_EQ(mApp.GetNewUserDialog(), nullptr);

    dialog.ButtonDepress(ChangeUserDialog::kSelectButton);
    EXPECT_EQ(mUsers->GetCurrentIndex(), -1);
    EXPECT_EQ(SavedIndex(), -1);
    EXPECT_EQ(dialog.GetFlyState(), LayoutDialog::FlyingOut);

    // A double click on a user selects it and acts as Select.
    ChangeUserDialog again("UI/ChangeUser.txt");
    again.ListClicked(ChangeUserDialog::kListId, 1, 2);
    EXPECT_EQ(mUsers->GetCurrentIndex(), 0);
    EXPECT_EQ(SavedIndex(), 0);
}

TEST_F(UserDialogsTest, ANewNameAddsAUserAndATakenOneAsksAgainWithOneDialogAlive) {
    AddUsers({"Ann"});
    mApp.mSfxVolume = 0.5;
    ChangeUserDialog dialog("UI/ChangeUser.txt");
    dialog.ListClicked(ChangeUserDialog::kListId, 0, 1);
    EditDialog* entry = mApp.GetNewUserDialog();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(mApp.GetDialog(101), entry);
    EXPECT_EQ(entry->mDialogListener, &dialog);

    // A taken name shows message 2 and puts a fresh entry under ID 101 in place of the first, so
    // only one entry is alive. No player is added.
    entry->mEdit->SetText("Ann");
    dialog.DialogButtonRelease(101, 1);
    EXPECT_EQ(mApp.mShown, std::vector<int>{2});
    EditDialog* second = mApp.GetNewUserDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, entry);
    EXPECT_EQ(mApp.GetDialog(101), second);
    EXPECT_EQ(mUsers->GetUserCount(), 1);

    second->mEdit->SetText("Cy");
    dialog.DialogButtonRelease(101, 1);
    EXPECT_EQ(mApp.GetDialog(101), nullptr);
    EXPECT_EQ(mApp.GetNewUserDialog(), nullptr); // forgotten once gone
    ASSERT_EQ(mUsers->GetUserCount(), 2);
    EXPECT_EQ(mUsers->GetCurrentUser()->mName, "Cy");
    EXPECT_EQ(mUsers->GetCurrentUser()->mSfxVolume, 0.5f);
    EXPECT_EQ(Lines(dialog).back(), "Cy");
    EXPECT_EQ(dialog.GetList()->mSelectIdx, 2);
}

TEST_F(UserDialogsTest, TheListsOwnNameIsRefusedAndANameInOtherLetterCaseIsAnotherPlayer) {
    AddUsers({"Ann"});
    // Saving with money 7 writes Ann.dat, and its bytes are kept to show that the later player
    // never touches this file.
    mUsers->SetMoney(7);
    mUsers->Save();
    std::string annBytes;
    ASSERT_TRUE(platform::ReadWholeFile(Folder() + "/Ann.dat", annBytes));
    ChangeUserDialog dialog("UI/ChangeUser.txt");
    // Opens the entry, types a name and confirms it, then kills dialog 101. A refused name leaves
    // a new entry open, and it must be closed before the next click can open one.
    auto enter = [&](const char* name) {
        dialog.ListClicked(ChangeUserDialog::kListId, 0, 1);
        ASSERT_NE(mApp.GetNewUserDialog(), nullptr);
        mApp.GetNewUserDialog()->mEdit->SetText(name);
        dialog.DialogButtonRelease(101, 1);
        mApp.KillDialog(101); // the player would close the entry asked again
    };
    // "users" is refused in either letter case (message 2 each time), matching the name of the
    // users.dat list file.
    for (const char* list : {"users", "USERS"})
        enter(list);
    EXPECT_EQ(mApp.mShown, (std::vector<int>{2, 2}));
    EXPECT_EQ(mUsers->GetUserCount(), 1);

    // "ann" differs from "Ann" only in letter case, yet it becomes a second player. It has its own
    // ann.dat with exactly that spelling, starts with zero money and is saved after Ann in
    // users.dat.
    enter("ann");
    ASSERT_EQ(mUsers->GetUserCount(), 2);
    dialog.ButtonDepress(ChangeUserDialog::kSelectButton); // "ann" is selected
    EXPECT_EQ(mUsers->GetCurrentUser()->mName, "ann");
    EXPECT_EQ(mUsers->GetMoney(), 0.0f); // not Ann's progress
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(Folder() + "/Ann.dat", after));
    EXPECT_EQ(after, annBytes);
    EXPECT_TRUE(platform::FileExistsExactName(Folder() + "/ann.dat"));
    UserManager saved;
    saved.LoadAll(Folder() + "/users.dat");
    ASSERT_EQ(saved.GetUserCount(), 2);
    EXPECT_EQ(saved.GetUser(0)->mName, "Ann");
    EXPECT_EQ(saved.GetUser(1)->mName, "ann");
    EXPECT_EQ(saved.GetMoney(), 0.0f);
}

TEST_F(UserDialogsTest, TheSlidersSetTheVolumesAndTheBoxesRefuseWhatCannotBe) {
    // Both sliders and both check boxes are given IDs, and the dialog is built after the current
    // player's music volume is set to 0.25, so the slider opens at that value.
    Layout("UI/options.txt", "[Main]\r\nPosition=100,100,400,300\r\n"
                             "[MusicVolume]\r\nType=Slider\r\nID=1\r\nPosition=10,10,100,10\r\n"
                             "[EffectVolume]\r\nType=Slider\r\nID=2\r\nPosition=10,40,100,10\r\n"
                             "[3DMode]\r\nType=CheckBox\r\nID=1\r\n[FullScreen]\r\nType=CheckBox\r\nID=2\r\n"
                             "[Ok]\r\nType=DialogButton\r\nID=1\r\n");
    AddUsers({"Ann"});
    mUsers->GetCurrentUser()->mMusicVolume = 0.25f;
    OptionsDialog dialog("UI/options.txt");
    ASSERT_NE(dialog.mMusicVolume, nullptr);
    EXPECT_DOUBLE_EQ(dialog.mMusicVolume->mValue, 0.25);
    EXPECT_TRUE(dialog.mFullScreen->IsChecked()); // the application starts full screen
    EXPECT_FALSE(dialog.m3DMode->IsChecked());

    // Each move updates both the current player's record and the app's live volume. The two moves
    // together log a single "MouseEnter" sound.
    dialog.SliderVal(OptionsDialog::kMusicSlider, 0.3);
    dialog.SliderVal(OptionsDialog::kEffectSlider, 0.6);
    EXPECT_FLOAT_EQ(mUsers->GetCurrentUser()->mMusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(mUsers->GetCurrentUser()->mSfxVolume, 0.6f);
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.3);
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 0.6);
    EXPECT_EQ(mSounds->mPlayed, std::vector<std::string>{"MouseEnter"});

    // Turning 3D on is refused with message 5. Turning full screen off while the app forces it is
    // refused with message 7. Each box stays as it was.
    dialog.m3DMode->SetChecked(true); // no hardware 3D here
    EXPECT_FALSE(dialog.m3DMode->IsChecked());
    mApp.mForceFullscreen = true;
    dialog.mFullScreen->SetChecked(false);
    EXPECT_TRUE(dialog.mFullScreen->IsChecked());
    EXPECT_EQ(mApp.mShown, (std::vector<int>{5, 7}));
}

// "UI/none.txt" is never written, so every control pointer is null and each call below must skip
// the missing control. Only the refused 3D box still shows message 5, and the entry without an
// edit box keeps flying in.
TEST_F(UserDialogsTest, MissingControlsAreSkipped) {
    OptionsDialog options("UI/none.txt");
    options.SliderVal(OptionsDialog::kEffectSlider, 0.5);
    options.CheckboxCheck(OptionsDialog::k3DBox, true);
    ChangeUserDialog users("UI/none.txt");
    users.UpdateButtons();
    EditDialog entry("UI/none.txt");
    entry.ButtonDepress(1);
    EXPECT_EQ(entry.GetFlyState(), LayoutDialog::FlyingIn);
    EXPECT_EQ(mApp.mShown, std::vector<int>{5});
}

TEST_F(UserDialogsTest, TheTitleLeavesForTheMenuOnlyOnceLoaded) {
    Layout("UI/Title.txt", "[Continue]\r\nType=DialogButton\r\nID=0\r\n[Slider]\r\nType=Point\r\nX=5\r\nY=6\r\n");
    auto* title = new TitleScreen(&mApp);
    mApp.mTitleScreen = title;
    mApp.mMainMenuScreen = new GameDialog(2, false);
    mApp.mWidgetManager->AddWidget(title);
    GroupLog groups;
    // groups is a local, so the previous manager is kept and put back at the end before groups is
    // destroyed.
    Kavo::ResourceManager* previous = std::exchange(mApp.mResourceManager, &groups);

    // Before SetLoaded, a click is ignored: no sound plays and the title stays. After it, the
    // click plays "MouseDown", swaps the title for the main menu and deletes the "TitleScreen"
    // resource group.
    title->MouseDown(10, 10, 1);
    EXPECT_TRUE(mSounds->mPlayed.empty());
    EXPECT_TRUE(mApp.mWidgetManager->HasWidget(title));
    title->SetLoaded();
    title->MouseDown(10, 10, 1);
    EXPECT_EQ(mSounds->mPlayed, std::vector<std::string>{"MouseDown"});
    EXPECT_FALSE(mApp.mWidgetManager->HasWidget(title));
    EXPECT_TRUE(mApp.mWidgetManager->HasWidget(mApp.mMainMenuScreen));
    EXPECT_EQ(groups.mDeleted, std::vector<std::string>{"TitleScreen"});
    mApp.mResourceManager = previous;
}

// Without a main menu screen to switch to, the continue button (ID 0) leaves the title's resource
// group in place.
TEST_F(UserDialogsTest, WithoutAMainMenuTheTitleKeepsItsPictures) {
    auto* title = new TitleScreen(&mApp);
    mApp.mTitleScreen = title;
    GroupLog groups;
    Kavo::ResourceManager* previous = std::exchange(mApp.mResourceManager, &groups);
    title->SetLoaded();
    title->ButtonDepress(0);
    EXPECT_TRUE(groups.mDeleted.empty());
    mApp.mResourceManager = previous;
}

TEST_F(UserDialogsTest, TheProgressBarDrawsTheLoadedShareOfItsPicture) {
    // The Slider point puts the bar's top-left corner at (5, 6). The 100 x 4 red picture therefore
    // covers rows 6 to 9, and row 7 is sampled.
    Layout("UI/Title.txt", "[Slider]\r\nType=Point\r\nX=5\r\nY=6\r\n");
    Kavo::MemoryImage bar;
    bar.Create(100, 4);
    std::fill(bar.GetBits(), bar.GetBits() + 400, 0xFFFF0000u);
    bar.BitsChanged();
    IMAGE_TITLE_PROGRESS = &bar;
    TitleScreen title(&mApp);
    title.Resize(0, 0, 200, 20);
    mApp.mLoadingThreadStarted = true;
    mApp.mNumLoadingThreadTasks = 200;
    // Red pixels equal BarWidth(done / 200, 100). For 1 task, 0.005 gives 0. For 100 tasks, 0.5
    // gives 50. For 200 tasks, 1.0 gives 100. The pixel at x = 5 + red is the first one past the
    // bar.
    for (const auto& [done, red] : {std::pair{1, 0}, std::pair{100, 50}, std::pair{200, 100}}) {
        mApp.mCompletedLoadingThreadTasks = done;
        Kavo::MemoryImage dest;
        dest.Create(200, 20);
        Kavo::Graphics g(&dest);
        title.Draw(&g);
        const uint32_t* row = dest.GetBits() + 7 * 200;
        EXPECT_EQ(std::count(row, row + 200, 0xFFFF0000u), red) << done;
        EXPECT_EQ(row[5 + red], 0xFF000000u) << done; // black beyond the bar
    }
    IMAGE_TITLE_PROGRESS = nullptr;
    mApp.mLoadingThreadStarted = false; // there is no thread to wait for
}

TEST(TitleBarTest, TheBarIsTheLoadedShareOfThePicture) {
    const struct {
        double progress;
        int width;
    } cases[] = {{0.0, 0}, {0.009, 0}, {0.01, 1}, {0.5, 50}, {1.0, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(TitleScreen::BarWidth(c.progress, 100), c.width) << c.progress;
}

// With no tip open, GetOpenTipId reports 32. Closing with mAge at 300 leaves the tip open and
// unseen. Only after one Update does the same close remove it and set mTipShown[5] to 1 on the
// current player's record.
TEST_F(UserDialogsTest, ClosingATipMarksItSeenAndAYoungTipStaysWhenOnlyOldOnesGo) {
    AddUsers({"Ann"});
    EXPECT_FALSE(mApp.IsTipOpen());
    EXPECT_EQ(mApp.GetOpenTipId(), 32);
    auto* tip = new TipWindow("text");
    tip->mTipId = 5;
    mApp.AddDialog(tip);
    EXPECT_TRUE(mApp.IsTipOpen());
    EXPECT_EQ(mApp.GetOpenTipId(), 5);
    tip->mAge = 300;
    mApp.CloseTip(true);
    EXPECT_TRUE(mApp.IsTipOpen());
    EXPECT_EQ(mUsers->GetCurrentRecord()->mTipShown[5], 0);
    tip->Update();
    mApp.CloseTip(true);
    EXPECT_FALSE(mApp.IsTipOpen());
    EXPECT_EQ(mUsers->GetCurrentRecord()->mTipShown[5], 1);
}

TEST_F(UserDialogsTest, MessageIdsOutsideTheTableShowNothing) {
    for (int id : {0, 4, 8})
        EXPECT_FALSE(mApp.GameApp::ShowMessage(id)) << id;
    EXPECT_EQ(mApp.GetDialogCount(), 0);
}

// Without a player the index is 0. Once the current player's stage is 7, it becomes 1.
TEST_F(UserDialogsTest, TheRestaurantFollowsTheCurrentUsersStage) {
    EXPECT_EQ(mApp.CurrentRestaurantIndex(), 0);
    AddUsers({"Ann"});
    mUsers->GetCurrentRecord()->mStageIndex = 7;
    EXPECT_EQ(mApp.CurrentRestaurantIndex(), 1);
}

} // namespace
} // namespace Game
