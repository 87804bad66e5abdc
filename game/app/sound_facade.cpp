/*
 * Implements the sound facade and the Snd* functions that forward to the facade in the process
 * slot. Init loads every description and starts a manager, keeping both only when the start
 * succeeds. Each play call finds a description, writes its group volume into it, picks streamed or
 * whole playback and returns the sound's handle, with 0 for any failure. Music is held as two
 * handles, the current track and the one fading out, and each new track shifts them along. Group
 * percentages are stored even without a manager, so later plays pick them up.
 */
#include "game/app/sound_facade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/sound/sound_descr.h"
#include "engine/sound/sound_descr_list.h"
#include "engine/sound/sound_manager.h"
#include "engine/storage/stg.h"
#include "platform/audio/sound_types.h"
#include "platform/file_system.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"

namespace Game {

using Sound::SoundDescr_t;

int VolumeOfPercent(int percent) {
    // Examples: 0 gives -10000, 1 gives -4000, 10 gives -2000, 50 gives trunc(2000 * -0.30103) =
    // -602, and 100 gives 0.
    if (percent < 1)
        return -10000;
    if (percent > 100)
        return 0;
    return static_cast<int>(2000.0 * std::log10(percent / 100.0));
}

namespace {

// What the player is told of a description the list could not read, with
// its path on the disk; why is looked up again, since the storage only
// knows that the file would not open.
std::string UnreadableDescriptionText(const std::string& storagePath) {
    // The storage path is turned into its disk path and converted from UTF-8 to code page 1251 for
    // the shown text.
    const std::string diskPath = platform::ResolvePath(storagePath);
    const std::string shown = "The sound description " + platform::Utf8ToCp1251(diskPath);
    // The check is given the largest size a description may have, so an oversized file is told
    // apart from one that is unreadable for other reasons.
    switch (platform::CheckRegularFile(diskPath, Sound::kMostDescriptionBytes)) {
    case platform::RegularFileState::kNotAFile:
        return shown + " is a folder, device or pipe, not a file: its sounds are silent.";
    case platform::RegularFileState::kTooLarge:
        return shown + " is larger than a sound description may be: its sounds are silent.";
    default:
        return shown + " cannot be read: its sounds are silent.";
    }
}

} // namespace

SoundFacade::SoundFacade(SoundManager_t::WorkerMode mode) : mWorkerMode(mode) {}

void SoundFacade::StartManager(SoundManager_t& manager, platform::WindowHandle window) {
    manager.Start(window, platform::kSoundCoopPriority, 2, 22050, 16);
}

SoundFacade::~SoundFacade() {
    // Shutdown runs here so the manager and the music are released while the descriptions still
    // exist.
    Shutdown();
}

bool SoundFacade::Init(platform::WindowHandle window, bool noStreamMusic) {
    // Shutting down first lets Init run again without leaking the earlier manager or its music.
    // mToldUnreadable is never cleared, so a path told in an earlier Init is not told again.
    Shutdown();
    auto descriptions = std::make_unique<Sound::SoundDescrList_t>();
    descriptions->Load();
    for (const std::string& path : descriptions->Unreadable()) {
        if (std::find(mToldUnreadable.begin(), mToldUnreadable.end(), path) != mToldUnreadable.end())
            continue;
        mToldUnreadable.push_back(path);
        mNotices.Tell(UnreadableDescriptionText(path));
    }
    // The descriptions are loaded before the manager starts; only err_e is caught, and on that
    // path both new objects are dropped on return while mNoStreamMusic keeps its old value.
    auto manager = std::make_unique<SoundManager_t>(mWorkerMode);
    try {
        StartManager(*manager, window);
    } catch (const err_e&) {
        // A game without sound still runs: the facade stays disabled.
        return false;
    }
    // Members are filled only after a successful start, so a failed Init leaves the facade empty
    // and disabled.
    mDescrList = std::move(descriptions);
    mManager = std::move(manager);
    mEnabled = true;
    mNoStreamMusic = noStreamMusic;
    return true;
}

void SoundFacade::Shutdown() {
    // Music is released only with a manager, since ReleaseMusic calls into it; the handles are
    // cleared either way.
    if (mManager) {
        ReleaseMusic(mOldMusic, 0);
        ReleaseMusic(mCurrentMusic, 0);
    }
    mOldMusic = 0;
    mCurrentMusic = 0;
    // The manager goes first: its sounds may still point at descriptions.
    mManager.reset();
    mDescrList.reset();
    mEnabled = false;
}

int SoundFacade::PercentOfGroup(int group) const {
    // The effect, world and interface groups share one percentage; GroupNone and unknown codes
    // give -1.
    switch (group) {
    case SoundDescr_t::GroupDialog:
        return mDialogVolume;
    case SoundDescr_t::GroupEffect:
    case SoundDescr_t::GroupWorld:
    case SoundDescr_t::GroupInterf:
        return mEffectsVolume;
    case SoundDescr_t::GroupMusic:
        return mMusicVolume;
    default:
        return -1;
    }
}

void SoundFacade::SetVolume(int group, int percent) {
    // The world and interface codes leave the stored percentages alone but still set the manager's
    // group volume; only the effect code changes the shared effects percentage.
    if (group == SoundDescr_t::GroupNone)
        return;
    if (group == SoundDescr_t::GroupDialog)
        mDialogVolume = percent;
    else if (group == SoundDescr_t::GroupEffect)
        mEffectsVolume = percent;
    else if (group == SoundDescr_t::GroupMusic)
        mMusicVolume = percent;
    if (mManager)
        mManager->SetGroupVolume(group, VolumeOfPercent(percent));
}

int SoundFacade::GetVolume(SoundDescr_t* descr) {
    // descr must not be null. Example: an effect description with effects at 50 gets groupVolume
    // -602 and 50 is returned; a group without a percentage gets -10000 and 0.
    const int percent = PercentOfGroup(descr->group);
    if (percent < 0) {
        descr->groupVolume = -10000;
        return 0;
    }
    descr->groupVolume = VolumeOfPercent(percent);
    return percent;
}

SoundHandle SoundFacade::PlayDescr(SoundDescr_t* descr, std::uint32_t fadeInMs, Sound::SoundModel_t* model) {
    // A handle of 0 always means nothing was played, including when the engine throws err_e.
    if (!mManager || descr == nullptr)
        return 0;
    try {
        if (descr->Has(SoundDescr_t::IsStreamed))
            return PlayStreamed(descr, fadeInMs);
        return PlayWhole(descr, fadeInMs, model);
    } catch (const err_e&) {
        return 0;
    }
}

SoundHandle SoundFacade::PlayStreamed(SoundDescr_t* descr, std::uint32_t fadeInMs) {
    // Streaming needs a wave storage and a wave name; returns 0 otherwise.
    Stg_t* waves = mStorages->waves;
    if (waves == nullptr || descr->waveName.empty())
        return 0;
    // Only the groupVolume written into the description matters here; the percentage returned is
    // not used.
    GetVolume(descr);
    std::string name = descr->waveName + ".ogg";
    int kind = SoundDescr_t::WaveOgg;
    // The .ogg file is taken when the wave storage has it; otherwise the .wav name is opened, and
    // waveKind records which of the two was chosen.
    if (!waves->TestFilePresent(name)) {
        name = descr->waveName + ".wav";
        kind = SoundDescr_t::WaveWav;
    }
    FileDescr_t* file = waves->OpenFile(name, 0);
    descr->waveKind = kind;
    // The manager takes the file whether or not a sound is made.
    Sound::Sound_t* sound = mManager->CreateStreamingSound(descr, file);
    if (sound == nullptr)
        return 0;
    const SoundHandle handle = sound->Handle();
    if (descr->Has(SoundDescr_t::Is3D))
        mManager->ApplySound3D(handle, &descr->params3D);
    mManager->PlaySound(handle, fadeInMs);
    return handle;
}

SoundHandle SoundFacade::PlayWhole(SoundDescr_t* descr, std::uint32_t fadeInMs, Sound::SoundModel_t* model) {
    // Wave data is loaded on first use and again after it has been freed below.
    if (descr->waveData.empty())
        descr->LoadWaveData();
    GetVolume(descr);
    Sound::Sound_t* sound = mManager->CreateSound(descr, nullptr, nullptr);
    // The sound keeps its own copy of the wave, so the description's can go.
    if (sound != nullptr && descr->Has(SoundDescr_t::PlayIfPlay))
        descr->FreeWaveData();
    if (sound == nullptr)
        return 0;
    const SoundHandle handle = sound->Handle();
    // A model always gets the 3D parameters applied and its position set, whether or not the
    // description is marked Is3D.
    if (model != nullptr) {
        mManager->ApplySound3D(handle, &descr->params3D);
        const platform::Buffer3DParams& p = descr->params3D;
        sound->Set3DParams(model, p.position.x, p.position.y, p.position.z, p.coneOrientation.x, p.coneOrientation.y,
                           p.coneOrientation.z);
    } else if (descr->Has(SoundDescr_t::Is3D)) {
        mManager->ApplySound3D(handle, &descr->params3D);
    }
    mManager->PlaySound(handle, fadeInMs);
    return handle;
}

SoundHandle SoundFacade::PlayByName(const char* name, std::uint32_t fadeInMs, Sound::SoundModel_t* model) {
    return PlayByNameWave(name, nullptr, fadeInMs, model);
}

SoundHandle SoundFacade::PlayByNameWave(const char* name, const char* waveName, std::uint32_t fadeInMs,
                                        Sound::SoundModel_t* model) {
    if (!mDescrList || name == nullptr)
        return 0;
    SoundDescr_t* descr = mDescrList->Find(name);
    if (descr == nullptr)
        return 0;
    // A non-empty wave name is written into the description and stays there for later plays of it.
    if (waveName != nullptr && *waveName != '\0')
        descr->SetWaveName(waveName);
    return PlayDescr(descr, fadeInMs, model);
}

void SoundFacade::StopSound(SoundHandle handle, std::uint32_t fadeOutMs, bool release) {
    if (mManager)
        mManager->StopSound(handle, fadeOutMs, release);
}

bool SoundFacade::IsPlaying(SoundHandle handle) {
    return mManager && mManager->IsPlaying(handle);
}

// A piece of music that is replaced or shut down has not ended for whoever
// asked to hear of its end: that screen may be gone by now, and would only
// start its next track over the new music.
void SoundFacade::ReleaseMusic(SoundHandle handle, std::uint32_t fadeOutMs) {
    // Handle 0 stands for no track. The caller must have a manager, since it is used without a
    // check.
    if (handle == 0)
        return;
    mManager->SetEndCallback(handle, nullptr, nullptr);
    mManager->StopSound(handle, fadeOutMs, true);
}

SoundDescr_t* SoundFacade::HandOverMusic(const char* descrName, std::uint32_t fadeOutMs) {
    // Example: with A fading and B playing, A stops at once and B becomes the old track fading
    // over fadeOutMs; mCurrentMusic still holds B until the caller stores the new handle.
    ReleaseMusic(mOldMusic, 0);
    mOldMusic = mCurrentMusic;
    ReleaseMusic(mOldMusic, fadeOutMs);
    SoundDescr_t* descr = mDescrList->Find(descrName);
    // With noStreamMusic the streamed flag is cleared on the description itself, so every later
    // play of it loads the whole wave.
    if (descr != nullptr && mNoStreamMusic)
        descr->flags &= ~std::uint32_t(SoundDescr_t::IsStreamed);
    return descr;
}

void SoundFacade::PlayMusic(const char* waveName, std::uint32_t fadeInMs, std::uint32_t fadeOutMs) {
    if (!mEnabled)
        return;
    // PlayMusic always uses the description named Background and only swaps its wave.
    SoundDescr_t* descr = HandOverMusic("Background", fadeOutMs);
    if (descr == nullptr)
        return;
    descr->SetWaveName(waveName);
    mCurrentMusic = PlayDescr(descr, fadeInMs, nullptr);
}

void SoundFacade::PlayMusicDescr(const char* descrName, const char* waveName, Sound::EndCallback callback,
                                 void* argument) {
    if (!mEnabled)
        return;
    // This path hands over without a fade-out and starts the new track without a fade-in.
    SoundDescr_t* descr = HandOverMusic(descrName, 0);
    if (descr == nullptr)
        return;
    descr->SetWaveName(waveName);
    mCurrentMusic = PlayDescr(descr, 0, nullptr);
    // The end callback is attached only when a track actually started.
    if (mCurrentMusic != 0 && callback != nullptr)
        mManager->SetEndCallback(mCurrentMusic, callback, argument);
}

void SoundFacade::StopMusic(std::uint32_t fadeOutMs) {
    if (!mEnabled)
        return;
    // ReleaseMusic skips a 0 handle, so this is harmless when either slot is empty.
    for (SoundHandle handle : {mCurrentMusic, mOldMusic})
        ReleaseMusic(handle, fadeOutMs);
    mCurrentMusic = 0;
    mOldMusic = 0;
}

platform::ProcessSlot<SoundFacade>& SoundFacadeSlot() {
    // A function-local static slot, made on first use.
    static platform::ProcessSlot<SoundFacade> slot;
    return slot;
}

bool SndInit(platform::WindowHandle window, bool noStreamMusic) {
    auto facade = SoundFacadeSlot().Get();
    // False when no facade is installed as well as when Init fails.
    return facade && facade->Init(window, noStreamMusic);
}

void SndShutdown() {
    if (auto facade = SoundFacadeSlot().Get())
        facade->Shutdown();
}

bool SndIsEnabled() {
    auto facade = SoundFacadeSlot().Get();
    return facade && facade->IsEnabled();
}

void SndSetVolume(int group, int percent) {
    if (auto facade = SoundFacadeSlot().Get())
        facade->SetVolume(group, percent);
}

int SndGetVolume(SoundDescr_t* descr) {
    auto facade = SoundFacadeSlot().Get();
    return facade ? facade->GetVolume(descr) : 0;
}

SoundHandle SndPlayDescr(SoundDescr_t* descr, std::uint32_t fadeInMs, Sound::SoundModel_t* model) {
    auto facade = SoundFacadeSlot().Get();
    return facade ? facade->PlayDescr(descr, fadeInMs, model) : 0;
}

SoundHandle SndPlayByName(const char* name, std::uint32_t fadeInMs, Sound::SoundModel_t* model) {
    auto facade = SoundFacadeSlot().Get();
    return facade ? facade->PlayByName(name, fadeInMs, model) : 0;
}

SoundHandle SndPlayByNameWave(const char* name, const char* waveName, std::uint32_t fadeInMs,
                              Sound::SoundModel_t* model) {
    auto facade = SoundFacadeSlot().Get();
    return facade ? facade->PlayByNameWave(name, waveName, fadeInMs, model) : 0;
}

void SndStopSound(SoundHandle handle, std::uint32_t fadeOutMs, bool release) {
    if (auto facade = SoundFacadeSlot().Get())
        facade->StopSound(handle, fadeOutMs, release);
}

bool SndIsPlaying(SoundHandle handle) {
    auto facade = SoundFacadeSlot().Get();
    return facade && facade->IsPlaying(handle);
}

void SndPlayMusic(const char* waveName, std::uint32_t fadeInMs, std::uint32_t fadeOutMs) {
    if (auto facade = SoundFacadeSlot().Get())
        facade->PlayMusic(waveName, fadeInMs, fadeOutMs);
}

void SndPlayMusicDescr(const char* descrName, const char* waveName, Sound::EndCallback callback, void* argument) {
    if (auto facade = SoundFacadeSlot().Get())
        facade->PlayMusicDescr(descrName, waveName, callback, argument);
}

void SndStopMusic(std::uint32_t fadeOutMs) {
    if (auto facade = SoundFacadeSlot().Get())
        facade->StopMusic(fadeOutMs);
}

void SndSetDescrStorage(Stg_t* storage) {
    if (auto facade = SoundFacadeSlot().Get())
        facade->Storages().descriptions = storage;
}

Stg_t* SndGetDescrStorage() {
    auto facade = SoundFacadeSlot().Get();
    return facade ? facade->Storages().descriptions : nullptr;
}

void SndSetWaveStorage(Stg_t* storage) {
    if (auto facade = SoundFacadeSlot().Get())
        facade->Storages().waves = storage;
}

Stg_t* SndGetWaveStorage() {
    auto facade = SoundFacadeSlot().Get();
    return facade ? facade->Storages().waves : nullptr;
}

Stg_t* SndGetDialogWaveStorage() {
    auto facade = SoundFacadeSlot().Get();
    return facade ? facade->Storages().dialogWaves : nullptr;
}

} // namespace Game
