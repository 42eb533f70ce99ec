// The settings store that stands in for the registry: values under a key such as
// `Software\Morvask`, in two layers. The user layer ($XDG_CONFIG_HOME/Morvask/settings,
// ~/.config by default) is read first and is the only one written; the machine layer
// (/etc/xdg/Morvask/settings, or VINTREL_MACHINE_SETTINGS) is read only.
//
// Several plug-in instances, in one host or in several, share the files: a write takes an
// advisory lock shared by all processes, reads the file afresh, changes the one value and
// renames a complete new file into place, so no writer loses another's value and no reader
// ever sees half a file. The lock is waited for at most kSettingsLockWait: a process that
// holds it longer fails the write (reported), it never hangs the caller. A user file that is
// a symbolic link stays one: the new file is put in place beside the link's target, wherever
// it is, but only over a regular file; a link to a folder, pipe or device is never written
// (traced). A damaged or foreign file is reported once, kept aside under a new name and
// treated as empty.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/settings_file.h"

namespace vintrel::os {

enum class SettingsLayer { User, Machine };

// The longest wait for the file lock of the user layer, as a Lock_c waits.
inline constexpr std::chrono::milliseconds kSettingsLockWait{5000};

struct SettingsPaths {
    std::string userFile;     // empty when no home folder is known
    std::string machineFile;  // empty: no machine layer

    // The paths the environment gives now (XDG_CONFIG_HOME, HOME, VINTREL_MACHINE_SETTINGS).
    static SettingsPaths fromEnvironment();
};

// Which value types a reader takes; any other type reads as absent.
struct SettingTypes {
    bool text = false;
    bool number = false;
    bool blob = false;
    bool accepts(SettingType type) const;
};

class SettingsStore {
public:
    explicit SettingsStore(SettingsPaths paths,
                           std::chrono::milliseconds lockWait = kSettingsLockWait)
        : paths_(std::move(paths)), lockWait_(lockWait) {}

    // The value from the user layer when it holds one of an accepted type, else from the
    // machine layer; nullopt when neither does.
    std::optional<SettingValue> read(std::string_view key, std::string_view name,
                                     SettingTypes accepted) const;

    // The value in one layer, of whatever type. `failed`, when given, says
    // whether the layer's file exists but could not be read (unreadable or
    // damaged), as opposed to simply not holding the value.
    std::optional<SettingValue> readLayer(SettingsLayer layer, std::string_view key,
                                          std::string_view name, bool* failed = nullptr) const;

    // Stores the value in the user layer; false when it could not be stored for good.
    bool write(std::string_view key, std::string_view name, const SettingValue& value) const;

    const SettingsPaths& paths() const { return paths_; }

private:
    SettingsPaths paths_;
    std::chrono::milliseconds lockWait_;
};

// A store over the paths the environment gives at the time of the call.
SettingsStore settingsStoreFromEnvironment();

}  // namespace vintrel::os
