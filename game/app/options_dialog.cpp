/*
 * Binds the options layout's two volume sliders and two checkboxes and keeps the app, the current
 * user and the sound groups in step with them. The constructor fills the sliders from the user's
 * stored volumes (or the app's when there is no user) and the boxes from the app's display mode.
 * Slider moves write the user, the app and the group volume at once. Button 1 applies the screen
 * mode, starts the fly-out and saves the users.
 */
#include "game/app/options_dialog.h"

#include "framework/sound/sound_volume.h"
#include "framework/widget/checkbox.h"
#include "framework/widget/slider.h"
#include "game/app/game_app.h"
#include "game/app/sound_facade.h"
#include "game/ui/ui_sound.h"
#include "game/ui/user_manager.h"

namespace Game {

namespace {

// Volume-group codes given to SndSetVolume; the message codes below are passed to the app's
// ShowMessage.
constexpr int kEffectsGroup = 1;
constexpr int kMusicGroup = 3;
constexpr int kNotSupported = 5;
constexpr int kNotRecommended = 6;
constexpr int kNoWindowedMode = 7;

User* CurrentUser() {
    UserManager* users = UserManager::GetInstance();
    // Null both when there is no user manager and when it has no current user.
    return users != nullptr ? users->GetCurrentUser() : nullptr;
}

} // namespace

OptionsDialog::OptionsDialog(const std::string& layoutFile, int32_t id) : LayoutDialog(layoutFile, id, true) {
    Layout* layout = GetLayout();
    if (layout != nullptr) {
        mMusicVolume = layout->GetControlAs<Kavo::Slider>("MusicVolume");
        mEffectVolume = layout->GetControlAs<Kavo::Slider>("EffectVolume");
        m3DMode = layout->GetControlAs<Kavo::Checkbox>("3DMode");
        mFullScreen = layout->GetControlAs<Kavo::Checkbox>("FullScreen");
    }
    GameApp* app = gGameApp;
    // Without an app both volumes start at 0.0; a current user's stored volumes override either.
    double music = app != nullptr ? app->GetMusicVolume() : 0.0;
    double effects = app != nullptr ? app->GetSfxVolume() : 0.0;
    if (const User* user = CurrentUser()) {
        music = user->mMusicVolume;
        effects = user->mSfxVolume;
    }
    if (mMusicVolume != nullptr)
        mMusicVolume->SetValue(music);
    if (mEffectVolume != nullptr)
        mEffectVolume->SetValue(effects);
    // The groups are set here as well, so the sound matches the sliders before any slider is
    // moved.
    SndSetVolume(kEffectsGroup, Kavo::VolumePercent(effects));
    SndSetVolume(kMusicGroup, Kavo::VolumePercent(music));
    if (m3DMode != nullptr)
        m3DMode->SetChecked(app != nullptr && app->UsesHardware3D(), false);
    if (mFullScreen != nullptr)
        mFullScreen->SetChecked(app != nullptr && !app->IsWindowed(), false);
}

void OptionsDialog::SliderVal(int32_t id, double value) {
    GameApp* app = gGameApp;
    User* user = CurrentUser();
    if (id == kMusicSlider) {
        if (user != nullptr)
            user->mMusicVolume = static_cast<float>(value);
        if (app != nullptr)
            app->SetMusicVolume(value);
        // The group volume is read back from the app after setting it, so the group plays what the
        // app stored; the raw slider value is used only when there is no app.
        SndSetVolume(kMusicGroup, Kavo::VolumePercent(app != nullptr ? app->GetMusicVolume() : value));
    } else if (id == kEffectSlider) {
        if (user != nullptr)
            user->mSfxVolume = static_cast<float>(value);
        if (app != nullptr)
            app->SetSfxVolume(value);
        SndSetVolume(kEffectsGroup, Kavo::VolumePercent(app != nullptr ? app->GetSfxVolume() : value));
        // A sample of the new volume once the thumb is let go.
        if (mEffectVolume == nullptr || !mEffectVolume->mDragging)
            PlayUiSound("MouseEnter", true);
    }
}

void OptionsDialog::ButtonDepress(int32_t buttonId) {
    PlayUiSound("MouseDown", true);
    // Only button 1 closes the dialog, and not a second time during the fly-out; every press still
    // plays the click.
    if (buttonId != 1 || mState == FlyingOut || mState == Gone)
        return;
    GameApp* app = gGameApp;
    if (app != nullptr)
        app->SwitchScreenMode(mFullScreen == nullptr || !mFullScreen->IsChecked(),
                              m3DMode != nullptr && m3DMode->IsChecked(), false);
    mPendingResult = 1;
    mState = FlyingOut;
    if (UserManager* users = UserManager::GetInstance())
        users->Save();
}

void OptionsDialog::CheckboxCheck(int32_t id, bool checked) {
    PlayUiSound("MouseDown", true);
    GameApp* app = gGameApp;
    if (app == nullptr)
        return;
    // Turning 3D on where it is unsupported unchecks the box again and shows message 5; where it
    // is supported but not recommended the box stays checked with message 6. Turning it off is
    // never checked.
    if (id == k3DBox && checked) {
        if (!app->HardwareAccelSupported()) {
            if (m3DMode != nullptr)
                m3DMode->SetChecked(false, false);
            app->ShowMessage(kNotSupported);
        } else if (!app->HardwareAccelRecommended()) {
            app->ShowMessage(kNotRecommended);
        }
    } else if (id == kFullScreenBox && !checked && app->mForceFullscreen) {
        app->ShowMessage(kNoWindowedMode);
        if (mFullScreen != nullptr)
            mFullScreen->SetChecked(true, false);
    }
}

} // namespace Game
