// KitGroovePreviews: what the loop and groove previews keep while they run.
// Both play the kit groove, so each kind keeps, besides its own backup, its
// own note of whether the groove played before its run of previews began:
// ending one kind gives back the state that kind found, whatever the other
// did meanwhile.
#pragma once

#include "instrument/editing/preview_backup.h"
#include "librarian/items/librarian_midi_item.h"

// One kind's run of previews: from its first preview to the restore that
// ends it.
class PreviewRun {
public:
    // Each preview first: only the first of a run notes the groove's state.
    void noteGroove(bool playing) {
        if (!running_) grooveWasPlaying_ = playing;
    }
    // A preview loaded its item: the run goes on until it ends.
    void started() { running_ = true; }
    // Ends the run; true when the kit groove played before it began.
    bool end() {
        const bool was = grooveWasPlaying_;
        running_ = false;
        grooveWasPlaying_ = false;
        return was;
    }

private:
    bool running_ = false;
    bool grooveWasPlaying_ = false;
};

struct KitGroovePreviews {
    // The loop slot's content the loop previews replaced.
    PreviewBackup loop;
    PreviewRun loopRun;
    // The kit groove as it was before the first groove preview; held while a
    // groove preview runs, also for a groove player that held no groove.
    Tool::Search::LibrarianMidiItem_c groove;
    bool grooveHeld = false;
    PreviewRun grooveRun;

    // At close: the next preview of either kind begins a new run.
    void endRuns() {
        loopRun.end();
        grooveRun.end();
    }
};
