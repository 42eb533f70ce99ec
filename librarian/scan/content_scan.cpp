// The content scan: the three cached kinds under the content scan lock, then
// the search helpers and the MIDI groove scan outside it.
#include "librarian/scan/content_scan.h"

#include "librarian/scan/library_kind_scan.h"
#include "librarian/scan/midi_groove_scan.h"
#include "librarian/scan/scan_lock_hold.h"

namespace Tool::Search {
namespace {

using PadScan = LibraryKindScan<LibrarianPadItem_c, LibrarianPadCriteria_c>;
using LoopScan = LibraryKindScan<LibrarianLoopItem_c, LibrarianLoopCriteria_c>;
using KitScan = LibraryKindScan<LibrarianKitItem_c, LibrarianKitCriteria_c>;

// The three kinds with a cache. Its members are run one phase at a time, so each phase covers all
// three before the next phase begins.
struct KindScans {
    PadScan pad;
    LoopScan loop;
    KitScan kit;

    // Runs one step on pad, then loop, then kit; that order is kept by every phase.
    template <typename Step>
    void each(Step step) {
        step(pad);
        step(loop);
        step(kit);
    }
};

// The first instance's work on the folders not scanned yet; the others'
// caches are read as they stand.
void scanInFull(ContentScanHost_i& host, KindScans& kinds) {
    // Every kind is listed before any folder is checked and any cache is read. The kinds are then
    // synced only after all three caches are in.
    kinds.each([](auto& kind) { kind.list(); });
    kinds.each([](auto& kind) { kind.checkFolder(); });
    kinds.each([](auto& kind) { kind.readCache(); });
    kinds.each([](auto& kind) { kind.sync(); });
    kinds.pad.makeNewItems(host);
    // A nonzero count means the loop maker loaded new files into loop slot 0, so that slot is
    // emptied again.
    if (kinds.loop.makeNewItems(host) != 0) host.clearFirstLoopSlot();
    kinds.kit.makeNewItems(host);
    debugTrace("All item read");
    // Writing comes after all new items exist, and only caches that changed are rewritten.
    kinds.each([](auto& kind) { kind.writeIfChanged(); });
    kinds.each([](auto& kind) { kind.finish(); });
}

}  // namespace

void scanContent(ContentScanHost_i& host, const LibrarianEngines& engines,
                 const LibraryScanShared& shared) {
    debugTrace("Content Scan Start");
    const LibraryFolders folders = host.libraryFolders();
    // Each scan pairs one engine with its folder, its kind's table entry and the shared scan
    // state.
    KindScans kinds{PadScan(engines.pad, folders.pads, kPadLibrary, shared.state),
                    LoopScan(engines.loop, folders.loops, kLoopLibrary, shared.state),
                    KitScan(engines.kit, folders.kits, kKitLibrary, shared.state)};
    // Engines are reset before the lock is taken.
    kinds.each([](auto& kind) { kind.resetEngine(); });
    {
        // The lock is held only for this block. The deciding, the full scan or the cache reads all
        // happen inside it.
        ScanLockHold hold(shared.contentScanLock);
        kinds.each([](auto& kind) { kind.decide(); });
        if (!kinds.pad.hasFolder() && !kinds.loop.hasFolder() && !kinds.kit.hasFolder()) {
            debugTrace("Content scan: no content folder, no library listed");
        } else if (kinds.pad.isFull() || kinds.loop.isFull() || kinds.kit.isFull()) {
            scanInFull(host, kinds);
        } else {
            // Otherwise every kind only reads its cache as it stands.
            kinds.each([](auto& kind) { kind.readCache(); });
        }
    }
    debugTrace("helpers");
    // Helpers are filled after the lock is released, from whatever the engines now hold.
    host.fillSearchHelpers();
    debugTrace("Content Scan Done");
    // The MIDI grooves are scanned last, outside the content scan lock.
    scanMidiGrooves(host, engines.midi, folders.midi, shared);
}

}  // namespace Tool::Search
