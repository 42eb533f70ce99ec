// SynthEditor_i: the hooks the engine calls on the plug-in's editor while one
// exists. The engine owns this interface and the editor implements it, so the
// engine builds and tests without any editor.
#pragma once

#include <cstdint>

#include "framework/base/parts/note.h"

class SynthEditor_i {
public:
    virtual ~SynthEditor_i() = default;

    // Queues the refresh of parameter-table entry `index` and the entries bound
    // to it for the editor's next idle.
    virtual void parameterChanged(int index, int flag) = 0;
    // Marks every control for refresh at the next editor idle.
    virtual void requestFullRefresh() = 0;
    // Another part became current; nothing to do unless an editor shows it.
    virtual void currentPartChanged(int /*part*/) {}
    // Re-applies the stored control colour to every bound control (the value
    // passed is not used).
    virtual void applyControlColor(int value) = 0;
    // Swaps the editor's front and back main frames.
    virtual void toggleBackFrame() = 0;
    // The editor's mouse-wheel handling; answers whether it used the wheel.
    virtual bool onWheel(int value) = 0;
    // The editor's idle, on the host's window thread while the editor is open:
    // runs the engine's idle tick, then redraws.
    virtual void idle() = 0;
    // Shows a note on the note displays; with on false only the display of the
    // note's channel changes, a velocity of 0 showing the key released.
    virtual void showNote(bool on, const NoteC_c& note) = 0;
    virtual void resetNoteDisplays() = 0;
    // The native window of the editor's frame while it is open, else 0; file
    // choosers stay above it.
    virtual uintptr_t frameWindow() const { return 0; }
};
