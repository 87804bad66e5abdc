// The game's start-up: the logos, the short load on the main thread, the
// long load on the loading thread while the title screen shows progress,
// the sound system once loading is done, and the shutdown.
#include "game/app/game_app.h"

#include "framework/resource/resource_manager.h"
#include "framework/sound/sound_volume.h"
#include "framework/util/path_util.h"
#include "framework/util/string_util.h"
#include "framework/util/system_util.h"
#include "framework/widget/widget_manager.h"
#include "game/app/game_over_dialog.h"
#include "game/app/sound_facade.h"
#include "game/ui/game_dialog.h"
#include "game/ui/image_desc_cache.h"
#include "game/ui/logo_screen.h"
#include "game/ui/resource_ids.h"
#include "game/ui/termins.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/system_info.h"

namespace Game {

namespace {

void SizeToGameArea(GameDialog& screen) {
    // Uses the fixed game size, not the window's mWidth and mHeight.
    screen.Resize(0, 0, GameApp::kGameWidth, GameApp::kGameHeight);
}

} // namespace

std::string GameApp::UsersFolder() {
    // Users sit below the user-data folder; with no folder set this is the relative "Users\".
    return Kavo::GetUserDataFolder() + "Users\\";
}

void GameApp::ShowLogos() {
    // Vertical sync only in fullscreen, matching SwitchScreenMode.
    mVSyncUpdates = !mIsWindowed;
    mWaitForVSync = !mIsWindowed;
    // Widgets below a modal dialog stop updating.
    mWidgetManager->mDefaultModalFlags.mRemoveFlags |= Kavo::WIDGETFLAGS_UPDATE;
    // The logo screen calls LoadStartup when it is done. It stays in mLogoScreen after removal,
    // and the destructor deletes it.
    auto* logos = new LogoScreen([this] { LoadStartup(); });
    logos->Resize(0, 0, mWidth, mHeight);
    mLogoScreen = logos;
    mWidgetManager->AddWidget(logos);
}

void GameApp::LoadStartup() {
    if (mLogoScreen != nullptr)
        mWidgetManager->RemoveWidget(mLogoScreen);
    // Any early failure marks loading as failed, so InitGame later does nothing, and reports the
    // resource error.
    auto fail = [this] {
        mLoadingFailed = true;
        ShowResourceError(true);
    };
    if (!mResourceManager->LoadManifest("properties/resources.xml")) {
        fail();
        return;
    }
    if (!mResourceManager->LoadGroup("Init") || !ExtractInitResources(*mResourceManager)) {
        fail();
        return;
    }
    // Cursor images come from the Init group, so they are set only after it has been loaded and
    // extracted.
    Kavo::Image* cursors[] = {IMAGE_CUSTOM_POINTER, IMAGE_CUSTOM_HAND, IMAGE_CUSTOM_DRAGGING, IMAGE_CUSTOM_TEXT};
    for (int32_t slot = 0; slot < 4; ++slot)
        SetCursorSlotImage(slot, cursors[slot]);
    SetCursorMode(true);
    if (!mResourceManager->LoadGroup("TitleScreen") || !ExtractTitleScreenResources(*mResourceManager)) {
        fail();
        return;
    }

    for (const StartupSteps::Step& step : mSteps.mStartupLoads)
        if (step)
            step();
    MusicListSlot().Get()->Load("sounds/music/music.txt");
    mBackgrounds.Load("data/backs.spr");
    // Termins are loaded before the lookups below and before the title screen is made.
    TerminsSlot().Get()->Load("data/termins.txt");
    // The framework asks about keeping 3D at the end in its own words unless
    // the game gives it its own, those the options dialog uses.
    for (const char* id : {"HARDWARE_ACCEL_CONFIRMATION", "HARDWARE_ACCEL_SWITCHED_ON", "HARDWARE_ACCEL_NOT_WORKING"}) {
        const std::string text = Termins::Lookup(id);
        // Lookup gives back the id itself when termins has no entry, so only texts actually found
        // replace the framework's.
        if (text != id)
            SetString(id, Kavo::StringToWString(text));
    }
    mSettings.Load("data/settings.txt", true);
    ControlDescsSlot().Get()->LoadInterface("ui/interf.txt");

    mWidgetManager->mDefaultModalFlags.mRemoveFlags |= Kavo::WIDGETFLAGS_UPDATE;
    if (mSteps.mMakeTitleScreen) {
        mTitleScreen = mSteps.mMakeTitleScreen(*this);
        if (mTitleScreen != nullptr) {
            SizeToGameArea(*mTitleScreen);
            mWidgetManager->AddWidget(mTitleScreen);
        }
    }

    const auto gameResources = GameResourceManagerSlot().Get();
    // The count is the sum of the three groups LoadingThreadProc loads, and each loaded resource
    // adds one through CountLoaded. For example, 300 game images, 40 bonuses and 500 game
    // resources make 840 tasks.
    mNumLoadingThreadTasks = gameResources->GetNumResources("") + mResourceManager->GetNumResources("Bonuses") +
                             mResourceManager->GetNumResources("Game");
    mWidgetManager->mDefaultModalFlags.mRemoveFlags |= Kavo::WIDGETFLAGS_UPDATE;

    // The whole path: on a fresh machine the user-data folder itself may
    // not exist yet.
    Kavo::MkDir(UsersFolder());

    GetImageDescByName("data/item.anim", false, true);

    // The sound storages are handed over after the thread begins; the sound system itself starts
    // only in InitGame.
    BeginLoadingThread();
    SndSetWaveStorage(mWaveStorage);
    SndSetDescrStorage(mDescrStorage);
}

void GameApp::CountLoaded() {
    // Runs on the loading thread; marking the title screen dirty makes it redraw its progress.
    ++mCompletedLoadingThreadTasks;
    if (mTitleScreen != nullptr)
        mTitleScreen->MarkDirty();
}

bool GameApp::LoadCounted(Kavo::ResourceManager& manager, const std::string& group) {
    manager.StartLoadGroup(group);
    while (manager.LoadNextResource()) {
        CountLoaded();
        // Checked after each resource, so a closing application stops the load within one
        // resource; false makes callers stop without reporting an error.
        if (mShutdown)
            return false;
    }
    return true;
}

void GameApp::LoadingThreadProc() {
    Kavo::ResourceManager& resources = *mResourceManager;
    // Game must load and extract without error before Bonuses is tried. A failure in either
    // reports the error, marks loading failed and closes the application.
    if (!LoadCounted(resources, "Game"))
        return;
    bool ok = !resources.HadError() && ExtractGameResources(resources);
    if (ok) {
        if (!LoadCounted(resources, "Bonuses"))
            return;
        ok = !resources.HadError() && ExtractBonusesResources(resources);
    }
    if (!ok) {
        ShowResourceError(false);
        mLoadingFailed = true;
        CloseApp();
        return;
    }
    // The game's own images; a failure among them is not fatal.
    if (!LoadCounted(*GameResourceManagerSlot().Get(), ""))
        return;

    // Catalogues load before BindImages, and screens are made only after the images are bound.
    for (const StartupSteps::Step& step : mSteps.mCatalogueLoads)
        if (step)
            step();
    if (const auto descs = ImageDescCacheSlot().Get())
        descs->BindImages();

    for (const StartupSteps::ScreenMaker& make : mSteps.mScreenMakers)
        if (make)
            make(*this);
    // The game-over dialog is made here whatever the screen makers did; the other slots may stay
    // null and are skipped.
    mGameOverDialog = new GameOverDialog();
    for (GameDialog* screen : {mMainMenuScreen, mBoardScreen, mRoomScreen, mComicsScene1, mComicsScene2, mComicsScene3,
                               mMapScreen, mGameOverDialog, mRewardDialog})
        if (screen != nullptr)
            SizeToGameArea(*screen);
    if (mBoardScreen != nullptr)
        mBoardScreen->SetVisible(false);

    if (mSteps.mLoadUsers)
        mSteps.mLoadUsers(UsersFolder() + "users.dat");
}

void GameApp::InitGame() {
    // After a failed load, no part of the game starts.
    if (mLoadingFailed)
        return;
    // Volumes go to channel 1 for effects and 3 for music, only when the sound system started.
    if (SndInit(mHWnd, platform::IsWindowsVistaOrLater())) {
        SndSetVolume(1, Kavo::VolumePercent(GetSfxVolume()));
        SndSetVolume(3, Kavo::VolumePercent(GetMusicVolume()));
    }
    if (mSteps.mRegisterGoals)
        mSteps.mRegisterGoals();
    // What loading found out about the saved games, and later save failures.
    if (UserManager* users = UserManager::GetInstance())
        users->SetNoticeHandler([this](const std::string& text) { ShowNotice(text); });
    SettingsNotices().SetHandler([this](const std::string& text) { ShowNotice(text); });
    if (const auto sound = SoundFacadeSlot().Get())
        sound->SetNoticeHandler([this](const std::string& text) { ShowNotice(text); });
    if (mTitleScreen != nullptr) {
        if (mSteps.mSetTitleLoaded)
            mSteps.mSetTitleLoaded(*mTitleScreen);
        // Marked dirty so the title screen redraws in its loaded state.
        mTitleScreen->MarkDirty();
    }
}

double GameApp::GetLoadingProgress() {
    if (mLoadingThreadStarted && mNumLoadingThreadTasks == 0)
        return 1.0;
    return KavoAppBase::GetLoadingProgress();
}

void GameApp::Shutdown() {
    // The tip closes while the user manager still exists, so its tip is recorded as seen.
    if (mSteps.mCloseTip)
        mSteps.mCloseTip();
    if (UserManager* users = UserManager::GetInstance())
        users->SetNoticeHandler(nullptr);
    SettingsNotices().SetHandler(nullptr);
    if (const auto sound = SoundFacadeSlot().Get())
        sound->SetNoticeHandler(nullptr);
    // Handlers are removed before the sound system stops, so no notice reaches the application
    // during teardown.
    SndShutdown();
    if (mWidgetManager != nullptr)
        mWidgetManager->RemoveAllWidgets(false, false);
}

void GameApp::GotFocus() {
    KavoAppBase::GotFocus();
    ReapplySoundVolumes();
}

void GameApp::ReapplySoundVolumes() {
    if (!SndIsEnabled())
        return;
    // A 100 ms wait, then five settings 20 ms apart: about 200 ms on the calling thread.
    platform::SleepMs(100);
    for (int i = 0; i < 5; ++i) {
        platform::SleepMs(20);
        SndSetVolume(1, Kavo::VolumePercent(GetSfxVolume()));
        SndSetVolume(3, Kavo::VolumePercent(GetMusicVolume()));
    }
}

void GameApp::LostFocus() {
    KavoAppBase::LostFocus();
    // The board is shaded only when it is visible and a program step for shading is set.
    if (mBoardScreen != nullptr && mBoardScreen->mVisible && mSteps.mShadeBoard)
        mSteps.mShadeBoard(*mBoardScreen);
}

} // namespace Game
