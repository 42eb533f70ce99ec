// FileDialog_c: the file-open, file-save and folder choosers shown for the plug-in's file
// commands. It remembers the folder of the last choice in a settings value ("FileDialog",
// or a name its user sets) and starts the next chooser there, and asks before a save
// replaces an existing file. The chooser gets its start folder as an argument: the host's
// working folder is never changed.
#pragma once

#include <cstdint>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/base/system/os_lib.h"

// What the dialog needs of the object it works for (the plug-in object): the native
// window its choosers stay above, so the dialog does not depend on the plug-in itself.
class FileDialogOwner_i {
public:
    virtual ~FileDialogOwner_i() = default;
    // The editor's frame window while the editor is open, otherwise 0.
    virtual uintptr_t dialogParentWindow() const = 0;
};

class FileDialog_c {
public:
    static constexpr int kModeOpen = 0;
    static constexpr int kModeSave = 1;
    static constexpr int kModeFolder = 2;
    static constexpr int kMaxPatterns = 16;
    static constexpr int kTextSize = 320;

    explicit FileDialog_c(FileDialogOwner_i* owner);
    // Stores a non-empty lastFolder under the value name.
    virtual ~FileDialog_c();
    FileDialog_c(const FileDialog_c&) = delete;
    FileDialog_c& operator=(const FileDialog_c&) = delete;

    // Runs the chooser; the chosen path, or an empty text for no choice.
    virtual const char* show();
    // A private copy of the name becomes the settings value name; null changes nothing.
    virtual void setRegistryName(const char* name);

    // Set by the users after construction; the texts and the pattern list stay theirs.
    const char* title = "File Dialog";
    const char* description = "Any File";
    int mode = kModeOpen;
    const char* const* patterns;  // up to kMaxPatterns, ended by a null entry

    const char* defaultValueName = "FileDialog";
    const char* valueName;
    char lastFolder[kTextSize] = {};
    char result[kTextSize] = {};
    FileDialogOwner_i* owner;
    Disk_c disk;
    OsLib_c osLib;

private:
    void choose();
    void rememberFolder();
    bool takeChoice(const std::string& chosen);
    bool confirmOverwrite();

    std::string privateValueName_;
};
