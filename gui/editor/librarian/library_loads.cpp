// LibraryLoads: the kit and groove steps over the engines' results, and the
// item makers of the content scan.
#include "gui/editor/librarian/library_loads.h"

#include "gui/editor/librarian/library_item_fields.h"
#include "instrument/grooves/midi_player.h"

namespace GUI {
namespace {

using Tool::Disk::Path_c;

// Each scanned pad file is loaded into this sound, replacing its state, and the item is then read
// back from it.
constexpr int kScratchSound = 48;

// The index a step lands on among `count` results from `found` (-1: the
// current one is not among them, which gives the first), wrapping at both ends.
int steppedIndex(int found, int count, bool next) {
    // With count 4: found -1 gives 0, next from 3 gives 0, previous from 0 gives 3, and previous
    // from 2 gives 1. The callers return early on zero results, so count is at least 1 here.
    if (found < 0) return 0;
    if (next) return found + 1 < count ? found + 1 : 0;
    return found > 0 ? found - 1 : count - 1;
}

}  // namespace

void LibraryLoads::stepKit(const TextString& currentName, bool next) {
    const auto& results = engines_.kit.getResults(0).results;
    const int count = static_cast<int>(results.size());
    if (count == 0) return;
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
        // When several results share a name, the first one wins.
        if (results[i]->getName().compareTo(currentName, false) == 0) found = i;
    }
    // A copy: the load below may lead to the engine's items changing.
    const Path_c chosen(Tool::Disk::sanitizePath(results[steppedIndex(found, count, next)]->path));
    loadKitFromLibrary(chosen);
    // Refreshes the editor after the load so it shows the newly loaded kit.
    files_.refreshEditor();
}

void LibraryLoads::stepMidiGroove(const TextString& currentPath, bool next) {
    const auto& results = engines_.midi.getResults(0).results;
    const int count = static_cast<int>(results.size());
    if (count == 0) return;
    // Result paths are relative to this folder. Each is joined to the folder and compared with the
    // player's full path, so a current path outside the folder matches nothing and the step goes
    // to the first result.
    const Path_c folder = files_.libraryFolder(LibrarianKind::kMidiGroove);
    const Path_c current(currentPath);
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
        const Path_c full =
            Tool::Disk::joinPaths(folder, Path_c(Tool::Disk::sanitizePath(results[i]->path)));
        if (full == current) found = i;
    }
    // A copy of the chosen item, so the writes below do not read through a result pointer.
    const Tool::Search::LibrarianMidiItem_c chosen = *results[steppedIndex(found, count, next)];
    Path_c file = folder;
    file.append(Path_c(Tool::Disk::sanitizePath(chosen.path)));
    Part_c& player = parts_.groovePlayer();
    // Only the filename, name, style and tempo are written, and they go into slot 0 of the kit
    // groove player.
    player.setText(0, MIDIPlayer_c::kFilename, file.c_str());
    player.setText(0, MIDIPlayer_c::kName, chosen.name.c_str());
    player.setValue(0, MIDIPlayer_c::kStyle, chosen.category);
    player.setValue(0, MIDIPlayer_c::kTempo, chosen.tempo);
    files_.refreshEditor();
}

bool LibraryLoads::makePadItem(const Path_c& path, Tool::Search::LibrarianPadItem_c& item) {
    // A zero return means the load failed. The item is cleared only after a successful load, which
    // is what leaves it untouched on failure.
    if (files_.readProgramFile(kScratchSound, items_.inFolder(LibrarianKind::kPad, path)) == 0)
        return false;
    item.clear();
    item.path = path.getText();
    // The item's name comes from the file name without its extension, not from the name stored in
    // the loaded sound.
    item.name = path.withoutExtension().getText();
    fillPadItemFields(parts_.soundPart(), kScratchSound, item);
    return true;
}

bool LibraryLoads::makeLoopItem(const Path_c& path, Tool::Search::LibrarianLoopItem_c& item) {
    if (!files_.loadLoopFile(0, items_.inFolder(LibrarianKind::kLoop, path))) return false;
    item.clear();
    item.path = path.getText();
    item.name = path.withoutExtension().getText();
    fillLoopItemFields(parts_.loopSlicer(0), item);
    return true;
}

bool LibraryLoads::makeKitItem(const Path_c& path, Tool::Search::LibrarianKitItem_c& item) {
    if (files_.loadKitFile(items_.inFolder(LibrarianKind::kKit, path)) == 0) return false;
    item.clear();
    item.path = path.getText();
    item.name = path.withoutExtension().getText();
    fillKitItemFields(parts_.kitPart(), item);
    return true;
}

}  // namespace GUI
