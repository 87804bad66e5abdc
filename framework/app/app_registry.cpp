// Settings under "SOFTWARE\" + the registry key of the current user.
#include "framework/app/kavo_app_base.h"
#include "framework/sound/sound_volume.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"

namespace Kavo {

namespace {

// Splits a value path at its last '\' into the key below the application's
// key and the value name.
void SplitValuePath(const std::string& appKey, const std::string& valuePath, std::string& key, std::string& name) {
    // Example: with appKey "SOFTWARE\Game", "Sound\Volume" gives key "SOFTWARE\Game\Sound" and
    // name "Volume"; "Volume" alone gives the application key itself and name "Volume".
    const size_t slash = valuePath.rfind('\\');
    if (slash == std::string::npos) {
        key = appKey;
        name = valuePath;
    } else {
        key = appKey + "\\" + valuePath.substr(0, slash);
        name = valuePath.substr(slash + 1);
    }
}

} // namespace

bool KavoAppBase::WriteRegValue(const std::string& valuePath, uint32_t type, const void* data, uint32_t size) {
    // With no key name every write returns false, so until LoadSettings has a key, settings writes
    // change nothing.
    if (mRegKey.empty())
        return false;
    // A replay never touches the registry: it answers what the recording saw.
    if (mPlayingDemo && OnDemoThread())
        return mManualShutdown || Demo().ReadOutcome(DemoEvent::RegistryWrite);
    // The key is opened first and created only if opening fails; when both fail, false is returned
    // and, while recording, recorded.
    std::string keyPath;
    std::string name;
    SplitValuePath("SOFTWARE\\" + mRegKey, valuePath, keyPath, name);
    platform::RegKey key;
    if (platform::RegOpenKey(platform::kRegCurrentUser, keyPath, key) != platform::kRegOk &&
        platform::RegCreateKey(platform::kRegCurrentUser, keyPath, key) != platform::kRegOk) {
        // Writes made while mKeepingChosenSettings is set leave no outcome in the recording.
        if (mRecordingDemo && OnDemoThread() && !mKeepingChosenSettings)
            Demo().WriteOutcome(DemoEvent::RegistryWrite, false);
        return false;
    }
    // Success here means the key could be opened or made; the status of RegSetValue itself does
    // not change the result or what is recorded.
    platform::RegSetValue(key, name, type, data, size);
    platform::RegCloseKey(key);
    if (mRecordingDemo && OnDemoThread() && !mKeepingChosenSettings)
        Demo().WriteOutcome(DemoEvent::RegistryWrite, true);
    return true;
}

// type, data and size are in-out as for the registry query; in a replay the recorded read fills
// them, and once mManualShutdown is set a replayed read reports failure, while replayed writes and
// deletes report success.
bool KavoAppBase::ReadRegValue(const std::string& valuePath, uint32_t* type, void* data, uint32_t* size) {
    if (mRegKey.empty())
        return false;
    if (mPlayingDemo && OnDemoThread())
        return !mManualShutdown && Demo().ReadRegistryRead(type, data, size);
    std::string keyPath;
    std::string name;
    SplitValuePath("SOFTWARE\\" + mRegKey, valuePath, keyPath, name);
    platform::RegKey key;
    // A missing key is a failed read here; unlike WriteRegValue, nothing is created.
    bool ok = platform::RegOpenKey(platform::kRegCurrentUser, keyPath, key) == platform::kRegOk;
    if (ok) {
        ok = platform::RegQueryValue(key, name, type, data, size) == platform::kRegOk;
        platform::RegCloseKey(key);
    }
    // Type and size are recorded only on success; a failed read records zeros for both.
    if (mRecordingDemo && OnDemoThread())
        Demo().WriteRegistryRead(ok, ok ? *type : 0, data, ok ? *size : 0);
    return ok;
}

bool KavoAppBase::RegistryWriteInteger(const std::string& valuePath, int32_t value) {
    // Every integer is stored as a 4-byte DWORD; booleans go through here as 1 or 0.
    return WriteRegValue(valuePath, platform::kRegDword, &value, sizeof value);
}

bool KavoAppBase::RegistryWriteBoolean(const std::string& valuePath, bool value) {
    return RegistryWriteInteger(valuePath, value ? 1 : 0);
}

bool KavoAppBase::RegistryReadInteger(const std::string& valuePath, int32_t* value) {
    uint32_t type = 0;
    int32_t data = 0;
    // size starts at 4, the size of data, so the query cannot write past it.
    uint32_t size = sizeof data;
    // A value stored under another type reads as absent: false is returned and *value is left
    // untouched.
    if (!ReadRegValue(valuePath, &type, &data, &size) || type != platform::kRegDword)
        return false;
    *value = data;
    return true;
}

bool KavoAppBase::RegistryReadBoolean(const std::string& valuePath, bool* value) {
    int32_t data = 0;
    // Any nonzero integer reads as true, e.g. 2 gives true.
    if (!RegistryReadInteger(valuePath, &data))
        return false;
    *value = data != 0;
    return true;
}

bool KavoAppBase::DeleteRegKey(const std::string& keyName) {
    if (mRegKey.empty())
        return false;
    if (mPlayingDemo && OnDemoThread())
        return mManualShutdown || Demo().ReadOutcome(DemoEvent::RegistryDelete);
    const bool ok =
        platform::RegDeleteKey(platform::kRegCurrentUser, "SOFTWARE\\" + mRegKey + "\\" + keyName) == platform::kRegOk;
    if (mRecordingDemo && OnDemoThread())
        Demo().WriteOutcome(DemoEvent::RegistryDelete, ok);
    return ok;
}

// Deleting a value is neither recorded nor replayed and reports nothing: a missing key simply
// returns.
void KavoAppBase::DeleteRegValue(const std::string& valuePath) {
    if (mRegKey.empty())
        return;
    std::string keyPath;
    std::string name;
    SplitValuePath("SOFTWARE\\" + mRegKey, valuePath, keyPath, name);
    platform::RegKey key;
    if (platform::RegOpenKey(platform::kRegCurrentUser, keyPath, key) != platform::kRegOk)
        return;
    platform::RegDeleteValue(key, name);
    platform::RegCloseKey(key);
}

void KavoAppBase::BindSettingsFile(const std::string& diskPath) {
    // Notices are built in code page 1251, so the UTF-8 path is converted once for every case
    // below.
    const std::string shown = platform::Utf8ToCp1251(diskPath);
    std::string copy;
    switch (platform::UseRegistryFile(diskPath, &copy)) {
    case platform::RegistryFileState::kRead:
        break;
    case platform::RegistryFileState::kKeptAside:
        mSettingsNotices.Tell("The settings file " + shown +
                              " was damaged: what could be read is kept, and the file was copied to " +
                              platform::Utf8ToCp1251(copy) + ".");
        break;
    case platform::RegistryFileState::kNotKept:
        // Every save fails until the copy is made: this says it already.
        mToldSettingsNotSaved = true;
        mSettingsNotices.Tell("The settings file " + shown +
                              " was damaged, and it could not be copied aside: it is left as it is, and your "
                              "settings cannot be saved.");
        break;
    case platform::RegistryFileState::kNotAFile:
        // As in the case above, setting the flag keeps the save-failure handler below from telling
        // the same thing again.
        mToldSettingsNotSaved = true;
        mSettingsNotices.Tell("The settings file " + shown +
                              " is a folder, device or pipe, not a file: it is left as it is, and your settings "
                              "cannot be saved.");
        break;
    case platform::RegistryFileState::kUnreadable:
        mToldSettingsNotSaved = true;
        mSettingsNotices.Tell("The settings file " + shown +
                              " cannot be read: it is left as it is, and your settings cannot be saved.");
        break;
    }
    // The handler may run on each failed save; exchange(true) lets only the first caller tell the
    // player, and none if a case above already did.
    platform::SetRegistrySaveFailureHandler([this](const std::string& file) {
        if (!mToldSettingsNotSaved.exchange(true))
            mSettingsNotices.Tell("Your settings cannot be saved: the file " + platform::Utf8ToCp1251(file) +
                                  " cannot be written.");
    });
}

void KavoAppBase::LoadSettings() {
    // Reading may make the key: one write of the file at most.
    const platform::RegistryBatch batch;
    // Set before the key check, so a close still calls for a save even with no key; the writes
    // then return false.
    mSaveSettingsOnClose = true;
    // A game may rename its key through its string table.
    mRegKey = GetString("RegistryKey", mRegKey);
    // With no key, every setting keeps the value it had.
    if (mRegKey.empty())
        return;
    int32_t value = 0;
    // Volumes are stored as whole percents: 75 becomes 0.75.
    if (RegistryReadInteger("MusicVolume", &value))
        mMusicVolume = value * 0.01;
    if (RegistryReadInteger("SfxVolume", &value))
        mSfxVolume = value * 0.01;
    // Muted holds the stored mute count, written by StoreSettings as 1 or 0.
    if (RegistryReadInteger("Muted", &value))
        mMuteCount = value;
    // ScreenMode 0 means windowed; any other value means full screen.
    if (RegistryReadInteger("ScreenMode", &value))
        mIsWindowed = value == 0;
    // A missing value leaves the preferred position as it was; CreateMainWindow takes -1 in both
    // as no stored position.
    RegistryReadInteger("PreferredX", &mPreferredX);
    RegistryReadInteger("PreferredY", &mPreferredY);
    if (RegistryReadInteger("CustomCursors", &value)) {
        mCustomCursorsEnabled = value != 0;
        // The cursor is reapplied only when the value exists, so the stored choice shows at once.
        ApplyCursor();
    }
    if (RegistryReadInteger("WaitForVSync", &value))
        mWaitForVSync = value != 0;
    if (RegistryReadInteger("InProgress", &value))
        mLastShutdownWasGraceful = value == 0;
}

void KavoAppBase::MarkRunInProgress() {
    // Cleared again by SaveSettings at a normal end: a 1 found at the next
    // start means this run did not end normally. A replay saves no settings
    // and leaves them as it found them.
    if (!mIsScreenSaver && !mPlayingDemo)
        RegistryWriteInteger("InProgress", 1);
}

void KavoAppBase::SaveSettings() {
    const platform::RegistryBatch batch;
    // InProgress is cleared after the other values, inside the same batch.
    StoreSettings();
    RegistryWriteInteger("InProgress", 0);
}

void KavoAppBase::StoreSettings() {
    const platform::RegistryBatch batch;
    RegistryWriteInteger("MusicVolume", VolumePercent(mMusicVolume));
    RegistryWriteInteger("SfxVolume", VolumePercent(mSfxVolume));
    // Mutes counted in mAutoMuteCount are subtracted, so only the remaining ones are kept: counts
    // 2 and 1 store 1; 1 and 1 store 0.
    RegistryWriteInteger("Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
    // The inverse of LoadSettings: 0 for windowed, 1 for full screen.
    RegistryWriteInteger("ScreenMode", mIsWindowed ? 0 : 1);
    RegistryWriteInteger("PreferredX", mPreferredX);
    RegistryWriteInteger("PreferredY", mPreferredY);
    RegistryWriteInteger("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
    RegistryWriteInteger("WaitForVSync", mWaitForVSync ? 1 : 0);
}

} // namespace Kavo
