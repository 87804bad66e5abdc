/*
 * Loads the sound descriptions of the installed description storage into a name-keyed map and
 * finds them again. Load lists both files and folders, opens each through the storage, refuses any
 * over kMostDescriptionBytes, and parses the rest. It keeps the paths that could not be read in a
 * separate list. Find tries the exact key before a case-blind scan.
 */
#include "engine/sound/sound_descr_list.h"

#include <strings.h>

#include <vector>

#include "engine/sound/sound_storages.h"
#include "engine/storage/file_descr.h"
#include "engine/storage/stg.h"

namespace Sound {

void SoundDescrList_t::Load() {
    const std::shared_ptr<SoundStorages> storages = gSoundStorages.Get();
    Stg_t* storage = storages ? storages->descriptions : nullptr;
    if (storage == nullptr)
        return;
    std::vector<std::string> names;
    // Folders too: one in place of a description is told like any file
    // that cannot be read.
    storage->ListNames("*.*", true, true, names);
    for (const std::string& name : names) {
        auto descr = std::make_unique<SoundDescr_t>();
        bool read = false;
        bool known = false;
        try {
            // The storage opens regular files only, and never waits on one.
            FileDescr_t* file = storage->OpenFile(name, 0);
            try {
                // An oversized file counts as unreadable, not as unknown, and Parse never sees it.
                read = FileDescr_t::Size(file) <= kMostDescriptionBytes;
                known = read && descr->Parse(file);
            } catch (const errStg_e&) {
                read = false;
            }
            // A failing close lands in the outer catch, so even a parsed file is then listed as
            // unreadable and not kept.
            storage->CloseFile(file);
        } catch (const errStg_e&) {
            read = false;
        }
        // A file that was read but names no known group is dropped without being listed.
        if (!read)
            mUnreadable.push_back(storage->FullPath() + "\\" + name);
        else if (known)
            mDescriptions[name] = std::move(descr);
    }
}

SoundDescr_t* SoundDescrList_t::Find(const char* name) const {
    if (name == nullptr)
        return nullptr;
    if (auto exact = mDescriptions.find(name); exact != mDescriptions.end())
        return exact->second.get();
    // This is a linear scan over every key, reached only when the exact lookup misses.
    for (const auto& [key, descr] : mDescriptions) {
        if (strcasecmp(key.c_str(), name) == 0)
            return descr.get();
    }
    return nullptr;
}

} // namespace Sound
