#pragma once
// The shared headless fixture plus what an application test needs on top:
// an exit hook that throws instead of ending, and a work folder inside the
// fixture's temporary folder as the current folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/util/system_util.h"
#include "platform/file_system.h"
#include "platform/process_exit.h"
#include "tests/support/headless_environment.h"

namespace app_test {

// Thrown by the exit hook in place of ending the process.
struct ExitCalled {
    int code;
};

class AppTestEnvironment : public Kavo::HeadlessEnvironment {
protected:
    AppTestEnvironment() : mPreviousFolder(platform::GetCurrentFolder()) {
        // A clock well past zero, so that a tick of 0 is never taken for "unset".
        Platform().Clock().Advance(5'000'000);
        std::filesystem::create_directories(WorkFolder());
        platform::SetCurrentFolder(WorkFolder());
    }

    ~AppTestEnvironment() override {
        platform::SetCurrentFolder(mPreviousFolder);
        Kavo::SetUserDataFolder("");
    }

    std::string WorkFolder() { return Platform().Folder() + "/work"; }

private:
    std::string mPreviousFolder;
    platform::Installed<platform::ExitHook> mThrowOnExit{
        platform::ExitHookSlot(), std::make_shared<platform::ExitHook>([](int code) { throw ExitCalled{code}; })};
};

} // namespace app_test
