// One copy of the game per user and data folder, the program run as a person
// runs it: a second copy on the same saved games is refused whatever runtime
// folder either copy has, a copy on other saved games runs beside it, and a
// lock that cannot be made is told with its path and reason while the game
// starts all the same.
#include "tests/game/main/program_child.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace Game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kCopyProductUtf8 = "\xD0\xA2\xD1\x8E\xD0\xB2\xD0\xB5\xD0\xBB\xD0\xB8\xD0\xBD";
const std::string kCopyLoaded = "Loading finished";
const std::string kCopyRunning = kCopyProductUtf8 + " is already running";

class SingleCopyTest : public ProgramChildTest {
protected:
    std::string DataFolder() { return Home() + "/data/" + kCopyProductUtf8; }
    std::string LockFile() { return DataFolder() + "/" + kCopyProductUtf8 + ".lock"; }

    // True once the process holds a record lock (the system's list of them
    // names its holder), whichever file it locked.
    static bool HoldsALock(pid_t pid) {
        std::ifstream locks("/proc/locks");
        std::string line;
        while (std::getline(locks, line)) {
            std::istringstream fields(line);
            std::string number, kind, mode, access;
            pid_t holder = 0;
            if (fields >> number >> kind >> mode >> access >> holder && kind == "POSIX" && holder == pid)
                return true;
        }
        return false;
    }

    // A first copy that has taken its lock and is held still there, so that
    // it is running whenever the second one starts.
    pid_t StartAndHoldAFirstCopy() {
        mRunName = "-first";
        mEnvironment = {"KAVO_RUNTIME_DIR=" + Platform().Folder() + "/runtime-first", "XDG_RUNTIME_DIR"};
        fs::create_directories(Platform().Folder() + "/runtime-first");
        const pid_t first = Start({});
        mRunName.clear();
        mEnvironment.clear();
        for (int i = 0; i < 3000 && !HoldsALock(first); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(first, SIGSTOP);
        return first;
    }
};

TEST_F(SingleCopyTest, ASecondCopyIsRefusedOnTheSameSavedGamesWhateverItsRuntimeFolder) {
    LinkArchive();
    const std::string other = Platform().Folder() + "/runtime-other";
    fs::create_directories(other);
    fs::create_directories(Home() + "/data");
    fs::create_directory_symlink(Home() + "/data", Home() + "/linked");
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        bool refused;
    } cases[] = {
        {"another runtime folder", {"KAVO_RUNTIME_DIR=" + other}, true},
        {"no runtime folder named", {"KAVO_RUNTIME_DIR", "XDG_RUNTIME_DIR"}, true},
        {"the desktop's runtime folder", {"KAVO_RUNTIME_DIR", "XDG_RUNTIME_DIR=" + other}, true},
        // Another path to the same folder meets the same lock.
        {"the saved games through a link", {"XDG_DATA_HOME=" + Home() + "/linked"}, true},
        // The first copy's runtime folder, too: what they share does not matter.
        {"other saved games",
         {"XDG_DATA_HOME=" + Home() + "/data-other", "KAVO_RUNTIME_DIR=" + Platform().Folder() + "/runtime-first"},
         false},
    };
    const pid_t first = StartAndHoldAFirstCopy();
    ASSERT_TRUE(HoldsALock(first));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mEnvironment = c.environment;
        const Outcome second = Wait(Start({}), 60);
        EXPECT_TRUE(second.ExitedWith(0)) << second.status << second.err;
        if (c.refused) {
            EXPECT_THAT(second.err, HasSubstr(kCopyRunning));
            EXPECT_THAT(second.out, Not(HasSubstr(kCopyLoaded)));
        } else {
            EXPECT_THAT(second.err, Not(HasSubstr(kCopyRunning)));
            EXPECT_THAT(second.out, HasSubstr(kCopyLoaded));
        }
    }
    // The first copy goes on as if nothing had happened.
    kill(first, SIGCONT);
    const Outcome outcome = Wait(first);
    EXPECT_TRUE(outcome.ExitedWith(0)) << outcome.status << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr(kCopyLoaded));
}

TEST_F(SingleCopyTest, ALockThatCannotBeMadeIsToldWithItsPathAndTheGameStarts) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string path;
        std::string reason;
    } cases[] = {
        {"the data folder is a file",
         [&] {
             fs::create_directories(Home() + "/data");
             std::ofstream(DataFolder()) << "not a folder";
         },
         LockFile(), "Not a directory"},
        {"a data folder the player may not write",
         [&] {
             fs::create_directories(DataFolder());
             MakeUnreadable(DataFolder());
         },
         LockFile(), "Permission denied"},
        {"a folder where the lock file goes", [&] { fs::create_directories(LockFile()); }, LockFile(),
         "Is a directory"},
        {"another user's lock file",
         [&] {
             fs::create_directories(DataFolder());
             std::ofstream(LockFile()) << "";
             MakeUnreadable(LockFile());
         },
         LockFile(), "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunAsItself();
        // What the last case closed is opened to be removed.
        for (const std::string& folder : {Home() + "/data", DataFolder()})
            if (fs::is_directory(folder))
                fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Home() + "/data");
        fs::remove_all(Home() + "/config");
        fs::remove(ProgramFolder() + "/main.pak");
        LinkArchive();
        c.prepare();
        const Outcome outcome = Wait(Start({}), 60);
        EXPECT_TRUE(outcome.ExitedWith(0)) << outcome.status << outcome.err;
        EXPECT_THAT(outcome.out, HasSubstr(kCopyLoaded));
        EXPECT_THAT(outcome.err, Not(HasSubstr(kCopyRunning)));
        EXPECT_THAT(outcome.err,
                    HasSubstr("The lock that keeps a second copy of the game off your saved games, " + c.path +
                              ", cannot be made (" + c.reason + "): the game starts without it."));
    }
}

} // namespace
} // namespace Game
