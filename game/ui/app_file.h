#pragma once
// Reads a whole data file into a buffer: through the application (its file
// test and its archive-aware, demo-synced read) when one exists, else
// straight from the disk.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kavo {
class Buffer;
} // namespace Kavo

namespace Game {

// False, the buffer unchanged, when the file is missing or cannot be read.
// At most `maxBytes` are read: a longer file gives its first bytes.
bool LoadAppFile(const std::string& path, Kavo::Buffer& buffer, std::size_t maxBytes = SIZE_MAX);

} // namespace Game
