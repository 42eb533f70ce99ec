// Keeps the settings a fuzz run writes in a folder of the run's own, never
// in the user's: the engine reads and writes its system settings at open
// and resume.
#pragma once

#include <cstdlib>
#include <string>

namespace fuzzing {

inline void keepSettingsPrivate() {
    static std::string folder;
    if (!folder.empty()) return;
    char pattern[] = "/tmp/vintrel-fuzz-XXXXXX";
    if (const char* made = mkdtemp(pattern)) folder = made;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

}  // namespace fuzzing
