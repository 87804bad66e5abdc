/*
 * Serves reads of archive members from memory-mapped pak files and passes everything else to stdio
 * on the disk. MountArchive maps an archive, parses its directory and fills mEntries, keyed by
 * upper-cased name, so a later mount overrides an earlier name. FOpen looks up a normalised name
 * there and returns a PakFile that points at the entry; the F* calls then advance its position
 * while XOR-decoding the mapped bytes. A file with no entry carries a FILE*, and each call
 * forwards to the matching stdio function. A directory search lists matching archive keys in
 * sorted order first, then the disk's matches for the same pattern.
 */
#include "framework/pak/pak_interface.h"

#include "framework/pak/pak_format.h"
#include "framework/util/string_util.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Kavo {

// Once mounted it stays in mArchives, because every PakEntry and every open archive PakFile reads
// through this mapping.
struct PakArchive {
    platform::MappedFile mFile;
    std::string mShownPath; // made absolute
};

// State for one search: the archive part resumes after mLastKey, and once that runs dry the disk
// matches are fetched once and walked with mDiskIndex.
struct PakFindHandle {
    std::string mPattern;      // normalised
    std::string mLastKey;      // last archive entry reported; "" before the first
    bool mDiskStarted = false; // the archive part is over
    std::vector<platform::FoundFile> mDiskFiles;
    size_t mDiskIndex = 0;
};

// Allocated during static initialisation and never deleted in this code.
PakInterface* gPakInterface = new PakInterface();

namespace {

// Only ASCII letters change, so bytes above 127 pass through untouched and the locale plays no
// part.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Either separator matches the other, so "C:/game" and "c:\game" compare equal.
bool SameFolderChar(char a, char b) {
    if (IsSeparator(a) && IsSeparator(b))
        return true;
    return AsciiUpper(a) == AsciiUpper(b);
}

// Length of the current folder's prefix (with its separator) when an
// absolute path lies inside it, else 0.
size_t CurrentFolderPrefix(const std::string& path) {
    // A drive letter ("C:...") or a leading separator counts as absolute; a relative path is
    // already relative to the current folder and needs no prefix stripped.
    const bool absolute = (path.size() >= 2 && path[1] == ':') || (!path.empty() && IsSeparator(path[0]));
    if (!absolute)
        return 0;
    std::string folder = platform::GetCurrentFolder();
    if (folder.empty())
        return 0;
    if (!IsSeparator(folder.back()))
        folder += '/';
    if (path.size() < folder.size())
        return 0;
    // Example: current folder "C:/game" becomes "C:/game/" (8 chars), and "c:\game\data\x.png"
    // matches all 8, so 8 is returned and normalising yields "DATA\X.PNG".
    for (size_t i = 0; i < folder.size(); ++i)
        if (!SameFolderChar(path[i], folder[i]))
            return 0;
    return folder.size();
}

// Only plain read modes, in any case, are served from archives; a mode such as "r+" or "wb" always
// goes to the disk.
bool IsReadMode(const char* mode) {
    std::string m = StringToLower(mode);
    return m == "r" || m == "rb" || m == "rt";
}

void FillFromDisk(const platform::FoundFile& found, PakFindData* data) {
    data->mAttributes = found.attributes;
    data->mCreationTime = found.creationTime;
    data->mLastAccessTime = found.lastAccessTime;
    data->mLastWriteTime = found.lastWriteTime;
    // The 64-bit size is split in two halves; 5 GiB gives high 1 and low 1 GiB.
    data->mFileSizeHigh = static_cast<uint32_t>(found.size >> 32);
    data->mFileSizeLow = static_cast<uint32_t>(found.size);
    data->mFileName = found.name;
}

} // namespace

std::string NormalizePakPath(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    bool afterSeparator = false;
    // Example: "a/b/../c" builds "A\B\", then ".." pops the separator and "B" to leave "A\", the
    // next '/' is swallowed because afterSeparator is still set, and the result is "A\C".
    for (size_t i = CurrentFolderPrefix(path); i < path.size(); ++i) {
        const char c = path[i];
        if (IsSeparator(c)) {
            if (!afterSeparator)
                out += '\\';
            afterSeparator = true;
            continue;
        }
        // A ".." is folded only after a separator, so a leading "..\x" is kept as it stands.
        if (c == '.' && afterSeparator && i + 1 < path.size() && path[i + 1] == '.') {
            // "x\.." : drop the separator and the component before it.
            if (!out.empty() && out.back() == '\\')
                out.pop_back();
            size_t previous = out.rfind('\\');
            out.erase(previous == std::string::npos ? 0 : previous + 1);
            ++i;
            continue;
        }
        afterSeparator = false;
        out += AsciiUpper(c);
    }
    return out;
}

PakInterface::PakInterface() = default;

PakInterface::~PakInterface() = default;

bool PakInterface::MountArchive(const std::string& path) {
    // A leading separator or any ':' counts as anchored; otherwise the current folder is prefixed,
    // but only for the recorded path that messages show.
    const bool anchored = !path.empty() && (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos);
    mMountAttempts.push_back({anchored ? path : platform::GetCurrentFolder() + "/" + path, {}});
    std::string& problem = mMountAttempts.back().mProblem;
    problem = "not a readable archive";
    auto archive = std::make_unique<PakArchive>();
    archive->mShownPath = mMountAttempts.back().mPath;
    // Every offset in the archive is 32 bits wide.
    if (!archive->mFile.Open(path, std::numeric_limits<uint32_t>::max())) {
        // Each failure leaves the attempt recorded with its problem, which DescribeSources reports
        // later.
        switch (archive->mFile.State()) {
        case platform::RegularFileState::kMissing:
            problem = "missing";
            break;
        case platform::RegularFileState::kNotAFile:
            problem = "a folder, device or pipe, not a file";
            break;
        case platform::RegularFileState::kTooLarge:
            problem = "too large";
            break;
        default:
            break;
        }
        return false;
    }
    const size_t size = archive->mFile.Size();
    PakArchive* mounted = archive.get();
    mArchives.push_back(std::move(archive));

    // The archive can be opened as a whole under its own path.
    PakEntry& own = mEntries[StringToUpper(path)];
    own = PakEntry{mounted, path, 0, 0, static_cast<uint32_t>(size)};

    std::vector<PakDirectoryRecord> records;
    // ReadPakDirectory parses the member records from the mapped bytes.
    if (!ReadPakDirectory(mounted->mFile.Data(), size, &records, nullptr))
        return false;
    // A name seen again (in this archive or an earlier one) takes the later entry.
    for (const PakDirectoryRecord& record : records)
        mEntries[StringToUpper(record.mName)] =
            PakEntry{mounted, record.mName, record.mFileTime, record.mStart, record.mSize};
    // An empty problem marks the attempt as in use, so DescribeSources prints no parenthesis for
    // it.
    problem.clear();
    return true;
}

std::string PakInterface::DescribeSources() const {
    std::string text;
    for (const MountAttempt& attempt : mMountAttempts)
        text += "the archive " + attempt.mPath + (attempt.mProblem.empty() ? "" : " (" + attempt.mProblem + ")") + ", ";
    return text + "the folder " + platform::GetCurrentFolder();
}

std::string PakInterface::DescribeSourceOf(const std::string& name) const {
    // The name itself, else the first member of that name with an extension.
    const std::string key = NormalizePakPath(name);
    auto found = mEntries.find(key);
    if (found == mEntries.end()) {
        // In sorted order, lower_bound of "KEY." lands on the first key that starts with "KEY.";
        // "IMAGES\LOGO" finds "IMAGES\LOGO.JPG" ahead of "IMAGES\LOGO.PNG". The compare rejects a
        // key that sorts there but lacks that prefix.
        found = mEntries.lower_bound(key + ".");
        if (found != mEntries.end() && found->first.compare(0, key.size() + 1, key + ".") != 0)
            found = mEntries.end();
    }
    return found == mEntries.end() ? std::string() : "the archive " + found->second.mArchive->mShownPath;
}

PakFile* PakInterface::FOpenAlt(const char*, const char*) {
    return nullptr;
}

PakFile* PakInterface::FOpen(const char* name, const char* mode) {
    if (IsReadMode(mode)) {
        // The name is normalised first, so "data/x.png" finds the key "DATA\X.PNG".
        auto found = mEntries.find(NormalizePakPath(name));
        if (found != mEntries.end()) {
            // The pointer refers to a std::map node, and inserting other keys never moves existing
            // nodes.
            PakFile* file = new PakFile;
            file->mEntry = &found->second;
            return file;
        }
    }
    return pak_detail::OpenDiskFile(name, mode);
}

int PakInterface::FClose(PakFile* file) {
    int result = 0;
    // An archive member owns no stream; only the PakFile itself is freed.
    if (file->mEntry == nullptr)
        result = std::fclose(file->mStream);
    delete file;
    return result;
}

int PakInterface::FSeek(PakFile* file, long offset, int origin) {
    if (file->mEntry == nullptr)
        return std::fseek(file->mStream, offset, origin);
    const int64_t size = file->mEntry->mSize;
    int64_t base = file->mPos;
    // Any other origin leaves the position as it is and still reports success. Example: with size
    // 100 and position 40, SEEK_CUR with -50 clamps to 0, and with 70 clamps to 100.
    if (origin == SEEK_SET)
        base = 0;
    else if (origin == SEEK_END)
        base = size;
    else if (origin != SEEK_CUR)
        return 0;
    // The base lies in [0, size], far inside 64 bits, so these comparisons
    // clamp an offset of any size without overflowing.
    if (offset <= -base)
        file->mPos = 0;
    else if (offset >= size - base)
        file->mPos = static_cast<uint32_t>(size);
    else
        file->mPos = static_cast<uint32_t>(base + offset);
    return 0;
}

long PakInterface::FTell(PakFile* file) {
    if (file->mEntry == nullptr)
        return std::ftell(file->mStream);
    return static_cast<long>(file->mPos);
}

size_t PakInterface::FRead(void* buffer, size_t elementSize, size_t count, PakFile* file) {
    if (file->mEntry == nullptr)
        return std::fread(buffer, elementSize, count, file->mStream);
    if (elementSize == 0)
        return 0;
    // Example: size 10, position 4, so 6 bytes remain; elementSize 4 and count 2 exceed 6/4 = 1,
    // so all 6 bytes are copied, the position reaches 10, and 1 whole element is reported.
    const size_t remaining = file->mEntry->mSize - file->mPos;
    const size_t wanted = count > remaining / elementSize ? remaining : elementSize * count;
    const uint8_t* source = file->mEntry->mArchive->mFile.Data() + file->mEntry->mStart + file->mPos;
    uint8_t* target = static_cast<uint8_t*>(buffer);
    // Members are stored XOR-ed with kPakXorKey, so each byte is decoded as it is copied.
    for (size_t i = 0; i < wanted; ++i)
        target[i] = source[i] ^ kPakXorKey;
    file->mPos += static_cast<uint32_t>(wanted);
    return wanted / elementSize;
}

int PakInterface::FGetC(PakFile* file) {
    if (file->mEntry == nullptr)
        return std::fgetc(file->mStream);
    // Each carriage return consumed still advances mPos, so EOF can follow a run of them.
    const uint8_t* member = file->mEntry->mArchive->mFile.Data() + file->mEntry->mStart;
    while (file->mPos < file->mEntry->mSize) {
        const int c = member[file->mPos++] ^ kPakXorKey;
        if (c != '\r') // text reads never see carriage returns
            return c;
    }
    return EOF;
}

int PakInterface::FUngetC(int c, PakFile* file) {
    if (file->mEntry == nullptr)
        return std::ungetc(c, file->mStream);
    // Only the position steps back; c is not stored, so the next read returns the archive's byte,
    // and at position 0 nothing changes.
    if (file->mPos > 0)
        --file->mPos;
    return c;
}

char* PakInterface::FGetSAlt(char* buffer, int, PakFile*) {
    return buffer;
}

char* PakInterface::FGetS(char* buffer, int size, PakFile* file) {
    if (size <= 0)
        return nullptr;
    if (file->mEntry == nullptr)
        return std::fgets(buffer, size, file->mStream);
    int stored = 0;
    // Lines are built from FGetC, so they also lose '\r'; reading stops after '\n' or once size -
    // 1 characters are stored, leaving room for the terminator.
    while (stored < size - 1) {
        const int c = FGetC(file);
        if (c == EOF)
            break;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[stored] = '\0';
    // Nothing read means end of file; with size 1 an empty string is returned instead.
    if (stored == 0 && size > 1)
        return nullptr;
    return buffer;
}

int PakInterface::FEof(PakFile* file) {
    if (file->mEntry == nullptr)
        return std::feof(file->mStream);
    // Unlike stdio's flag, this is true as soon as the position reaches the end, before any read
    // has failed.
    return file->mPos >= file->mEntry->mSize ? 1 : 0;
}

bool PakInterface::FindInArchive(PakFindHandle* handle, PakFindData* data) {
    const std::string& pattern = handle->mPattern;
    // The pattern splits at its first '*' into a prefix that keys must start with and a suffix
    // that they must end with.
    const size_t star = pattern.find('*');
    if (star == std::string::npos)
        return false; // only the disk serves names without a wildcard
    const std::string prefix = pattern.substr(0, star);
    const std::string suffix = pattern.substr(star + 1);
    // A suffix of ".*" accepts every ending, including names without a dot.
    const bool anyEnding = suffix.empty() || suffix == ".*";

    // Keys sort in map order, so restarting just past the last reported key reports each match
    // once.
    auto it = handle->mLastKey.empty() ? mEntries.begin() : mEntries.upper_bound(handle->mLastKey);
    for (; it != mEntries.end(); ++it) {
        const std::string& key = it->first;
        if (key.compare(0, prefix.size(), prefix) != 0)
            continue;
        const bool endsWithSuffix =
            key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (!anyEnding && !endsWithSuffix)
            continue;

        const PakEntry& entry = it->second;
        const size_t tail = std::min(suffix.size(), key.size());
        // An entry is flagged as a folder when a '\' lies within its last suffix-length
        // characters; with an empty suffix none is flagged.
        const bool folder = key.find('\\', key.size() - tail) != std::string::npos;
        data->mAttributes = folder ? platform::kFileAttributeDirectory : 0;
        data->mCreationTime = data->mLastAccessTime = data->mLastWriteTime = entry.mFileTime;
        data->mFileSizeHigh = 0;
        data->mFileSizeLow = entry.mSize;
        const size_t slash = entry.mName.rfind('\\');
        // Only the last component of the stored name is reported.
        data->mFileName = slash == std::string::npos ? entry.mName : entry.mName.substr(slash + 1);
        handle->mLastKey = key;
        return true;
    }
    return false;
}

namespace {

// Marks the archive part as finished and fetches every disk match for the pattern at once; false
// when there are none.
bool StartDisk(PakFindHandle* handle, PakFindData* data) {
    handle->mDiskStarted = true;
    handle->mDiskFiles = platform::FindFiles(handle->mPattern);
    handle->mDiskIndex = 0;
    if (handle->mDiskFiles.empty())
        return false;
    FillFromDisk(handle->mDiskFiles[handle->mDiskIndex++], data);
    return true;
}

} // namespace

PakFindHandle* PakInterface::FindFirstFile(const char* pattern, PakFindData* data) {
    auto handle = std::make_unique<PakFindHandle>();
    handle->mPattern = NormalizePakPath(pattern);
    // Archive members come first; the disk is searched only when no archive key matches.
    if (FindInArchive(handle.get(), data) || StartDisk(handle.get(), data))
        return handle.release();
    return nullptr;
}

bool PakInterface::FindNextFile(PakFindHandle* handle, PakFindData* data) {
    // Once disk matches exist, the archive is not consulted again.
    if (handle->mDiskStarted && !handle->mDiskFiles.empty()) {
        if (handle->mDiskIndex >= handle->mDiskFiles.size())
            return false;
        FillFromDisk(handle->mDiskFiles[handle->mDiskIndex++], data);
        return true;
    }
    if (FindInArchive(handle, data))
        return true;
    return StartDisk(handle, data);
}

bool PakInterface::FindClose(PakFindHandle* handle) {
    // The handle is freed here and must not be used afterwards.
    delete handle;
    return true;
}

} // namespace Kavo
