/*
 * Runs ReadRegularFile and CheckRegularFile over paths set up in a temporary folder: a five-byte
 * file, a named pipe, a folder, a link to it and a link to /dev/zero. Both calls must report the
 * same state for each path and limit, and only regular files, reached directly or through a link,
 * are read. The second test reads a /proc file, whose stat size is zero, so reading must go on to
 * the end instead of stopping at that size.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

using platform::RegularFileState;
using platform_test::TempFolder;

TEST(RegularFileTest, ReadsARegularFileUpToItsLimitAndRefusesTheRestUnread) {
    TempFolder folder;
    std::ofstream(folder.Sub("five"), std::ios::binary) << "12345";
    ASSERT_EQ(mkfifo(folder.Sub("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Sub("folder"));
    // The link resolves, but to a device that never ends, so it must be refused as not a file.
    std::filesystem::create_symlink("/dev/zero", folder.Sub("zeros"));
    std::filesystem::create_symlink(folder.Sub("five"), folder.Sub("link"));
    struct Case {
        std::string path;
        std::uint64_t limit;
        RegularFileState state;
        std::string bytes;
    };
    const Case cases[] = {
        {folder.Sub("five"), 5, RegularFileState::kFine, "12345"},
        {folder.Sub("five"), 4, RegularFileState::kTooLarge, "1234"},
        {folder.Sub("five"), 0, RegularFileState::kTooLarge, ""},
        {folder.Sub("five"), UINT64_MAX, RegularFileState::kFine, "12345"},
        {folder.Sub("link"), 5, RegularFileState::kFine, "12345"},
        {folder.Sub("missing"), 5, RegularFileState::kMissing, ""},
        {folder.Sub("five/below"), 5, RegularFileState::kMissing, ""},
        // None of these is opened: a pipe nobody writes would wait for ever.
        {folder.Sub("pipe"), 5, RegularFileState::kNotAFile, ""},
        {folder.Sub("folder"), 5, RegularFileState::kNotAFile, ""},
        {folder.Sub("zeros"), 5, RegularFileState::kNotAFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        // Starting non-empty shows that each call replaces the bytes: they are empty for a refused
        // path, and with limit 4 the first four bytes, "1234", are left alongside kTooLarge.
        std::string bytes = "left from before";
        EXPECT_EQ(platform::ReadRegularFile(c.path, c.limit, bytes), c.state);
        EXPECT_EQ(bytes, c.bytes);
        // The check without reading must reach the same verdict as the read.
        EXPECT_EQ(platform::CheckRegularFile(c.path, c.limit), c.state);
    }
}

TEST(RegularFileTest, AFileOfTheSystemThatTellsNoSizeIsReadToItsEnd) {
    std::string bytes;
    // The 1 MiB limit bounds a read that cannot be sized in advance.
    ASSERT_EQ(platform::ReadRegularFile("/proc/self/status", 1 << 20, bytes), RegularFileState::kFine);
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

} // namespace
