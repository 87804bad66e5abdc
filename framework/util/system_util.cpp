/*
 * Keeps the process's user-data folder in a function-local string and gives fixed answers to the
 * two platform-version checks. Because IsWindowsVistaOrLater returns true, SetUserDataFolder
 * always stores the path it is given.
 */
#include "framework/util/system_util.h"

#include "platform/file_system.h"

namespace Kavo {

namespace {

std::string& UserDataFolder() {
    static std::string folder;
    return folder;
}

} // namespace

bool IsWindows9x() {
    return false;
}

bool IsWindowsVistaOrLater() {
    return true;
}

void SetUserDataFolder(const std::string& path) {
    if (!IsWindowsVistaOrLater())
        return;
    std::string folder = path;
    // A trailing separator is added so callers can append names directly: "C:/data" is stored as
    // "C:/data/". An empty path stays empty.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '/';
    UserDataFolder() = folder;
}

std::string GetUserDataFolder() {
    return UserDataFolder();
}

bool GrantEveryoneFullAccess(const std::string& path) {
    return platform::MakeAccessibleToEveryone(path);
}

} // namespace Kavo
