#pragma once
// Every sound description of the installed description storage, loaded
// once and found by name.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/sound_descr.h"

namespace Sound {

// The most a description may hold: a few lines of keys. A larger file is
// no description, and is not read.
inline constexpr std::uint32_t kMostDescriptionBytes = 64 * 1024;

class SoundDescrList_t {
public:
    SoundDescrList_t() = default;
    ~SoundDescrList_t() = default;
    SoundDescrList_t(const SoundDescrList_t&) = delete;
    SoundDescrList_t& operator=(const SoundDescrList_t&) = delete;

    // Parses every file of the description storage, filed under its listed
    // (lower-case) name; a file that names no known group is dropped.
    // Nothing is loaded when no description storage is installed. A file
    // that cannot be opened or read (no regular file, closed to this user,
    // larger than a description may be) is left out, its sounds silent,
    // and its storage path kept in Unreadable().
    void Load();
    const std::vector<std::string>& Unreadable() const { return mUnreadable; }
    // Ignores case: the listing lower-cases the names, callers do not.
    SoundDescr_t* Find(const char* name) const;
    void Clear() { mDescriptions.clear(); }
    std::size_t Count() const { return mDescriptions.size(); }

private:
    std::map<std::string, std::unique_ptr<SoundDescr_t>> mDescriptions;
    std::vector<std::string> mUnreadable;
};

} // namespace Sound
