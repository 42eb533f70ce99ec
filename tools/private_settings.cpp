// PrivateSettings: the run's own folder and the variables pointing into it.
#include "tools/private_settings.h"

#include <stdlib.h>

#include <filesystem>

namespace tools {

PrivateSettings::PrivateSettings() {
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder. On failure folder_
    // stays empty and no variable is set.
    std::string pattern = (std::filesystem::temp_directory_path() / "vintrel-demo-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder_ = made;
    if (folder_.empty()) return;
    set("XDG_CONFIG_HOME", folder_ + "/config");
    set("XDG_DATA_HOME", folder_ + "/data");
    set("VINTREL_MACHINE_SETTINGS", folder_ + "/machine-settings");
}

PrivateSettings::~PrivateSettings() {
    // Restored newest first, so a name set twice ends with the value it had before the first set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) {
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            ::unsetenv(it->first.c_str());
        }
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void PrivateSettings::set(const char* name, const std::string& value) {
    // The old value is copied into a string before setenv, which may overwrite the storage that
    // getenv returned.
    const char* old = ::getenv(name);
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name, value.c_str(), 1);
}

}  // namespace tools
