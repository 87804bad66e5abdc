// The program started on a folder, a device, a pipe that nobody writes, a
// file larger than its format holds or one it may not read, in place of one
// of the files it reads: a player's saved game, the list of players, the
// settings, the archive, a demo to replay or a sound description. None of
// them crashes it, holds it up or makes it read without end: it says what it
// found, with the path, and goes on (or, for the archive and a demo, ends
// with a failure). What is not a file, or may not be read, is left as it
// is; a file too large is kept aside where damage is.
#include "framework/app/demo_file.h"
#include "framework/util/buffer.h"
#include "game/ui/user_manager.h"
#include "platform/registry.h"
#include "tests/game/main/program_child.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace Game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kProductUtf8 = "\xD0\xA2\xD1\x8E\xD0\xB2\xD0\xB5\xD0\xBB\xD0\xB8\xD0\xBD";
const std::string kProduct = "\xD2\xFE\xE2\xE5\xEB\xE8\xED";
const std::string kNotAFile = "is a folder, device or pipe, not a file";

std::string BufferBytes(const Kavo::Buffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen());
}

std::string ListOfAnn() {
    Kavo::Buffer buffer;
    buffer.WriteLong(1);
    buffer.WriteLong(0);
    buffer.WriteString("Ann");
    return BufferBytes(buffer);
}

// Ann's saved game as the game writes it.
std::string AnnSavedGame() {
    UserManager writer;
    User ann;
    ann.mName = "Ann";
    Kavo::Buffer buffer;
    writer.WriteProfile(&ann, buffer);
    return BufferBytes(buffer);
}

// Ann's saved game, and after it as many zeros as make the file one byte
// longer than a saved game may be: what the format holds reads whole.
std::string AnnTooLarge() {
    std::string bytes = AnnSavedGame();
    bytes.resize(kMostSavedGameBytes + 1, '\0');
    return bytes;
}

// Settings that read whole, and go on past what a settings file may hold.
std::string SettingsTooLarge() {
    std::string text = "# settings of the current user\n[SOFTWARE\\Kavo]\n";
    for (int i = 0; text.size() <= platform::kMostSettingsBytes; ++i)
        text += "\"Value" + std::to_string(i) + "\"=dword:00000001\n";
    return text;
}

std::string DemoStart() {
    Kavo::Buffer events;
    events.WriteLong(0);
    return Kavo::SerializeDemoFile(7, kProduct, {}, 10, events);
}

enum class Kind { kFolder, kPipe, kDevice, kTooLarge, kUnreadable };

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::kFolder:
        return "a folder";
    case Kind::kPipe:
        return "a pipe";
    case Kind::kDevice:
        return "a link to /dev/zero";
    case Kind::kTooLarge:
        return "a file too large";
    case Kind::kUnreadable:
        return "a file the program may not read";
    }
    return "";
}

class NotAFileTest : public ProgramChildTest {
protected:
    std::string Users() { return Home() + "/data/" + kProductUtf8 + "/Users"; }
    std::string Settings() { return Home() + "/config/kavo/registry.txt"; }
    std::string Archive() { return ProgramFolder() + "/main.pak"; }
    std::string Demo() { return WorkFolder() + "/odd.dmo"; }
    std::string Descriptions() { return ProgramFolder() + "/sounddescr"; }

    static void Write(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // What stands at the path: for a file too large the bytes, and past
    // them a hole (zeros that take no room on the disk) to `size` bytes; for
    // a file that may not be read, the bytes it holds (the file as it was
    // when it is there already).
    void Make(Kind kind, const std::string& path, const std::string& bytes, std::uintmax_t size) {
        fs::create_directories(fs::path(path).parent_path());
        switch (kind) {
        case Kind::kFolder:
            fs::create_directory(path);
            break;
        case Kind::kPipe:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
            break;
        case Kind::kDevice:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::kTooLarge:
            Write(path, bytes);
            if (size > bytes.size())
                fs::resize_file(path, size);
            break;
        case Kind::kUnreadable:
            if (!bytes.empty() || !fs::exists(path))
                Write(path, bytes);
            mUnreadableBytes = ReadBytes(path);
            MakeUnreadable(path);
            stat(path.c_str(), &mUnreadableStat);
            break;
        }
    }

    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The thing is still there as it was made, and no copy of it was made.
    void ExpectLeftAsItIs(Kind kind, const std::string& path) {
        std::error_code ec;
        switch (kind) {
        case Kind::kFolder:
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(path, ec))) << path;
            EXPECT_TRUE(fs::is_empty(path, ec)) << path;
            break;
        case Kind::kPipe:
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path, ec))) << path;
            break;
        case Kind::kDevice:
            EXPECT_EQ(fs::read_symlink(path, ec), "/dev/zero") << path;
            break;
        case Kind::kTooLarge:
            break;
        case Kind::kUnreadable: {
            // The same file, not one written in its place with the same bytes.
            struct stat now {};
            EXPECT_EQ(stat(path.c_str(), &now), 0) << path;
            EXPECT_EQ(now.st_ino, mUnreadableStat.st_ino) << path;
            EXPECT_EQ(now.st_mode, mUnreadableStat.st_mode) << path;
            MakeReadableAgain(path);
            EXPECT_TRUE(ReadBytes(path) == mUnreadableBytes) << path << ": not as it was";
            break;
        }
        }
        if (kind != Kind::kTooLarge) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".bad", ec))) << path;
        }
    }

    void Clean() {
        RunAsItself();
        for (const std::string& folder : {Home() + "/data", Home() + "/config", WorkFolder(), Descriptions()})
            fs::remove_all(folder);
        fs::create_directories(WorkFolder());
        fs::remove(Archive());
        // The descriptions' own folder, to put odd things in.
        fs::copy(fs::path(KAVO_PROGRAM_FOLDER) / "sounddescr", Descriptions());
    }

    std::string mUnreadableBytes;
    struct stat mUnreadableStat {};
};

struct Case {
    const char* file;
    Kind kind;
    // The options of the run, what it must find before it (files but the
    // odd one), the odd one's path and bytes (for a file too large).
    std::vector<std::string> options;
    std::function<void()> prepare;
    std::string path;
    std::string bytes;
    std::uintmax_t size;
    int status;
    std::string told; // on the error output
    // A file too large is kept aside, where damage is, as it was.
    bool keptAside = false;
};

TEST_F(NotAFileTest, WhatIsNotAFileOrTooLargeIsRefusedWithItsPathAndLeftAsItIs) {
    const std::string profile = Users() + "/Ann.dat";
    const std::string list = Users() + "/users.dat";
    const std::string folder = ProgramFolder();
    auto withAnn = [&] { Write(list, ListOfAnn()); };
    auto nothing = [] {};
    const std::string settingsTold = "The settings file " + Settings() + " " + kNotAFile +
                                     ": it is left as it is, and your settings cannot be saved.";
    const std::string listTold =
        "The list of players " + list + " " + kNotAFile + ": it is left as it is, and your progress cannot be saved.";
    const std::string profileTold = "The saved game of Ann, " + profile + ", " + kNotAFile +
                                    ": it is left as it is, and your progress cannot be saved.";
    const std::string archiveTold = "Resource file not found: properties/resources.xml (looked in the archive " +
                                    folder + "/main.pak (" + kNotAFile.substr(3) + "), the folder " + folder + ")";
    const std::string demoTold = "Demo file " + kNotAFile + ": " + Demo();
    const std::vector<std::string> play = {"-play", "-demofile=" + Demo()};
    auto descriptionTold = [&](const std::string& name, const std::string& what) {
        return "The sound description " + Descriptions() + "/" + name + " " + what + ": its sounds are silent.";
    };

    std::vector<Case> cases;
    for (const Kind kind : {Kind::kFolder, Kind::kPipe, Kind::kDevice}) {
        cases.push_back({"a saved game", kind, {}, withAnn, profile, "", 0, 0, profileTold});
        cases.push_back({"the list of players", kind, {}, nothing, list, "", 0, 0, listTold});
        cases.push_back({"the settings", kind, {}, nothing, Settings(), "", 0, 0, settingsTold});
        cases.push_back({"the archive", kind, {}, nothing, Archive(), "", 0, 1, archiveTold});
        cases.push_back({"a demo", kind, play, nothing, Demo(), "", 0, 1, demoTold});
        // The music's description and the one of the interface's effects,
        // and one of a name the game never plays.
        for (const char* name : {"background", "base", "notes"}) {
            const std::string path = Descriptions() + "/" + name;
            auto clear = [path] { fs::remove(path); };
            cases.push_back({"a sound description", kind, {}, clear, path, "", 0, 0, descriptionTold(name, kNotAFile)});
        }
    }
    // Another user's file, or one closed to its owner: never read, copied
    // or written over.
    const std::string ann = AnnSavedGame();
    // Ann's saved game beside it makes the game find her again, and write
    // a list of its own.
    cases.push_back(
        {"the list of players",
         Kind::kUnreadable,
         {},
         [&] { Write(profile, ann); },
         list,
         ListOfAnn(),
         0,
         0,
         "The list of players " + list + " cannot be read: it is left as it is, and your progress cannot be saved."});
    cases.push_back({"a saved game",
                     Kind::kUnreadable,
                     {},
                     withAnn,
                     profile,
                     ann,
                     0,
                     0,
                     "The saved game of Ann, " + profile +
                         ", cannot be read: it is left as it is, and your progress cannot be saved."});
    cases.push_back({"the settings",
                     Kind::kUnreadable,
                     {},
                     nothing,
                     Settings(),
                     "# settings of the current user\n",
                     0,
                     0,
                     "The settings file " + Settings() +
                         " cannot be read: it is left as it is, and your settings cannot be saved."});
    for (const char* name : {"background", "base"})
        cases.push_back({"a sound description",
                         Kind::kUnreadable,
                         {},
                         nothing,
                         Descriptions() + "/" + name,
                         "",
                         0,
                         0,
                         descriptionTold(name, "cannot be read")});
    // Not "not found": the demo is there, and whose it is decides.
    cases.push_back(
        {"a demo", Kind::kUnreadable, play, nothing, Demo(), DemoStart(), 0, 1, "Demo file cannot be read: " + Demo()});
    cases.push_back({"a saved game",
                     Kind::kTooLarge,
                     {},
                     withAnn,
                     profile,
                     AnnTooLarge(),
                     0,
                     0,
                     "The saved game of Ann was damaged: what could be read is kept, and the file was copied to " +
                         profile + ".bad.",
                     true});
    cases.push_back({"the list of players",
                     Kind::kTooLarge,
                     {},
                     nothing,
                     list,
                     ListOfAnn() + std::string(kMostSavedGameBytes, '\0'),
                     0,
                     0,
                     "The list of players could not be read. It was kept as " + list + ".bad",
                     true});
    cases.push_back({"the settings",
                     Kind::kTooLarge,
                     {},
                     nothing,
                     Settings(),
                     SettingsTooLarge(),
                     0,
                     0,
                     "The settings file " + Settings() +
                         " was damaged: what could be read is kept, and the file was copied to " + Settings() + ".bad.",
                     true});
    // The archive's offsets are 32 bits wide.
    cases.push_back({"the archive",
                     Kind::kTooLarge,
                     {},
                     nothing,
                     Archive(),
                     "",
                     (std::uintmax_t{1} << 32) + 1,
                     1,
                     "Resource file not found: properties/resources.xml (looked in the archive " + folder +
                         "/main.pak (too large), the folder " + folder + ")"});
    cases.push_back({"a demo", Kind::kTooLarge, play, nothing, Demo(), DemoStart(), Kavo::kDemoMaxFileSize + 1, 1,
                     "Demo file too large: " + Demo()});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " as " + c.file);
        Clean();
        if (c.path != Archive())
            LinkArchive();
        c.prepare();
        ASSERT_NO_FATAL_FAILURE(Make(c.kind, c.path, c.bytes, c.size));
        // A held-up start is ended by the test, and fails it.
        const Outcome outcome = Wait(Start(c.options), 30);
        EXPECT_TRUE(outcome.ExitedWith(c.status)) << outcome.status << "\n" << outcome.err;
        // A failed start's message is the program's; a notice stands alone.
        EXPECT_THAT(outcome.err, HasSubstr((c.status != 0 ? kProductUtf8 + ": " : std::string()) + c.told));
        if (c.status == 0) {
            EXPECT_THAT(outcome.out, HasSubstr("Loading finished"));
        }
        ExpectLeftAsItIs(c.kind, c.path);
        if (c.keptAside) {
            // The paths here are disk text.
            std::ifstream in(c.path + ".bad", std::ios::binary);
            const std::string copy{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_TRUE(copy == c.bytes) << c.path << ": " << copy.size() << " bytes kept";
        }
    }
}

} // namespace
} // namespace Game
