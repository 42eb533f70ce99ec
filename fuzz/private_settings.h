// Keeps the settings a fuzz run writes in a folder of the run's own, never
// in the user's: the engine reads and writes its system settings at open
// and resume. The folder lies in the run's memory folder, so that a settings
// write, which syncs its file before the rename, waits for no disk.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "fuzz/memory_files.h"

namespace fuzzing {

inline void keepSettingsPrivate() {
    static const bool kept = [] {
        const std::string folder = memoryFolder() + "/config";
        return mkdir(folder.c_str(), 0700) == 0 &&
               setenv("XDG_CONFIG_HOME", folder.c_str(), 1) == 0;
    }();
    (void)kept;
}

}  // namespace fuzzing
