// EditorCommand: one numbered command of the editor as the instrument's
// command tables see it: the code, its two values, the targets worked out
// from them before dispatch, and the payload. Each family of commands keeps
// its own table of rows, a code and the action that carries it out; a code
// that no table holds belongs to the engine.
#pragma once

#include <span>

class Vintrel_c;

struct EditorCommand {
    int code = 0;
    int a = 0;
    int b = 0;
    // The target sound: a, or the current sound when a is -1; -1 when that
    // is no sound, and the commands that act on a sound then do nothing.
    int sound = -1;
    // Zone b of the current sound's velocity page (b 0..5), or the zone its
    // sample display shows (b 6); -1 for any other b or a zone past 29.
    int zone = -1;
    // The target sound's loop slot; 0 for the pad-like sounds.
    int loop = 0;
    const void* payload = nullptr;

    bool hasSound() const { return sound >= 0; }
    bool hasZone() const { return sound >= 0 && zone >= 0; }
    // The loop slot that a names (commands that take a as a slot): -1 means
    // the current sound's loop; -1 is also the answer for a past slot 5.
    int loopSlotFromA() const;
};

using EditorCommandAction = void (*)(Vintrel_c&, const EditorCommand&);

struct EditorCommandRow {
    int code;
    EditorCommandAction run;
};

namespace editor_commands {

// Samples, zones, sounds and the sample browsers.
std::span<const EditorCommandRow> sampleRows();
// Kits, loops and grooves, searches and library saves.
std::span<const EditorCommandRow> libraryRows();
// Imports and exports through file dialogs.
std::span<const EditorCommandRow> dialogRows();
// The librarian pages, the performance set and the quick sample folder.
std::span<const EditorCommandRow> pageRows();

// "refresh": the editor shows every value again.
void refresh(Vintrel_c& instrument);
// "refresh and remap": then the kit groove's notes follow the pads' keys.
void refreshAndRemap(Vintrel_c& instrument);
// A Yes/No box; true only for Yes, and only when no load replaced the state
// while it was open.
bool confirm(const char* caption, const char* text);

}  // namespace editor_commands
