// A settings store and content folders of the benchmark's own, so that a run
// neither reads nor changes the user's settings and loads no kit of theirs.
#pragma once

#include <stdlib.h>

#include <string>

namespace bench {

struct PrivateSettings {
    explicit PrivateSettings(const char* name) {
        std::string made = std::string("/tmp/") + name + "-XXXXXX";
        if (::mkdtemp(made.data()) == nullptr) return;
        folder = made;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (folder + "/shared").c_str(), 1);
        ::setenv("VINTREL_MACHINE_SETTINGS", (folder + "/machine").c_str(), 1);
        ::unsetenv("VINTREL_REX_LIBRARY");
    }
    // Where the settings went; "/tmp" when no folder could be made.
    std::string folder = "/tmp";
};

}  // namespace bench
