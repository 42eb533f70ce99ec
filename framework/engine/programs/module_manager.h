// ModuleManager_c: saving, loading, copying, pasting and resetting the
// settings of one part on their own ("modules"), without touching the rest of
// the program. A module file ("*.MOD") holds exactly one parameter-set block
// of one program slot (part id, size, order, values); the module clipboard is
// shared by every plug-in object of the process.
//
// Module files come from disk: the stored size is bounded by the file's
// length and by 4,000,000 bytes before anything is allocated, and a paste
// reads no more than the clipboard holds.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/files/file_dialog.h"

class Part_c;
class Synth;

class ModuleManager_c {
public:
    static constexpr int kClipboardBytes = 16384;
    static constexpr int kMaxFileBytes = 4000000;

    // The synth owns the manager and outlives it.
    explicit ModuleManager_c(Synth* synth);
    virtual ~ModuleManager_c() = default;
    ModuleManager_c(const ModuleManager_c&) = delete;
    ModuleManager_c& operator=(const ModuleManager_c&) = delete;

    // 0 load, 1 save (through the file chooser), 2 copy, 3 paste, 4 reset the
    // slot to its defaults; name is the module's type text ("ECS").
    void runCommand(Part_c* module, int slot, int command, const char* name);
    // Each answers false and leaves the module as it was on any failure.
    bool loadFile(Part_c* module, const char* path, int slot);
    bool saveFile(Part_c* module, const char* path, int slot);
    // Copies the slot when its estimated block is below the clipboard's size.
    bool copy(Part_c* module, int slot);
    // Pastes a copy of the same module type.
    bool paste(Part_c* module, int slot);

    FileDialog_c& dialog() { return dialog_; }

private:
    bool readModuleFile(const char* path, int32_t partId, std::vector<int32_t>& block);
    void refreshEditor();

    Synth* synth_;
    FileDialog_c dialog_;
};
