/*
 * Exercises platform services against HeadlessPlatform, whose desktop records what the game hands
 * it and reports a fixed display. These include the debug text sink, the clipboard converting
 * between Windows-1251 and the desktop's UTF-8, page opening and screen metrics. The
 * SingleInstance tests fork real processes so that a lock file is contested across processes. A
 * pipe either holds a child alive or carries its problem text back, and the child's exit status
 * carries its verdict back to the parent.
 */
#include "platform/services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/single_instance.h"
#include "platform/system_info.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace platform;

TEST(Services, DebugSinkClipboardPagesAndMetrics) {
    HeadlessPlatform headless;
    std::string captured;
    SetDebugSink([&](std::string_view text) { captured += text; });
    OutputDebugText("DESTROYED HWND: 1\r\n");
    // Clearing the sink keeps later output from writing into the local string after it is gone.
    SetDebugSink(nullptr);
    EXPECT_EQ(captured, "DESTROYED HWND: 1\r\n");

    // The literal is UTF-8, and the game side of the clipboard speaks Windows-1251.
    const std::string cyrillic = Utf8ToCp1251("Тювелин");
    ASSERT_TRUE(SetClipboardText(cyrillic));
    EXPECT_EQ(headless.Desktop().GetClipboardText(), "Тювелин"); // the desktop's side is UTF-8
    EXPECT_EQ(GetClipboardText(), cyrillic);
    headless.Desktop().SetClipboardText("Ёж €5 ✓");
    EXPECT_EQ(GetClipboardText(), Utf8ToCp1251("Ёж €5 ") + kCp1251Unknown); // no place in Windows-1251
    ASSERT_TRUE(OpenWebPage("http://example.invalid/"));
    EXPECT_EQ(headless.Desktop().OpenedPages(), std::vector<std::string>{"http://example.invalid/"});

    // The headless display starts at 1280 by 1024 at 32 bits per pixel.
    EXPECT_EQ(GetSystemMetric(kMetricScreenWidth), 1280);
    EXPECT_EQ(GetSystemMetric(kMetricScreenHeight), 1024);
    EXPECT_EQ(GetDisplayInfo().bitsPerPixel, 32);
    DisplayInfo small;
    small.width = 1024;
    small.height = 768;
    small.workArea = {0, 0, 1024, 738};
    headless.Desktop().SetDisplayInfo(small);
    // The full-screen height is the work area's height less the caption, for example 738 minus
    // captionHeight.
    EXPECT_EQ(GetSystemMetric(kMetricFullScreenHeight), 738 - small.captionHeight);
    EXPECT_EQ(GetWorkArea(), small.workArea);
    // An unknown metric id gives 0.
    EXPECT_EQ(GetSystemMetric(9999), 0);
}

// Hands every message to the default procedure; the class needs a procedure to be registered.
LResult Ignore(WindowHandle w, MessageId m, WParam wp, LParam lp) {
    return DefWindowProc(w, m, wp, lp);
}

TEST(SingleInstance, SecondInstanceIsRefusedAndNotifiesTheFirst) {
    HeadlessPlatform headless;
    platform_test::TempFolder tmp;
    RegisterWindowClass({"InvisWindow", 0, Ignore});
    WindowHandle window = CreateWindow({"InvisWindow", "", 0, 0, 0, 0, 0, 0, nullptr});
    // The id the second copy posts to the window it finds recorded by the owner.
    const MessageId notify = RegisterWindowMessage("NotifyApp");
    // The second copy reaches the saved games by another path.
    const std::string saves = tmp.Sub("saves");
    std::filesystem::create_directories(saves);
    std::filesystem::create_directory_symlink(saves, tmp.Sub("link"));

    const std::string name = Utf8ToCp1251("Тювелин");
    SingleInstance first;
    ASSERT_EQ(first.Acquire(Utf8ToCp1251(saves), name), SingleInstance::Outcome::kOwner);
    // The path is built from the folder and the name plus ".lock", and is given back in UTF-8.
    EXPECT_EQ(first.LockPath(), saves + "/Тювелин.lock");
    first.SetNotifyTarget(window, notify);
    Message m;
    // The queue is empty before the knock, so any message seen later comes from the child.
    EXPECT_FALSE(PeekMessage(m));

    // A second process finds the lock held and knocks.
    const pid_t child = fork();
    // Taking the lock through the link must still report kRunning, so the same file is recognised
    // however it is reached. _exit keeps the child from running the test framework's exit code.
    if (child == 0) {
        SingleInstance second;
        const bool running = second.Acquire(Utf8ToCp1251(tmp.Sub("link")), name) == SingleInstance::Outcome::kRunning;
        const bool notified = second.NotifyOwner();
        _exit(running && notified ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Exactly one message arrives, with the registered id and the window the owner named.
    ASSERT_TRUE(PeekMessage(m));
    EXPECT_EQ(m.message, notify);
    EXPECT_EQ(m.window, window);
    EXPECT_FALSE(PeekMessage(m));

    first.Release();
    SingleInstance again;
    EXPECT_EQ(again.Acquire(Utf8ToCp1251(saves), name), SingleInstance::Outcome::kOwner); // free once the first let go
}

TEST(SingleInstance, AChildForkedByTheOwnerDoesNotKeepTheLock) {
    platform_test::TempFolder tmp;
    auto first = std::make_unique<SingleInstance>();
    ASSERT_EQ(first->Acquire(tmp.Path(), "Game"), SingleInstance::Outcome::kOwner);
    // The child lives on with the lock file open, as a message box's
    // process does after the game has gone.
    int gate[2];
    // The child blocks on this pipe until the parent closes its write end, staying alive with
    // every inherited descriptor.
    ASSERT_EQ(pipe(gate), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The child's copy of the write end must be closed, or its read would never see the end of
        // the pipe.
        close(gate[1]);
        char byte = 0;
        (void)!read(gate[0], &byte, 1);
        _exit(0);
    }
    close(gate[0]);
    SingleInstance second;
    // A second instance is refused even within the owning process.
    EXPECT_EQ(second.Acquire(tmp.Path(), "Game"), SingleInstance::Outcome::kRunning); // held in this process
    first.reset();
    // The owner's release frees the lock although the child still lives, so the child inherited no
    // hold on it.
    EXPECT_EQ(second.Acquire(tmp.Path(), "Game"), SingleInstance::Outcome::kOwner);

    // Closing the write end ends the child's read, so it exits and can be reaped.
    close(gate[1]);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

TEST(SingleInstance, ALockThatCannotBeMadeIsToldWithItsPathAndWhy) {
    platform_test::TempFolder tmp;
    const std::string lock = tmp.Sub("saves/Game.lock");
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string path;
        std::string problem;
    } cases[] = {
        {"a file in the folder's place", [&] { std::ofstream(tmp.Sub("saves")) << "x"; }, lock, "Not a directory"},
        {"a folder in the lock file's place", [&] { std::filesystem::create_directories(lock); }, lock,
         "Is a directory"},
        {"a pipe in the lock file's place",
         [&] {
             std::filesystem::create_directories(tmp.Sub("saves"));
             ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
         },
         lock, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no saves folder before preparing its own obstacle.
        std::filesystem::remove_all(tmp.Sub("saves"));
        c.prepare();
        SingleInstance instance;
        EXPECT_EQ(instance.Acquire(tmp.Sub("saves"), "Game"), SingleInstance::Outcome::kNotMade);
        EXPECT_FALSE(instance.IsOwner());
        EXPECT_EQ(instance.LockPath(), c.path);
        EXPECT_EQ(instance.Problem(), c.problem);
    }
    // Folders that are missing are made.
    SingleInstance deep;
    // Both missing folders, a and b, are created before the lock file.
    EXPECT_EQ(deep.Acquire(tmp.Sub("a/b"), "Game"), SingleInstance::Outcome::kOwner);
    EXPECT_TRUE(std::filesystem::is_regular_file(tmp.Sub("a/b/Game.lock")));
}

// The take of a user who may read the lock file but not write it (root
// writes every file, so a test run as root takes it as "nobody").
SingleInstance::Outcome TakeAsReader(const std::string& folder, std::string& problem) {
    // Any failure of pipe, fork or the child's exit is turned into kOwner, which neither of the
    // callers' checks expects.
    int out[2];
    if (pipe(out) != 0)
        return SingleInstance::Outcome::kOwner;
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // As root, the child drops to the user from the comment above before taking the lock; if
        // that fails, it exits with 99 without trying.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        SingleInstance reader;
        const auto outcome = reader.Acquire(folder, "Game");
        (void)!write(out[1], reader.Problem().data(), reader.Problem().size());
        // The outcome travels as the exit status, so its value must fit in 0 to 255.
        _exit(static_cast<int>(outcome));
    }
    close(out[1]);
    char buffer[128];
    problem.clear();
    // Reading stops at the end of the pipe, which comes once the child has written its problem and
    // exited.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<SingleInstance::Outcome>(WEXITSTATUS(status))
                             : SingleInstance::Outcome::kOwner;
}

TEST(SingleInstance, ALockFileThatMayOnlyBeReadStillShowsARunningCopy) {
    platform_test::TempFolder tmp;
    // Reached by "nobody" when the test runs as root.
    std::filesystem::permissions(tmp.Path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    SingleInstance running;
    ASSERT_EQ(running.Acquire(tmp.Path(), "Game"), SingleInstance::Outcome::kOwner);
    const std::string lock = tmp.Sub("Game.lock");
    // For a normal user, 0444 removes its own write permission; under root, the owner keeps write
    // access and "nobody" gets only read.
    ASSERT_EQ(chmod(lock.c_str(), geteuid() == 0 ? 0644 : 0444), 0);
    std::string problem;
    // A user who can open the file only for reading still detects the held lock.
    EXPECT_EQ(TakeAsReader(tmp.Path(), problem), SingleInstance::Outcome::kRunning);
    running.Release();
    // Once the lock is free, that user must open the file for writing to take it, so the take
    // fails and the system's reason is passed on.
    EXPECT_EQ(TakeAsReader(tmp.Path(), problem), SingleInstance::Outcome::kNotMade);
    EXPECT_EQ(problem, "Permission denied");
}

} // namespace
