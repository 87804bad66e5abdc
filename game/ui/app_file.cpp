/*
 * Reads a whole file into a buffer, through the application when one exists and otherwise from the
 * resolved disk path.
 */
#include "game/ui/app_file.h"

#include "framework/app/kavo_app_base.h"
#include "framework/util/buffer.h"
#include "platform/file_system.h"
#include "platform/regular_file.h"

#include <cstdint>

namespace Game {

bool LoadAppFile(const std::string& path, Kavo::Buffer& buffer, std::size_t maxBytes) {
    if (Kavo::KavoAppBase* app = Kavo::gAppBase)
        return app->FileExists(path) && app->LoadFileToBuffer(path, buffer, false, maxBytes);
    std::string bytes;
    const platform::RegularFileState state = platform::ReadRegularFile(platform::ResolvePath(path), maxBytes, bytes);
    // A file longer than maxBytes still counts as read, giving its first bytes; any other failure
    // returns before the buffer is cleared.
    if (state != platform::RegularFileState::kFine && state != platform::RegularFileState::kTooLarge)
        return false;
    buffer.Clear();
    buffer.SetData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    return true;
}

} // namespace Game
