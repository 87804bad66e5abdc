/*
 * Keeps the list of players and each player's saved game in one folder: a list file holding the
 * player count, the current index and the names, and a profile file per player named after that
 * player. LoadAll reads the list; when it is damaged, the list is rebuilt from the profiles on the
 * disk, and listed names are matched to unlisted profiles. Damaged files are kept aside before
 * anything replaces them, and notices tell the player when progress cannot be saved. ReadProfile
 * and WriteProfile share one field order, and every write goes through mWriteFile. The vectors
 * mKnown, mDamaged, mFileOwned, mToldDamaged and mToldNotKept hold raw user pointers recording
 * what was read, what must be kept aside and what has been told.
 */
#include "game/ui/user_manager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "framework/app/kavo_app_base.h"
#include "framework/util/buffer.h"
#include "game/ui/app_file.h"
#include "game/ui/profile_services.h"
#include "game/ui/termins.h"
#include "platform/damaged_copy.h"
#include "platform/file_system.h"
#include "platform/regular_file.h"
#include "platform/stale_temporaries.h"
#include "platform/text_encoding.h"

namespace Game {

namespace {

// NewGame marks these as owned (state 1) in item list 0; CheckStageGoals marks the next two groups
// when the coming stage is 5 or 10.
constexpr const char* kNewGameItems[] = {"wall100", "table102", "stoika100"};
constexpr const char* kSecondRestaurantItems[] = {"wall200", "table200", "stoika202"};
constexpr const char* kThirdRestaurantItems[] = {"wall302", "table302", "stoika302", "vase300"};

// The smallest stored size of one user name, item entry and extra value.
constexpr int kMinNameBytes = 2;
// An item at its smallest: a name of the smallest size, two booleans, a long and a byte, in the
// order ReadProfile reads them.
constexpr int kMinItemBytes = 2 + 1 + 1 + 4 + 1;
constexpr int kValueBytes = 4;

// Whole bytes only; a partial byte left over is dropped.
int BytesLeft(const Kavo::Buffer& buffer) {
    return (buffer.GetDataLenBits() - buffer.GetReadBitPos()) / 8;
}

// A count from a file: usable when not negative and its entries can fit in
// the bytes left. An unusable one moves the read to the end, so that what
// follows reads as from a short file.
bool TakeCount(Kavo::Buffer& buffer, int32_t count, int entryBytes) {
    // With 10 bytes left and entries of at least 2 bytes, counts 0 to 5 are usable and 6 is not.
    // Dividing the bytes, rather than multiplying the count, keeps a huge count from overflowing.
    if (count >= 0 && count <= BytesLeft(buffer) / entryBytes)
        return true;
    buffer.SetReadBitPos(buffer.GetDataLenBits());
    return false;
}

float FromHundredths(int64_t hundredths) {
    // Through double: 29 becomes 0.29, and then the nearest float to it.
    return static_cast<float>(static_cast<double>(hundredths) * 0.01);
}

float ReadHundredths(Kavo::Buffer& buffer) {
    return FromHundredths(buffer.ReadLong());
}

constexpr const char* kProfileSuffix = ".dat";
constexpr const char* kListName = "users.dat";
// What LoadAll writes to learn whether the folder takes files: as much as a
// save needs, since on a full disk an empty file still fits.
constexpr const char* kProbeSuffix = ".tmp";
constexpr size_t kProbeBytes = 4096;

// A name of a file this program writes in the players' folder.
bool IsOwnFileName(std::string_view name) {
    // A kept-aside copy's name is judged by the name it was copied from.
    if (const std::string_view original = platform::DamagedCopyOriginal(name); !original.empty())
        name = original;
    const std::string_view suffix(kProfileSuffix);
    return name == kListName || name == std::string(kListName) + kProbeSuffix ||
           (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix &&
            IsProfileName(name.substr(0, name.size() - suffix.size())));
}

// The number of places at which two names of one length differ.
int DifferingBytes(const std::string& a, const std::string& b) {
    // b must be at least as long as a; the callers compare only names of the same length.
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

std::string FolderOf(const std::string& path) {
    // The folder keeps its trailing slash. A bare file name gives an empty folder, so profiles are
    // then named with no folder in front.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A path as the player finds it on the disk, in program text.
std::string ShownPath(const std::string& path) {
    return platform::Utf8ToCp1251(platform::ResolvePath(path));
}

// The term's text (or the fallback when the table lacks it) with each "%s"
// replaced by the next argument.
std::string NoticeText(const char* key, const char* fallback, std::initializer_list<std::string> args) {
    std::string text = Termins::Lookup(key);
    // A lookup that returns the key itself is taken to mean the table lacks the term.
    if (text == key)
        text = fallback;
    std::string out;
    auto arg = args.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%s" left over after the arguments run out stays in the text as it is: "a %s b %s"
        // with one argument keeps its second "%s".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The profile file of exactly that name: a file that differs only in letter
// case is another player's. A file larger than a saved game gives what a
// saved game may hold.
bool LoadProfileFile(const std::string& path, Kavo::Buffer& buffer) {
    return platform::FileExistsExactName(path) && LoadAppFile(path, buffer, kMostSavedGameBytes);
}

// What reading a file of the players' folder (disk path) finds: a folder,
// device or pipe in its place is never read, and a file larger than a saved
// game is damage.
platform::RegularFileState LookAtPlayersFile(const std::string& diskPath) {
    return platform::CheckRegularFile(diskPath, kMostSavedGameBytes);
}

} // namespace

bool IsPlainFileName(std::string_view name) {
    // Empty names, "." and "..", control characters, DEL, slashes, backslashes and colons are all
    // refused, so the name stays one file name inside the players' folder.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127 || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

bool IsProfileName(std::string_view name) {
    // "users" in any letter case is refused, since its profile would take the list file's name.
    return IsPlainFileName(name) && !platform::Cp1251EqualNoCase(name, "users");
}

// NaN stores 0, and results beyond the int32 range are clamped to its ends. A value that does not
// round-trip exactly is truncated toward zero.
int32_t StoredHundredths(float value) {
    const double exact = static_cast<double>(value) * 100.0;
    if (std::isnan(exact))
        return 0;
    // A value read from a profile goes back as the hundredths it came from:
    // the float nearest 0.29 is just below it, and truncation would lose one.
    double scaled = std::trunc(exact);
    const double nearest = std::round(exact);
    // 0.29f times 100 is just under 29; the rounded 29 reads back as 0.29f, so 29 is stored. The
    // 4e9 bound keeps the cast to int64 in range.
    if (std::fabs(nearest) < 4e9 && FromHundredths(static_cast<int64_t>(nearest)) == value)
        scaled = nearest;
    if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

platform::ProcessSlot<UserManager>& UserManagerSlot() {
    // One slot, made on first use.
    static platform::ProcessSlot<UserManager> slot;
    return slot;
}

// Every write in this file goes through mWriteFile, including the probe, the saves and the copies
// kept aside; by default it writes and then replaces the file.
UserManager::UserManager()
    : mWriteFile(
          [](const std::string& path, std::string_view data) { return platform::WriteAndReplaceFile(path, data); }) {}

UserManager::~UserManager() = default;

UserManager* UserManager::GetInstance() {
    return UserManagerSlot().Get().get();
}

User* UserManager::GetUser(int index) const {
    if (index < 0 || index >= static_cast<int>(mUsers.size()))
        return nullptr;
    return mUsers[static_cast<size_t>(index)].get();
}

UserRecord* UserManager::GetCurrentRecord() const {
    User* user = GetCurrentUser();
    return user != nullptr ? &user->mRecord : nullptr;
}

std::string UserManager::ProfilePath(const std::string& name) const {
    // Empty when no list path is known or the name is not a profile name; callers take an empty
    // path to mean there is no profile.
    if (mUsersFilePath.empty() || !IsProfileName(name))
        return {};
    return FolderOf(mUsersFilePath) + name + kProfileSuffix;
}

bool UserManager::LoadAll(const std::string& path) {
    // The path has to be stored first, since RemoveStaleTemporaries and the profile paths work
    // from its folder.
    mUsersFilePath = path;
    RemoveStaleTemporaries();
    Kavo::Buffer buffer;
    const platform::RegularFileState state = LookAtPlayersFile(platform::ResolvePath(path));
    const bool notAFile = state == platform::RegularFileState::kNotAFile;
    // There but closed to this user (another user's file): no more missing
    // than a damaged one, and never written over unseen.
    const bool unreadable = state == platform::RegularFileState::kUnreadable;
    // found means the bytes were loaded. sound also needs a file no larger than a saved game and a
    // list that reads whole, so a too-large list is never sound.
    const bool found = !notAFile && !unreadable && LoadAppFile(path, buffer, kMostSavedGameBytes);
    const bool sound = found && state == platform::RegularFileState::kFine && ReadUserList(buffer);
    // Names are matched to unlisted profiles only for a sound list; an unsound list is rebuilt
    // from the profiles instead.
    const std::string foundAgain = sound ? OfferLostPlayers() : std::string();
    if (!sound || !foundAgain.empty()) {
        if (!sound)
            RestoreUsersFromProfiles();
        // Only a list that was read is copied aside; copy is empty when that copy failed.
        const std::string copy = found ? KeepAside(path) : std::string();
        // Until the damaged list is kept aside it is not replaced; what is
        // not a file never is.
        mListToKeep = (found && copy.empty()) || notAFile || unreadable;
        if (unreadable) {
            mCannotSave = true;
            Notify(NoticeText("UsersListUnreadable",
                              "The list of players %s cannot be read: it is left as it is, and your progress "
                              "cannot be saved.",
                              {ShownPath(path)}));
        } else if (notAFile) {
            mCannotSave = true;
            Notify(NoticeText("UsersListNotAFile",
                              "The list of players %s is a folder, device or pipe, not a file: it is left as it is, "
                              "and your progress cannot be saved.",
                              {ShownPath(path)}));
        } else if (mListToKeep) {
            mCannotSave = true;
            Notify(foundAgain + NoticeText("UsersListNotKept",
                                           "The list of players %s was damaged, and it could not be copied aside: "
                                           "it is left as it is, and your progress cannot be saved.",
                                           {ShownPath(path)}));
        } else if (!foundAgain.empty()) {
            Notify(foundAgain + NoticeText("UsersListKeptAs", "The list was kept as %s.", {copy}));
        } else if (found) {
            Notify(NoticeText("UsersListDamaged",
                              "The list of players could not be read. It was kept as %s, and the players "
                              "were found again from their saved games.",
                              {copy}));
        }
        // The list is written again only when it has players and nothing says the old one must be
        // kept.
        if (!mUsers.empty() && !mListToKeep)
            WriteUserList();
    }
    const bool loaded = LoadCurrentUser();
    // Told now, before the player plays a session that nothing keeps.
    const std::string probe = path + kProbeSuffix;
    // The probe is as large as a save needs. When it writes, it is removed at once; when it fails,
    // the player is told once, before playing.
    if (mWriteFile(probe, std::string(kProbeBytes, '\0')))
        platform::RemoveFile(probe);
    else
        ReportCannotSave();
    // True only when the list was sound and the current player's profile loaded.
    return sound && loaded;
}

bool UserManager::ReadUserList(Kavo::Buffer& buffer) {
    // The list is a count, the current index, and then that many names, and it must fill the
    // buffer exactly. Players are built in a local vector, so a refused list leaves mUsers
    // untouched.
    if (BytesLeft(buffer) < 2 * kValueBytes)
        return false;
    const int32_t count = buffer.ReadLong();
    const int32_t current = buffer.ReadLong();
    if (!TakeCount(buffer, count, kMinNameBytes))
        return false;
    std::vector<std::unique_ptr<User>> users;
    for (int32_t i = 0; i < count; ++i) {
        const int before = BytesLeft(buffer);
        auto user = std::make_unique<User>();
        user->mName = buffer.ReadString();
        // A name longer than the bytes left past the smallest name ran past the end of the buffer:
        // with 5 bytes left, a 4-character name is cut.
        const bool cut = before < kMinNameBytes || static_cast<int>(user->mName.size()) > before - kMinNameBytes;
        // Each name owns one profile file, so a name listed twice makes the list unsound.
        const bool twice =
            std::any_of(users.begin(), users.end(), [&](const auto& u) { return u->mName == user->mName; });
        if (cut || twice || !IsProfileName(user->mName))
            return false;
        users.push_back(std::move(user));
    }
    if (BytesLeft(buffer) != 0)
        return false;
    // The current index is taken unchecked; GetUser's bounds check turns an index out of range
    // into no current player.
    mCurrentIndex = current;
    for (auto& user : users)
        mUsers.push_back(std::move(user));
    return true;
}

std::vector<platform::FoundFile> UserManager::UnlistedProfiles() const {
    std::vector<platform::FoundFile> unlisted;
    // Yields names stripped of ".dat" that are profile names and not yet listed; folders are
    // skipped.
    for (platform::FoundFile& file : platform::FindFiles(FolderOf(mUsersFilePath) + "*" + kProfileSuffix)) {
        const size_t suffix = std::string_view(kProfileSuffix).size();
        // The wildcard ignores letter case; the game writes ".dat" only.
        if (file.IsDirectory() || file.name.size() <= suffix ||
            file.name.compare(file.name.size() - suffix, suffix, kProfileSuffix) != 0)
            continue;
        file.name.resize(file.name.size() - suffix);
        if (IsProfileName(file.name) && !UserExists(file.name))
            unlisted.push_back(std::move(file));
    }
    return unlisted;
}

void UserManager::RestoreUsersFromProfiles() {
    // The newest profile is picked as current only when the list gave no current player.
    const bool chooseCurrent = GetCurrentUser() == nullptr;
    int newestIndex = -1;
    platform::FileTime newest = 0;
    for (const platform::FoundFile& file : UnlistedProfiles()) {
        auto user = std::make_unique<User>();
        user->mName = file.name;
        // The player who played last is the one most likely to come back.
        if (newestIndex < 0 || file.lastWriteTime > newest) {
            newest = file.lastWriteTime;
            newestIndex = static_cast<int>(mUsers.size());
        }
        mUsers.push_back(std::move(user));
    }
    if (chooseCurrent && newestIndex >= 0)
        mCurrentIndex = newestIndex;
}

std::string UserManager::OfferLostPlayers() {
    // A player's profile is written as the player is made, so a listed
    // player without one is a name the list no longer holds right. A
    // removed player's profile stays on the disk too: of the profiles the
    // list does not name, only one of the same length that is nearer to
    // the listed name than any other is taken for the lost player's.
    std::vector<platform::FoundFile> unlisted;
    bool scanned = false;
    std::string told;
    for (const auto& user : mUsers) {
        // A listed player whose profile is present needs nothing; the folder is scanned once, and
        // only when some listed player lacks a profile.
        if (platform::FileExistsExactName(ProfilePath(user->mName)))
            continue;
        if (!scanned)
            unlisted = UnlistedProfiles();
        scanned = true;
        auto nearest = unlisted.end();
        int nearestDistance = 0;
        bool tie = false;
        for (auto it = unlisted.begin(); it != unlisted.end(); ++it) {
            if (it->name.size() != user->mName.size())
                continue;
            const int distance = DifferingBytes(it->name, user->mName);
            // Listed "abcd" with unlisted "abce" (1 differing byte) and "abxy" (2) takes "abce".
            // With "abcf" there as well, the tie at 1 leaves the name as it is. A strictly nearer
            // profile clears an earlier tie.
            if (nearest == unlisted.end() || distance < nearestDistance) {
                nearest = it;
                nearestDistance = distance;
                tie = false;
            } else if (distance == nearestDistance) {
                tie = true;
            }
        }
        if (nearest == unlisted.end() || tie)
            continue;
        told += NoticeText("PlayerFoundAgain",
                           "The list of players named \"%s\", who has no saved game, in place of %s, whose saved "
                           "game is offered again.",
                           {user->mName, nearest->name}) +
                " ";
        user->mName = nearest->name;
        // The profile is erased once taken, so two listed players cannot be given the same one.
        unlisted.erase(nearest);
    }
    return told;
}

void UserManager::RemoveStaleTemporaries() {
    const std::string folder = FolderOf(mUsersFilePath);
    // A list without a folder part leaves the working folder alone.
    if (folder.empty())
        return;
    // Only files named as this program names its own, or copies of them, are removed.
    platform::RemoveStaleTemporaries(platform::ResolvePath(folder), [](const std::string& diskName) {
        return IsOwnFileName(platform::Utf8ToCp1251(diskName));
    });
}

std::string UserManager::KeepAside(const std::string& path) {
    // Returns the copy's name in program text, or empty when the file is absent or could not be
    // copied; the copy is written through mWriteFile under its disk name converted back.
    if (!platform::FileExistsExactName(path))
        return {};
    const std::string copy = platform::KeepDamagedCopy(platform::ResolvePathExactName(path),
                                                       [this](const std::string& disk, std::string_view data) {
                                                           return mWriteFile(platform::Utf8ToCp1251(disk), data);
                                                       });
    return platform::Utf8ToCp1251(copy);
}

bool UserManager::CanAddUser(const std::string& name) const {
    return IsProfileName(name) && !UserExists(name);
}

void UserManager::SetNoticeHandler(NoticeHandler handler) {
    mNotices.SetHandler(std::move(handler));
}

void UserManager::Notify(const std::string& text) {
    mNotices.Tell(text);
}

void UserManager::ReportCannotSave() {
    // Told once; later failures only return false.
    if (mCannotSave)
        return;
    mCannotSave = true;
    Notify(NoticeText("CannotSave", "Your progress cannot be saved: the folder %s cannot be written.",
                      {ShownPath(FolderOf(mUsersFilePath))}));
}

bool UserManager::LoadCurrentUser() {
    User* user = GetCurrentUser();
    if (user == nullptr)
        return false;
    // mKnown records every player whose profile was tried here, so Save does not read again a
    // profile it has already tried.
    if (std::find(mKnown.begin(), mKnown.end(), user) == mKnown.end())
        mKnown.push_back(user);
    const std::string path = ProfilePath(user->mName);
    if (path.empty())
        return false;
    const platform::RegularFileState state = LookAtPlayersFile(platform::ResolvePathExactName(path));
    // A folder, device or pipe, or a file that cannot be read, is never touched; the player is
    // told once, and saving is off for the run.
    if (state == platform::RegularFileState::kNotAFile || state == platform::RegularFileState::kUnreadable) {
        // Never read, copied or replaced: Save finds that it cannot keep it aside.
        mCannotSave = true;
        if (std::find(mToldNotKept.begin(), mToldNotKept.end(), user) == mToldNotKept.end()) {
            mToldNotKept.push_back(user);
            if (state == platform::RegularFileState::kNotAFile)
                Notify(NoticeText("ProfileNotAFile",
                                  "The saved game of %s, %s, is a folder, device or pipe, not a file: it is left as "
                                  "it is, and your progress cannot be saved.",
                                  {user->mName, ShownPath(path)}));
            else
                Notify(NoticeText("ProfileUnreadable",
                                  "The saved game of %s, %s, cannot be read: it is left as it is, and your progress "
                                  "cannot be saved.",
                                  {user->mName, ShownPath(path)}));
        }
        return false;
    }
    Kavo::Buffer buffer;
    // A missing profile leaves the record at whatever it held, and the player stays known.
    if (!LoadProfileFile(path, buffer))
        return false;
    ReadProfile(user, buffer);
    // What a saved game holds was read; the rest of the file is damage.
    if (state == platform::RegularFileState::kTooLarge &&
        std::find(mDamaged.begin(), mDamaged.end(), user) == mDamaged.end())
        mDamaged.push_back(user);
    if (std::find(mFileOwned.begin(), mFileOwned.end(), user) == mFileOwned.end())
        mFileOwned.push_back(user);
    // An undamaged profile is done here. A damaged one is copied aside next, and only once it is
    // copied may Save replace it.
    if (std::find(mDamaged.begin(), mDamaged.end(), user) == mDamaged.end())
        return true;
    const std::string copy = KeepAside(path);
    // A failed copy leaves the player in mDamaged, so Save keeps trying to copy before it writes.
    if (copy.empty()) {
        // Save never writes over it while it is not kept.
        if (std::find(mToldNotKept.begin(), mToldNotKept.end(), user) != mToldNotKept.end())
            return true;
        mToldNotKept.push_back(user);
        mCannotSave = true;
        Notify(NoticeText("ProfileNotKept",
                          "The saved game of %s was damaged, and it could not be copied aside: it is left as it "
                          "is, and your progress cannot be saved.",
                          {user->mName}));
        return true;
    }
    // Kept aside, the file may now be replaced like any read profile.
    mDamaged.erase(std::remove(mDamaged.begin(), mDamaged.end(), user), mDamaged.end());
    // Read again before it was saved (a Select), it is the same damage.
    if (std::find(mToldDamaged.begin(), mToldDamaged.end(), user) != mToldDamaged.end())
        return true;
    mToldDamaged.push_back(user);
    Notify(NoticeText("ProfileDamaged",
                      "The saved game of %s was damaged: what could be read is kept, and the file was "
                      "copied to %s.",
                      {user->mName, copy}));
    return true;
}

bool UserManager::ReadProfile(User* user, Kavo::Buffer& buffer) {
    // Fields are read in exactly WriteProfile's order. Each read resets the record first and ends
    // by setting the player's place in mDamaged afresh; a non-null player always returns true.
    if (user == nullptr)
        return false;
    bool damaged = false;
    UserRecord& r = user->mRecord;
    r.Reset();
    const std::string storedName = buffer.ReadString();
    // A player with no name takes the stored name; a different stored name marks the profile
    // damaged.
    if (user->mName.empty())
        user->mName = storedName;
    else if (storedName != user->mName)
        damaged = true; // another player's file, or a cut one
    user->mSfxVolume = ReadHundredths(buffer);
    user->mMusicVolume = ReadHundredths(buffer);
    // The volumes are applied to the application as soon as they are read.
    if (Kavo::KavoAppBase* app = Kavo::gAppBase) {
        app->SetSfxVolume(user->mSfxVolume);
        app->SetMusicVolume(user->mMusicVolume);
    }
    for (auto* stats : {&r.mTotals, &r.mStageCounts, &r.mRestaurantCounts})
        for (float& value : *stats)
            value = ReadHundredths(buffer);
    for (uint8_t& shown : r.mTipShown)
        shown = buffer.ReadBoolean() ? 1 : 0;
    for (int32_t& state : r.mMetaState)
        state = buffer.ReadLong();
    for (auto& list : r.mItems) {
        const int32_t count = buffer.ReadLong();
        // An unusable count moves the read to the end, so every field after it reads as from a
        // short file, and the profile counts as damaged.
        if (!TakeCount(buffer, count, kMinItemBytes)) {
            damaged = true;
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            ItemEntry entry;
            entry.mName = buffer.ReadString();
            entry.mFlag2 = buffer.ReadBoolean() ? 1 : 0;
            entry.mFlag1 = buffer.ReadBoolean() ? 1 : 0;
            entry.mState = buffer.ReadLong();
            entry.mOrigin = buffer.ReadByte();
            list.push_back(std::move(entry));
        }
    }
    r.mKept0 = buffer.ReadLong();
    r.mStageIndex = buffer.ReadLong();
    // The reached stage is not stored; it starts equal to the stage read.
    r.mReachedStage = r.mStageIndex;
    r.mKept1 = buffer.ReadLong();
    r.mStagesPlayed = buffer.ReadLong();
    r.mSecondGameFlag = buffer.ReadBoolean() ? 1 : 0;
    r.mInProgress = buffer.ReadBoolean() ? 1 : 0;
    r.mKept2 = buffer.ReadLong();
    r.mKept3 = buffer.ReadLong();
    r.mTipsEnabled = buffer.ReadBoolean() ? 1 : 0;
    r.mSecretPieces = buffer.ReadByte();
    r.mSecretMapIndex = buffer.ReadByte();
    r.mBoardIndex = buffer.ReadByte();
    r.mMoney = ReadHundredths(buffer);
    r.mRoomValue = ReadHundredths(buffer);
    r.mRating = buffer.ReadLong();
    // Checked before the extra count is read: too few bytes left means the fixed fields already
    // ran short.
    if (BytesLeft(buffer) < kValueBytes)
        damaged = true; // the fixed fields ran past the end
    const int32_t extraCount = buffer.ReadLong();
    if (TakeCount(buffer, extraCount, kValueBytes)) {
        r.mExtraValues.assign(static_cast<size_t>(extraCount), 0);
        for (int32_t& value : r.mExtraValues)
            value = buffer.ReadLong();
    } else {
        damaged = true;
    }
    // A board or bonus block cut short is damage like any other: the
    // profile is kept aside before it is replaced.
    if (r.mInProgress != 0)
        if (auto board = ProfileBoardSlot().Get(); board != nullptr && !board->Load(buffer))
            damaged = true;
    if (auto bonuses = ProfileBonusesSlot().Get(); bonuses != nullptr && !bonuses->Load(buffer))
        damaged = true;

    mDamaged.erase(std::remove(mDamaged.begin(), mDamaged.end(), user), mDamaged.end());
    if (damaged)
        mDamaged.push_back(user);
    return true;
}

bool UserManager::WriteProfile(User* user, Kavo::Buffer& buffer) {
    // Mirrors ReadProfile field for field, so any field added to one has to be added at the same
    // place in the other.
    if (user == nullptr)
        return false;
    const UserRecord& r = user->mRecord;
    buffer.WriteString(user->mName);
    // Floats are stored as int32 hundredths.
    buffer.WriteLong(StoredHundredths(user->mSfxVolume));
    buffer.WriteLong(StoredHundredths(user->mMusicVolume));
    for (const auto* stats : {&r.mTotals, &r.mStageCounts, &r.mRestaurantCounts})
        for (float value : *stats)
            buffer.WriteLong(StoredHundredths(value));
    for (uint8_t shown : r.mTipShown)
        buffer.WriteBoolean(shown != 0);
    for (int32_t state : r.mMetaState)
        buffer.WriteLong(state);
    for (const auto& list : r.mItems) {
        buffer.WriteLong(static_cast<int32_t>(list.size()));
        for (const ItemEntry& entry : list) {
            buffer.WriteString(entry.mName);
            buffer.WriteBoolean(entry.mFlag2 != 0);
            buffer.WriteBoolean(entry.mFlag1 != 0);
            buffer.WriteLong(entry.mState);
            buffer.WriteByte(static_cast<uint8_t>(entry.mOrigin));
        }
    }
    for (int32_t value : {r.mKept0, r.mStageIndex, r.mKept1, r.mStagesPlayed})
        buffer.WriteLong(value);
    buffer.WriteBoolean(r.mSecondGameFlag != 0);
    buffer.WriteBoolean(r.mInProgress != 0);
    buffer.WriteLong(r.mKept2);
    buffer.WriteLong(r.mKept3);
    buffer.WriteBoolean(r.mTipsEnabled != 0);
    // These three are stored as single bytes, so only their low eight bits are kept.
    for (int32_t value : {r.mSecretPieces, r.mSecretMapIndex, r.mBoardIndex})
        buffer.WriteByte(static_cast<uint8_t>(value));
    buffer.WriteLong(StoredHundredths(r.mMoney));
    buffer.WriteLong(StoredHundredths(r.mRoomValue));
    buffer.WriteLong(r.mRating);
    buffer.WriteLong(static_cast<int32_t>(r.mExtraValues.size()));
    for (int32_t value : r.mExtraValues)
        buffer.WriteLong(value);
    if (r.mInProgress != 0)
        if (auto board = ProfileBoardSlot().Get())
            board->Save(buffer);
    if (auto bonuses = ProfileBonusesSlot().Get())
        bonuses->Save(buffer);
    return true;
}

bool UserManager::WriteAtomically(const std::string& path, const Kavo::Buffer& buffer) {
    // Whole bytes, rounded up: 17 written bits give 3 bytes.
    const int count = (buffer.GetWriteBitPos() + 7) / 8;
    const std::string_view data(reinterpret_cast<const char*>(buffer.GetDataPtr()), static_cast<size_t>(count));
    if (mWriteFile(path, data))
        return true;
    ReportCannotSave();
    return false;
}

void UserManager::WriteUserList() {
    Kavo::Buffer list;
    // The same layout ReadUserList expects: count, current index, then the names in order.
    list.WriteLong(static_cast<int32_t>(mUsers.size()));
    list.WriteLong(mCurrentIndex);
    for (const auto& user : mUsers)
        list.WriteString(user->mName);
    WriteAtomically(mUsersFilePath, list);
}

void UserManager::Save() {
    // Without a list path nothing is written.
    if (mUsersFilePath.empty())
        return;
    // A user that moved into the current place (after a delete) still has
    // only defaults in memory: its own profile comes first.
    User* current = GetCurrentUser();
    if (current != nullptr && std::find(mKnown.begin(), mKnown.end(), current) == mKnown.end())
        LoadCurrentUser();

    if (mListToKeep)
        mListToKeep = KeepAside(mUsersFilePath).empty();
    if (!mListToKeep)
        WriteUserList();

    const std::string path = current != nullptr ? ProfilePath(current->mName) : std::string();
    if (path.empty())
        return;
    const bool damaged = std::find(mDamaged.begin(), mDamaged.end(), current) != mDamaged.end();
    const bool owned = std::find(mFileOwned.begin(), mFileOwned.end(), current) != mFileOwned.end();
    if ((damaged || !owned) && platform::FileExistsExactName(path)) {
        // Never replaced unseen: a file this run did not read (a player
        // deleted and made again, a profile the list lost) or could not read whole.
        const std::string copy = KeepAside(path);
        if (copy.empty()) {
            ReportCannotSave();
            return;
        }
        // The notice is only for a file that was found but never read; a damaged one goes through
        // the same copy without it.
        if (!damaged)
            Notify(NoticeText("ProfileKeptAside", "An earlier saved game of %s was found and kept as %s.",
                              {current->mName, copy}));
    }
    // Once kept aside, or when there was no file, the profile is written whole again, so it is no
    // longer damaged.
    mDamaged.erase(std::remove(mDamaged.begin(), mDamaged.end(), current), mDamaged.end());
    Kavo::Buffer profile;
    WriteProfile(current, profile);
    // After the first successful write the file is this run's own, and later saves replace it
    // without copying it aside.
    if (WriteAtomically(path, profile) && !owned)
        mFileOwned.push_back(current);
}

void UserManager::AddUser(User* user) {
    // The manager takes ownership of the player, who becomes current. Marking the player known
    // keeps Save from loading a profile over the fresh record.
    if (user == nullptr)
        return;
    mUsers.emplace_back(user);
    mKnown.push_back(user);
    mCurrentIndex = static_cast<int>(mUsers.size()) - 1;
}

bool UserManager::UserExists(const std::string& name) const {
    return std::any_of(mUsers.begin(), mUsers.end(), [&](const auto& user) { return user->mName == name; });
}

void UserManager::DeleteUser(int index) {
    // The tracking vectors hold raw pointers, so the player is removed from each before the erase
    // frees it. The current index is left as it is, and Save loads the profile of a current player
    // it has not yet tried.
    User* user = GetUser(index);
    if (user == nullptr)
        return;
    if (Kavo::KavoAppBase* app = Kavo::gAppBase)
        app->DeleteRegKey(user->mName);
    mKnown.erase(std::remove(mKnown.begin(), mKnown.end(), user), mKnown.end());
    mDamaged.erase(std::remove(mDamaged.begin(), mDamaged.end(), user), mDamaged.end());
    mFileOwned.erase(std::remove(mFileOwned.begin(), mFileOwned.end(), user), mFileOwned.end());
    mToldDamaged.erase(std::remove(mToldDamaged.begin(), mToldDamaged.end(), user), mToldDamaged.end());
    mToldNotKept.erase(std::remove(mToldNotKept.begin(), mToldNotKept.end(), user), mToldNotKept.end());
    mUsers.erase(mUsers.begin() + index);
}

std::vector<ItemEntry>* UserManager::List(int list) const {
    UserRecord* record = GetCurrentRecord();
    // Null for a missing record or an unknown list.
    if (record == nullptr || list < 0 || list >= UserRecord::kItemListCount)
        return nullptr;
    return &record->mItems[static_cast<size_t>(list)];
}

void UserManager::AddStatA(int i, float v) {
    // An index out of range is ignored, as it is by every stat accessor here.
    if (UserRecord* r = GetCurrentRecord(); r != nullptr && i >= 0 && i < UserRecord::kStatCount)
        r->mTotals[static_cast<size_t>(i)] += v;
}

float UserManager::GetStatB(int i) const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr && i >= 0 && i < UserRecord::kStatCount ? r->mStageCounts[static_cast<size_t>(i)] : 0.0f;
}

float UserManager::GetStatC(int i) const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr && i >= 0 && i < UserRecord::kStatCount ? r->mRestaurantCounts[static_cast<size_t>(i)] : 0.0f;
}

void UserManager::AddStatBC(int i, float v) {
    if (UserRecord* r = GetCurrentRecord(); r != nullptr && i >= 0 && i < UserRecord::kStatCount) {
        r->mStageCounts[static_cast<size_t>(i)] += v;
        r->mRestaurantCounts[static_cast<size_t>(i)] += v;
    }
}

void UserManager::ClearGoalCounts() {
    // Only the first three stage counts are cleared: the ones GoalsMet compares with the goals, in
    // the order drink, eat, stuff.
    if (UserRecord* r = GetCurrentRecord())
        std::fill(r->mStageCounts.begin(), r->mStageCounts.begin() + 3, 0.0f);
}

void UserManager::ClearStatC() {
    if (UserRecord* r = GetCurrentRecord())
        r->mRestaurantCounts.fill(0.0f);
}

float UserManager::GetProgress() const {
    const UserRecord* r = GetCurrentRecord();
    // The sum of the three goal counts.
    return r != nullptr ? r->mStageCounts[0] + r->mStageCounts[1] + r->mStageCounts[2] : 0.0f;
}

bool UserManager::IsGameInProgress() const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr && r->mInProgress != 0;
}

bool UserManager::GetSecondGameFlag() const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr && r->mSecondGameFlag != 0;
}

void UserManager::SetGameFlags() {
    // Both flags are set together; ClearGameFlags clears both.
    if (UserRecord* r = GetCurrentRecord())
        r->mInProgress = r->mSecondGameFlag = 1;
}

void UserManager::ClearGameFlags() {
    if (UserRecord* r = GetCurrentRecord())
        r->mInProgress = r->mSecondGameFlag = 0;
}

void UserManager::EndGame() {
    if (UserRecord* r = GetCurrentRecord()) {
        // The ended game is saved at once.
        r->mInProgress = 0;
        Save();
    }
}

float UserManager::GetMoney() const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr ? r->mMoney : 0.0f;
}

void UserManager::SetMoney(float v) {
    if (UserRecord* r = GetCurrentRecord())
        r->mMoney = v;
}

float UserManager::GetRoomValue() const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr ? r->mRoomValue : 0.0f;
}

void UserManager::SetRoomValue(float v) {
    if (UserRecord* r = GetCurrentRecord())
        r->mRoomValue = v;
}

int UserManager::GetRating() const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr ? r->mRating : 0;
}

void UserManager::AddRating(int v) {
    UserRecord* r = GetCurrentRecord();
    if (r == nullptr)
        return;
    // Summed wide, then kept only while it fits and is not negative.
    auto add = [v](int32_t& counter) {
        const int64_t sum = int64_t{counter} + v;
        counter = sum < 0 || sum > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(sum);
    };
    add(r->mRating);
    add(r->mTotalRating);
}

int UserManager::GetBoardIndex() const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr ? r->mBoardIndex : 0;
}

int UserManager::GetRecordState() const {
    const UserRecord* r = GetCurrentRecord();
    return r != nullptr ? r->mReachedStage : 0;
}

int UserManager::GetItemCount(int list) const {
    const std::vector<ItemEntry>* items = List(list);
    return items != nullptr ? ItemListCount(*items) : 0;
}

ItemEntry* UserManager::GetItem(int i, int list) const {
    std::vector<ItemEntry>* items = List(list);
    if (items == nullptr || i < 0 || i >= ItemListCount(*items))
        return nullptr;
    return &(*items)[static_cast<size_t>(i)];
}

ItemEntry* UserManager::FindItem(const std::string& name, int list) const {
    std::vector<ItemEntry>* items = List(list);
    if (items == nullptr)
        return nullptr;
    auto it = std::find_if(items->begin(), items->end(), [&](const ItemEntry& e) { return e.mName == name; });
    return it != items->end() ? &*it : nullptr;
}

// The pointer points into the list's vector, so a later addition to the same list may leave it
// invalid.
ItemEntry* UserManager::FindOrAddItem(const std::string& name, int list) {
    if (ItemEntry* found = FindItem(name, list))
        return found;
    std::vector<ItemEntry>* items = List(list);
    if (items == nullptr)
        return nullptr;
    ItemEntry entry;
    entry.mName = name;
    items->push_back(std::move(entry));
    return &items->back();
}

void UserManager::GetMarkedItemNames(std::vector<std::string>& out, int list) const {
    // Names are appended; the caller's vector is not cleared.
    if (const std::vector<ItemEntry>* items = List(list))
        for (const ItemEntry& entry : *items)
            if (entry.mState == 1)
                out.push_back(entry.mName);
}

bool UserManager::GoalsMet(const UserRecord& record, int stageCount) const {
    // A stage below zero counts as stage 0, and one at or past stageCount never meets its goals.
    const int stage = record.mStageIndex < 0 ? 0 : record.mStageIndex;
    if (stage >= stageCount)
        return false;
    // The goal table is dereferenced unchecked; both callers check it and the stage before
    // calling.
    const StageItemGoals goals = StageGoalTableSlot().Get()->GetGoals(stage);
    return record.mStageCounts[0] >= static_cast<float>(goals.drink) &&
           record.mStageCounts[1] >= static_cast<float>(goals.eat) &&
           record.mStageCounts[2] >= static_cast<float>(goals.stuff);
}

// Returns 1 when nothing moves on (no record, no layouts, a stage out of range or goals unmet), 0
// on entering the next stage, and 2 after the last stage, with the game flags cleared. A stage of
// -1 starts at 0.
int UserManager::AdvanceStage() {
    UserRecord* r = GetCurrentRecord();
    auto stages = StageGoalTableSlot().Get();
    auto board = ProfileBoardSlot().Get();
    const int stageCount = stages != nullptr ? stages->GetStageCount() : 0;
    const int layoutCount = board != nullptr ? board->LayoutCount() : 0;
    if (r == nullptr || layoutCount <= 0 || r->mStageIndex < -1 || std::max(r->mStageIndex, 0) >= stageCount)
        return 1;
    if (r->mStageIndex == -1)
        r->mStageIndex = 0;
    ++r->mStagesPlayed;
    // The board index wraps at the layout count: with 3 layouts, board 2 goes on to 0.
    r->mBoardIndex = static_cast<int32_t>((int64_t{r->mBoardIndex} + 1) % layoutCount);
    const bool met = GoalsMet(*r, stageCount);

    auto maps = SecretMapTableSlot().Get();
    const bool haveMaps = maps != nullptr && maps->GetMapCount() > 0;
    // A secret map is done when its piece count matches the pieces found. A done map whose index
    // lags behind the stage moves on even when the goals are unmet.
    auto mapDone = [&] { return haveMaps && maps->GetPieceCount(r->mSecretMapIndex) == r->mSecretPieces; };
    auto nextMap = [&] {
        ++r->mSecretMapIndex;
        r->mSecretPieces = 0;
    };
    if (mapDone() && r->mSecretMapIndex < r->mStageIndex)
        nextMap();
    if (!met)
        return 1;
    ClearGoalCounts();
    if (mapDone())
        nextMap();
    const int next = r->mStageIndex + 1;
    r->mReachedStage = next;
    if (next < stageCount) {
        r->mStageIndex = next;
        r->mBoardIndex = 0;
        // The money, room value and rating start again at stages 5 and 10.
        if (next == 5 || next == 10) {
            r->mMoney = 0.0f;
            r->mRoomValue = 0.0f;
            r->mRating = 0;
        }
        return 0;
    }
    ClearGameFlags();
    return 2;
}

// The same goal test as AdvanceStage, without moving the stage: 2 after the last stage; 0 when a
// next stage remains, marking that restaurant's items as owned when it is stage 5 or 10.
int UserManager::CheckStageGoals() {
    UserRecord* r = GetCurrentRecord();
    auto stages = StageGoalTableSlot().Get();
    auto board = ProfileBoardSlot().Get();
    const int stageCount = stages != nullptr ? stages->GetStageCount() : 0;
    const int layoutCount = board != nullptr ? board->LayoutCount() : 0;
    if (r == nullptr || layoutCount <= 0 || r->mStageIndex < -1 || std::max(r->mStageIndex, 0) >= stageCount ||
        !GoalsMet(*r, stageCount))
        return 1;
    const int next = r->mStageIndex + 1;
    if (next >= stageCount) {
        ClearGameFlags();
        return 2;
    }
    auto addDecoration = [this](const auto& names) {
        for (const char* name : names)
            if (ItemEntry* entry = FindOrAddItem(name, 0))
                entry->mState = 1;
    };
    if (next == 5)
        addDecoration(kSecondRestaurantItems);
    else if (next == 10)
        addDecoration(kThirdRestaurantItems);
    return 0;
}

void UserManager::NewGame() {
    UserRecord* r = GetCurrentRecord();
    if (r == nullptr)
        return;
    // The record is reset before the starting items are marked, so they are its only marked items,
    // and the bonuses start a new game too.
    r->Reset();
    for (const char* name : kNewGameItems)
        if (ItemEntry* entry = FindOrAddItem(name, 0))
            entry->mState = 1;
    if (auto bonuses = ProfileBonusesSlot().Get())
        bonuses->StartNewGame();
}

} // namespace Game
