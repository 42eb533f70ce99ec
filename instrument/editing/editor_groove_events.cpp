// Vintrel_c: the librarian's groove and kit events. A groove item loads into
// the kit groove; its preview plays it and keeps the groove it replaced in
// previews_.groove (no file: a groove is a name, a style and a tempo), and
// a second preview of the same groove starts or stops it. A kit item loads
// on a double click.
#include "instrument/vintrel.h"

namespace {

using Tool::Disk::Path_c;

}  // namespace

void Vintrel_c::takeGrooveEvent(
    const GUI::LibrarianEvent<Tool::Search::LibrarianMidiItem_c>& event) {
    switch (event.code) {
        case GUI::kLibrarianLoad:
            // A load during a preview keeps the groove it plays.
            if (previews_.grooveHeld) {
                previews_.groove.clear();
                previews_.grooveHeld = false;
                return;
            }
            return loadGrooveItem(event.item);
        case GUI::kLibrarianPreview:
            return previewGroove(event.item);
        case GUI::kLibrarianRestore:
            return restoreGroove();
        default:
            return;
    }
}

void Vintrel_c::takeKitEvent(const GUI::LibrarianEvent<Tool::Search::LibrarianKitItem_c>& event) {
    if (event.code == GUI::kLibrarianLoad)
        editorObject_->loadKitFromLibrary(Path_c(event.item.path));
}

Path_c Vintrel_c::grooveFileOf(const Tool::Search::LibrarianMidiItem_c& item) const {
    Path_c file = folders_.path(ContentFolders::kMidi);
    return file.append(Path_c(item.path));
}

void Vintrel_c::loadGrooveItem(const Tool::Search::LibrarianMidiItem_c& item) {
    MIDIPlayer_c& groove = grooves_[0];
    groove.setText(0, MIDIPlayer_c::kFilename, grooveFileOf(item).c_str());
    groove.setText(0, MIDIPlayer_c::kName, item.name.c_str());
    groove.setValue(0, MIDIPlayer_c::kStyle, item.category);
    groove.setValue(0, MIDIPlayer_c::kTempo, item.tempo);
    refreshEditor();
}

void Vintrel_c::previewGroove(const Tool::Search::LibrarianMidiItem_c& item) {
    MIDIPlayer_c& groove = grooves_[0];
    previews_.grooveRun.noteGroove(groove.isOn());
    TextString loaded;
    groove.getTextString(0, MIDIPlayer_c::kFilename, loaded);
    if (previews_.grooveHeld && loaded.compareTo(grooveFileOf(item).getText(), false) == 0) {
        groove.setActive(!groove.isOn());
        return;
    }
    if (!previews_.grooveHeld) {
        Tool::Search::LibrarianMidiItem_c& backup = previews_.groove;
        backup.clear();
        backup.path = loaded;
        groove.getTextString(0, MIDIPlayer_c::kName, backup.name);
        backup.category = groove.getValue(0, MIDIPlayer_c::kStyle);
        backup.tempo = groove.getValue(0, MIDIPlayer_c::kTempo);
        previews_.grooveHeld = true;
    }
    loadGrooveItem(item);
    groove.setActive(true);
    previews_.grooveRun.started();
}

// A groove player that held no groove before the preview holds none again.
void Vintrel_c::restoreGroove() {
    if (!previews_.grooveHeld) return;
    MIDIPlayer_c& groove = grooves_[0];
    Tool::Search::LibrarianMidiItem_c& backup = previews_.groove;
    if (backup.path.empty()) {
        groove.unload();
    } else {
        groove.setText(0, MIDIPlayer_c::kFilename, backup.path.c_str());
    }
    groove.setText(0, MIDIPlayer_c::kName, backup.name.c_str());
    groove.setValue(0, MIDIPlayer_c::kStyle, backup.category);
    groove.setValue(0, MIDIPlayer_c::kTempo, backup.tempo);
    refreshEditor();
    backup.clear();
    previews_.grooveHeld = false;
    if (!previews_.grooveRun.end()) groove.setActive(false);
}
