/*
 * Implements a storage backed by disk folders. Names in backslash storage form are normalized,
 * split into a folder chain and file name, then resolved to disk paths. Files open either as a raw
 * descriptor or, for the compressed kind or a storage that compresses all, wrapped in a
 * PackFile_t. Every operation checks its handle or name and reports failure by raising with an
 * operation code. Deletions detach the matching sub-storage objects before touching the disk, and
 * a delete that fails asks the user whether to retry.
 */
#include "engine/storage/file_stg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>

#include "engine/storage/file_descr.h"
#include "engine/storage/pack_file.h"
#include "engine/storage/storage_path.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"

namespace {

// A regular file opened for reading, or -1: a folder, device or pipe is
// not a file, and is never waited on.
int OpenForReading(const std::string& diskPath) {
    // The state is not looked at afterwards; only the descriptor, or -1, counts.
    platform::RegularFileState state = platform::RegularFileState::kFine;
    return platform::OpenRegularFile(diskPath, state);
}

// The write bit plays the part of the read-only attribute.
bool MakeWritable(const std::string& diskPath) {
    // lstat, not stat: a symlink is refused, because chmod would follow it to its target; only the
    // owner write bit is added to the mode already there.
    struct stat st {};
    return ::lstat(diskPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) &&
           ::chmod(diskPath.c_str(), st.st_mode | S_IWUSR) == 0;
}

int OpenForWriting(const std::string& diskPath) {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = ::open(diskPath.c_str(), flags, 0666);
    // Only a permission refusal is retried, after adding the write bit; any other error, such as a
    // missing folder, returns -1 at once.
    if (fd < 0 && errno == EACCES && MakeWritable(diskPath))
        fd = ::open(diskPath.c_str(), flags, 0666);
    return fd;
}

bool Exists(const std::string& diskPath) {
    struct stat st {};
    // lstat, so a dangling link still counts as existing.
    return ::lstat(diskPath.c_str(), &st) == 0;
}

bool AskRetry(const std::string& shownPath, const char* caption) {
    // True only when the user picks Retry.
    return platform::ShowMessageBox(nullptr, shownPath, caption, platform::kMbRetryCancel) == platform::kIdRetry;
}

} // namespace

std::string FileStg_t::PathOf(const std::string& name) const {
    // Storage paths join with backslashes on every platform; only the name is normalized.
    return FullPath() + "\\" + NormalizePath(name);
}

std::unique_ptr<Stg_t> FileStg_t::MakeChild(const std::string& name, std::int32_t mode) {
    const std::string path = FullPath() + "\\" + name;
    // With mode 1 a missing folder is made together with its parents; with any other mode it must
    // already exist, or kStgInvalidDirectory is raised.
    if (!platform::IsDirectory(path) && (mode != 1 || !platform::MakeDirectories(path)))
        Raise(name, kStgInvalidDirectory);
    return std::make_unique<FileStg_t>(this, name, CompressAll());
}

FileDescr_t* FileStg_t::OpenFile(const std::string& name, std::int32_t mode) {
    // Only mode 0 reads; any other value opens for writing.
    const std::int32_t openMode = mode == 0 ? kStgModeOpenFileRead : kStgModeOpenFileWrite;
    if (name.empty())
        RaiseArgument("", openMode);
    std::vector<std::string> folders = SplitPath(NormalizePath(name));
    if (folders.empty())
        RaiseArgument(name, openMode);
    // The last piece is the file name and the rest form the folder chain, so the full path comes
    // from the sub-storage of that folder.
    const std::string fileName = folders.back();
    folders.pop_back();
    const Stg_t* folder = OpenSubStorage(folders, mode);
    const std::string filePath = folder->FullPath() + "\\" + fileName;

    // The kind is known from the path alone: refuse before the disk is touched.
    const CompressionKind_t kind = CompressionKind(filePath);
    if (kind == kCompressionUnsupported)
        Raise(fileName, kStgNotRealized);

    const std::string diskPath = platform::ResolvePath(filePath);
    // Reading accepts regular files only; writing creates the file or empties one already there.
    const int fd = mode == 0 ? OpenForReading(diskPath) : OpenForWriting(diskPath);
    if (fd < 0)
        RaiseArgument(name, openMode);

    auto descr = std::make_unique<FileDescr_t>();
    descr->owner = this;
    descr->name = fileName;
    descr->mode = mode;
    // A storage that compresses all wraps every file in a PackFile_t, whatever its extension; its
    // second argument is true when writing.
    if (CompressAll() || kind == kCompressionCdf) {
        descr->kind = kCompressionCdf;
        descr->packFile = std::make_unique<PackFile_t>(fd, mode == 1);
    } else {
        descr->kind = kCompressionNone;
        descr->fileHandle = fd;
    }
    // The caller owns the descriptor until it passes it to CloseFile.
    return descr.release();
}

void FileStg_t::CloseFile(FileDescr_t* handle) {
    if (handle == nullptr)
        RaiseArgument("", kStgModeCloseFile);
    // Taken over first, so the descriptor is freed even when Finish fails and Raise throws.
    std::unique_ptr<FileDescr_t> descr(handle);
    if (descr->packFile && !descr->packFile->Finish())
        Raise(descr->name, kStgWrite);
}

void FileStg_t::ReadFile(FileDescr_t* handle, void* buffer, std::uint32_t count, std::uint32_t* read) {
    if (handle == nullptr)
        RaiseArgument("", kStgModeReadFile);
    if (handle->packFile) {
        if (handle->packFile->Read(buffer, count, read) != 0)
            Raise(handle->name, kStgRead);
        return;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t total = 0;
    bool failed = false;
    // read may return fewer bytes than asked for: the loop retries on EINTR and stops at end of
    // file without error. For example, asking for 100 bytes with 40 left gives a total of 40 and
    // no raise.
    while (total < count) {
        const ssize_t got = ::read(handle->fileHandle, out + total, count - total);
        if (got < 0 && errno == EINTR)
            continue;
        failed = got < 0;
        if (got <= 0)
            break;
        total += static_cast<std::uint32_t>(got);
    }
    // The count is set before a raise, so the caller still learns how many bytes arrived.
    if (read != nullptr)
        *read = total;
    if (failed)
        Raise(handle->name, kStgRead);
}

void FileStg_t::WriteFile(FileDescr_t* handle, const void* buffer, std::uint32_t count, std::uint32_t* written) {
    if (handle == nullptr)
        RaiseArgument("", kStgModeWriteFile);
    // A handle opened for reading refuses every write.
    if (handle->mode == 0)
        Raise(handle->name, kStgInvalidFileMode);
    if (handle->packFile) {
        if (handle->packFile->Write(buffer, count, written) != 0)
            Raise(handle->name, kStgWrite);
        return;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    std::uint32_t total = 0;
    while (total < count) {
        const ssize_t put = ::write(handle->fileHandle, in + total, count - total);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin; the written count is
        // then left unset.
        if (put <= 0)
            Raise(handle->name, kStgWrite);
        total += static_cast<std::uint32_t>(put);
    }
    if (written != nullptr)
        *written = total;
}

void FileStg_t::Seek(FileDescr_t* handle, std::int32_t origin, std::int32_t offset, std::uint32_t* position) {
    if (handle == nullptr)
        RaiseArgument("", kStgModeSeek);
    if (handle->packFile) {
        if (handle->packFile->Seek(origin, offset, position) != 0)
            Raise(handle->name, kStgSeek);
        return;
    }
    // Origin 0, or any value other than 1 and 2, seeks from the start.
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    const off_t result = ::lseek(handle->fileHandle, offset, whence);
    // Positions are 32-bit: one past that is as much a failure as a bad seek.
    if (result < 0 || result > std::numeric_limits<std::uint32_t>::max())
        Raise(handle->name, kStgSeek);
    if (position != nullptr)
        *position = static_cast<std::uint32_t>(result);
}

std::uint32_t FileStg_t::Size(FileDescr_t* handle) {
    if (handle == nullptr)
        RaiseArgument("", kStgModeSize);
    // A pack file reports its uncompressed size, which is the size its readers see.
    if (handle->packFile)
        return handle->packFile->UncompressedSize();
    struct stat st {};
    // A size of 4 GiB or more raises rather than wrapping.
    if (::fstat(handle->fileHandle, &st) != 0 || st.st_size > std::numeric_limits<std::uint32_t>::max())
        Raise(handle->name, kStgFileSize);
    return static_cast<std::uint32_t>(st.st_size);
}

bool FileStg_t::TestFilePresent(const std::string& name) {
    if (name.empty())
        RaiseArgument("", kStgModeTestFilePresent);
    // Present means openable as a regular file for reading: a folder, or a file closed to this
    // user, counts as absent.
    const int fd = OpenForReading(platform::ResolvePath(PathOf(name)));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool FileStg_t::TestDirPresent(const std::string& name) {
    if (name.empty())
        RaiseArgument("", kStgModeTestDirPresent);
    return platform::IsDirectory(PathOf(name));
}

void FileStg_t::CreateDir(const std::string& path) {
    if (path.empty())
        RaiseArgument("", kStgModeCreateDir);
    // A folder already there returns quietly, so repeated calls are harmless.
    if (TestDirPresent(path))
        return;
    if (!platform::MakeDirectories(PathOf(path)))
        Raise(path, kStgInvalidDirectory);
}

void FileStg_t::RemoveDiskFolder(const std::string& diskPath, const std::string& shownPath) {
    // rmdir removes only empty folders; the loop ends on success or when the user cancels.
    while (::rmdir(diskPath.c_str()) != 0) {
        if (!AskRetry(shownPath, "Cannot delete Directory"))
            Raise(shownPath, kStgInvalidDirectory);
    }
}

void FileStg_t::DeleteDir(const std::string& name) {
    if (name.empty())
        RaiseArgument("", kStgModeDeleteDir);
    const std::string path = PathOf(name);
    // Any path containing .svn is left in place, and the call returns without error.
    if (path.find(".svn") != std::string::npos)
        return;
    // Forget the sub-storage of the folder that goes, wherever it hangs.
    std::vector<std::string> pieces = SplitPath(NormalizePath(name));
    if (!pieces.empty()) {
        Stg_t* parent = this;
        // Walks the open sub-storages along every piece but the last. For a\b\c it finds a, then b
        // among a's children, then detaches c from b. A piece with no open sub-storage ends the
        // walk, and nothing is detached.
        for (std::size_t i = 0; parent != nullptr && i + 1 < pieces.size(); ++i) {
            Stg_t* next = nullptr;
            for (const auto& child : static_cast<FileStg_t*>(parent)->Children()) {
                if (child->Name() == pieces[i])
                    next = child.get();
            }
            parent = next;
        }
        if (parent != nullptr)
            parent->DetachSubStorage(pieces.back());
    }
    // The disk folder is removed even when no sub-storage matched.
    RemoveDiskFolder(platform::ResolvePath(path), path);
}

void FileStg_t::DeleteDiskFile(const std::string& diskPath, const std::string& shownPath) {
    for (;;) {
        if (::unlink(diskPath.c_str()) == 0)
            return;
        // A file that is gone is an error here, not a success.
        if (!Exists(diskPath))
            Raise(shownPath, kStgDelete);
        // Adds the write bit, standing in for read-only, and tries once more before asking the
        // user.
        if (MakeWritable(diskPath) && ::unlink(diskPath.c_str()) == 0)
            return;
        if (!AskRetry(shownPath, "Cannot delete file"))
            Raise(shownPath, kStgDelete);
    }
}

void FileStg_t::DeleteFile(const std::string& name) {
    if (name.empty())
        RaiseArgument("", kStgModeDeleteFile);
    const std::string path = PathOf(name);
    DeleteDiskFile(platform::ResolvePath(path), path);
}

void FileStg_t::DeleteDiskTree(const std::string& diskFolder, const std::string& shownFolder) {
    // Entries are taken as they are, links never followed: a link to a
    // folder elsewhere goes as a file, and what it points to stays.
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code ec;
    // All entries are gathered before anything is deleted, so removal cannot disturb the
    // iteration. A folder that cannot be listed yields no entries.
    for (const auto& entry : std::filesystem::directory_iterator(diskFolder, ec))
        entries.push_back(entry);
    for (const auto& entry : entries) {
        const std::string diskPath = entry.path().string();
        // The shown path is lower-case text in the program's encoding, for dialogs and raises.
        const std::string shownPath =
            shownFolder + "\\" + LowerAscii(platform::Utf8ToCp1251(entry.path().filename().string()));
        std::error_code statusError;
        // If the status cannot be read, the type is not directory, so the entry is deleted as a
        // file.
        if (entry.symlink_status(statusError).type() == std::filesystem::file_type::directory) {
            // Contents go first, so that rmdir then meets an empty folder.
            DeleteDiskTree(diskPath, shownPath);
            RemoveDiskFolder(diskPath, shownPath);
        } else {
            DeleteDiskFile(diskPath, shownPath);
        }
    }
}

void FileStg_t::DeleteTree() {
    const std::string mask = NormalizePath(FullPath() + "\\*.*");
    // The mask serves only to spot .svn anywhere in the path.
    if (mask.find(".svn") != std::string::npos)
        return;
    // The names are copied first because DetachSubStorage changes Children() while the loop would
    // still be running over it.
    std::vector<std::string> folders;
    for (const auto& child : Children())
        folders.push_back(child->Name());
    for (const std::string& folder : folders)
        DetachSubStorage(folder);
    // Only the contents go; the storage's own folder stays.
    DeleteDiskTree(platform::ResolvePath(FullPath()), FullPath());
}

void FileStg_t::ListNames(const std::string& mask, bool wantFiles, bool wantFolders, std::vector<std::string>& names) {
    for (const platform::FoundFile& found : platform::FindFiles(PathOf(mask))) {
        if (found.IsDirectory() ? wantFolders : wantFiles)
            names.push_back(LowerAscii(found.name));
    }
}
