// Vintrel_c: the librarian's pad and loop events. A double click loads an
// item; a single click on a pad item plays it on the audition sound 48; a
// preview loads an item into its pad or loop slot after the target's content
// was written to a backup file, and a restore loads that content back. Each
// backup serves its own target only, and no preview replaces content that
// could not be backed up first.
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"

namespace {

using Tool::Disk::Path_c;

constexpr const char* kPadBackupPrefix = "temp_pad";
constexpr const char* kLoopBackupPrefix = "temp_loop";
constexpr int kAuditionKey = 108;
constexpr int kAuditionVelocity = 100;

}  // namespace

void Vintrel_c::takePadEvent(const GUI::LibrarianEvent<Tool::Search::LibrarianPadItem_c>& event) {
    const Path_c item(event.item.path);
    if (event.code == GUI::kLibrarianAudition) return auditionPad(item);
    const int pad = event.list;
    if (pad < 0 || pad >= kPadCount) return;
    switch (event.code) {
        case GUI::kLibrarianLoad:
            // A load of the pad under preview keeps the item it shows.
            if (padPreviewBackup_.isFor(pad)) return padPreviewBackup_.discard();
            return editorObject_->loadPadFromLibrary(pad, item);
        case GUI::kLibrarianPreview:
            return previewPad(pad, item);
        case GUI::kLibrarianRestore:
            return restorePad(pad);
        default:
            return;
    }
}

void Vintrel_c::auditionPad(const Path_c& item) {
    Path_c& last = folders_.path(ContentFolders::kLastAuditionedPad);
    if (item != last) {
        editorObject_->loadPadFromLibrary(kAuditionSound, item);
        last = item;
    }
    NoteC_c note(kAuditionKey, kAuditionVelocity, 0);
    handleOpcode(kOpcodeAudition, param_id::kFirstPadNotesOn + kAuditionSound, 0, &note);
}

// A preview into another pad first gives the earlier pad its content back.
void Vintrel_c::previewPad(int pad, const Path_c& item) {
    if (padPreviewBackup_.held() && !padPreviewBackup_.isFor(pad)) {
        restorePad(padPreviewBackup_.target);
    }
    if (!padPreviewBackup_.held()) {
        PreviewBackup backup{Path_c(), pad};
        if (isProgramUsed(pad)) {
            backup.file = createBackupFile(tempFolder(), kPadBackupPrefix);
            if (backup.file.isEmpty()) return;
            if (!savePadFile(pad, backup.file, false, false, false)) return backup.discard();
        }
        padPreviewBackup_ = backup;
    }
    editorObject_->loadPadFromLibrary(pad, item);
}

// A pad that was empty before the preview is emptied again.
void Vintrel_c::restorePad(int pad) {
    if (!padPreviewBackup_.isFor(pad)) return;
    if (padPreviewBackup_.file.isEmpty()) {
        const int current = getCurrentPart();
        emptyPad(pad);
        Synth::setCurrentPart(current);
        refreshEditor();
    } else {
        editorObject_->loadPadFromLibrary(pad, padPreviewBackup_.file);
    }
    padPreviewBackup_.discard();
}

void Vintrel_c::takeLoopEvent(const GUI::LibrarianEvent<Tool::Search::LibrarianLoopItem_c>& event) {
    const int loop = event.list;
    if (loop < 0 || loop >= kLoopSlots) return;
    const Path_c item(event.item.path);
    switch (event.code) {
        case GUI::kLibrarianLoad:
            if (previews_.loop.isFor(loop)) return previews_.loop.discard();
            return loadLoopKeepingGroove(loop, item);
        case GUI::kLibrarianPreview:
            return previewLoop(loop, item);
        case GUI::kLibrarianRestore:
            return restoreLoop(loop);
        default:
            return;
    }
}

// The kit groove pauses while the slot's loop is replaced.
void Vintrel_c::loadLoopKeepingGroove(int loop, const Path_c& item) {
    MIDIPlayer_c& groove = grooves_[0];
    const bool playing = groove.isOn();
    if (playing) groove.setActive(false);
    editorObject_->loadLoopFromLibrary(loop, item);
    if (playing) groove.setActive(true);
}

// A second preview of the item the slot already plays starts or stops the
// kit groove instead of loading it again; a slot holding no loop takes the
// item without a backup.
void Vintrel_c::previewLoop(int loop, const Path_c& item) {
    PreviewBackup& backup = previews_.loop;
    if (backup.held() && !backup.isFor(loop)) restoreLoop(backup.target);
    MIDIPlayer_c& groove = grooves_[0];
    previews_.loopRun.noteGroove(groove.isOn());
    TextString name;
    slicers_[loop].getTextString(0, WaveSlicer_c::kName, name);
    name.trim();
    if (!name.empty()) {
        if (backup.isFor(loop)) {
            const TextString itemName = item.getFileName().withoutExtension().getText();
            if (name.compareTo(itemName, false) == 0) return groove.setActive(!groove.isOn());
        } else {
            const Path_c file = createBackupFile(tempFolder(), kLoopBackupPrefix);
            if (file.isEmpty()) return;
            backup = PreviewBackup{file, loop};
            if (!saveLoopFile(loop, file.c_str(), false, false)) return backup.discard();
        }
    }
    stopKitGrooveForLoop(loop);
    editorObject_->loadLoopFromLibrary(loop, item);
    groove.setActive(true);
    previews_.loopRun.started();
}

void Vintrel_c::stopKitGrooveForLoop(int loop) {
    MIDIPlayer_c& groove = grooves_[0];
    if (!groove.isOn()) return;
    groove.setActive(false);
    clearSlicePlayingFlags();
    refreshEditorParameter(param_id::kFirstSliceSelectorMode + loop, true);
}

// Brings the slot's loop from before the preview back, and the kit groove's
// play state with it.
// A restore for another slot leaves the preview running, and so does one
// after a preview into an empty slot, which took no backup.
void Vintrel_c::restoreLoop(int loop) {
    PreviewBackup& backup = previews_.loop;
    if (!backup.isFor(loop)) return;
    grooves_[0].setActive(false);
    clearSlicePlayingFlags();
    refreshEditorParameter(param_id::kFirstSliceSelectorMode + loop, true);
    editorObject_->loadLoopFromLibrary(loop, backup.file);
    if (previews_.loopRun.end()) grooves_[0].setActive(true);
    backup.discard();
}
