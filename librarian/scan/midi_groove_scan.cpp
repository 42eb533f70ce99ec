// The MIDI groove scan under the MIDI scan lock.
#include "librarian/scan/midi_groove_scan.h"

#include "framework/base/system/os_lib.h"
#include "librarian/scan/folder_names.h"
#include "librarian/scan/groove_name.h"
#include "librarian/scan/library_kind_info.h"
#include "librarian/scan/scan_lock_hold.h"

namespace Tool::Search {
namespace {

// One style folder's grooves as items of category `category`.
void addStyle(MidiEngine& engine, const Tool::Disk::Path_c& folder, const TextString& style,
              int32_t category, const StringList& extensions) {
    StringList files;
    const FolderNameRule rule{vintrel::os::EntryKind::kFile, &extensions, false,
                              kMidiLibrary.maxFiles};
    listFolderNames(Tool::Disk::joinPaths(folder, Tool::Disk::Path_c(style)), rule, files);
    // One item is reused for every groove: addItem stores a copy, and each field is overwritten
    // per file.
    LibrarianMidiItem_c item;
    for (const TextString& file : files) {
        // The text after the last dot is cut off before parsing; a name without a dot goes in
        // whole, since rfind gives npos and substr then takes all of it.
        GrooveNameAndTempo named = grooveNameAndTempo(file.substr(0, file.rfind('.')));
        // The path is relative to the MIDI library folder: the style folder, a slash, the file
        // name.
        item.path = style + "/" + file;
        item.name = std::move(named.name);
        item.tempo = named.tempo;
        item.category = category;
        engine.addItem(item, true);
    }
}

}  // namespace

void scanMidiGrooves(ContentScanHost_i& host, MidiEngine& engine, const Tool::Disk::Path_c& folder,
                     const LibraryScanShared& shared) {
    debugTrace("%s", kMidiLibrary.scanTrace);
    // Emptied before the root check, so an instance without a content root ends with no grooves
    // and sets no style names.
    engine.resetForScan();
    if (folder.isEmpty()) return;  // no content root: the content scan said so
    ScanLockHold hold(shared.midiScanLock);
    if (folderIsUsable(folder)) {
        shared.state.markUsable(folder);
    } else {
        showFolderError(kMidiLibrary, folder);
        // When the folder cannot be made now, the scan still goes on if an earlier scan in this
        // process marked it usable.
        if (!shared.state.isUsable(folder)) return;
    }
    StringList styles;
    // Style folders only, at most kMaxStyleFolders; their order here fixes each style's category
    // index.
    listFolderNames(folder, {vintrel::os::EntryKind::kFolder, nullptr, true, kMaxStyleFolders},
                    styles);
    StringList extensions;
    StringList::splitWords(extensions, kMidiLibrary.extensions);
    for (size_t index = 0; index < styles.size(); ++index) {
        addStyle(engine, folder, styles[index], static_cast<int32_t>(index), extensions);
    }
    // The names go to the host in the same order, so a groove's category indexes its style's name.
    host.setStyleNames(styles);
}

}  // namespace Tool::Search
