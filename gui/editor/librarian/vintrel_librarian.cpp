/*
 * Puts one instrument's librarian together: the file view, helper menus, searches, loads, saves
 * and performance-set fill are built in member order, each handed references to the ones built
 * before it. The object is also the host behind three private interfaces: the search host (parts,
 * editor state), the helper menus' instrument (current sound, refresh) and the content scan host
 * (folders, item makers, style names). It forwards each call to the instrument or to loads_. Pages
 * call setLists once built, and from then on the pad-row load and the restore events read the
 * browsers it stored.
 */
#include "gui/editor/librarian/vintrel_librarian.h"

#include "framework/base/system/os_lib.h"
#include "instrument/editing/editor_payloads.h"
#include "instrument/vintrel.h"
#include "librarian/scan/content_scan.h"

namespace GUI {
namespace {

// Pads 0..47 fall into banks of 16, so pad 20 lies in bank 1 and is loaded only while the edit
// page value is 1.
constexpr int kPadsPerBank = 16;
constexpr int kLastPad = 47;
// The values match the kinds sendListSwitchEvents documents: 1, 2 and 3.
enum ListSwitchKind { kKitLists = 1, kPadAndLoopLists = 2, kGrooveLists = 3 };

}  // namespace

// Members are built in declaration order, which this list follows: saves_ takes searches_ and
// helpers_, declared before it, so they exist when it is built. helpers_ and searches_ get this
// object through its private interfaces.
VintrelLibrarian::VintrelLibrarian(Vintrel_c& instrument, LibrarianSearches::Engines engines,
                                   const vintrel::gui::SynthEditor_c& window)
    : instrument_(instrument),
      engines_(engines),
      window_(window),
      files_(instrument),
      helpers_(this),
      searches_(*this, engines),
      loads_(files_, *this, engines),
      saves_(files_, *this, engines, searches_, helpers_),
      performanceSet_(instrument.performanceSet(), engines.kit) {}

void VintrelLibrarian::setLists(const LibrarianSearches::Browsers& browsers,
                                PerformanceSetRecord_i* perfSet) {
    browsers_ = browsers;
    searches_.setBrowsers(browsers);
    performanceSet_.setLists(perfSet, browsers.kit);
}

bool VintrelLibrarian::performanceSetShown() const {
    return instrument_.instrumentSettings().isOn(0, VintrelGlo_c::kPerformanceSetView);
}

void VintrelLibrarian::loadSelectedPadRow(int pad) {
    // The load may change the current part. It is put back below on every path, including when
    // nothing was loaded.
    const int remembered = instrument_.getCurrentPart();
    const int bank = instrument_.synthSettings().getValue(0, SynGlo_c::kEditPage);
    const bool shown = pad >= 0 && pad <= kLastPad && pad / kPadsPerBank == bank;
    const LibrarianSearches::PadBrowser* browser = browsers_.pad;
    // A selected row of -1 means no selection, so nothing loads.
    if (shown && browser != nullptr && browser->selectedRow() >= 0) {
        // The rows come from the engine for the list the browser shows, and the index is checked
        // against them, never taken from the browser's own pointers.
        const auto& rows = engines_.pad.getResults(browser->shownList()).results;
        const auto row = static_cast<size_t>(browser->selectedRow());
        // The path is copied out before the load, which may change the items.
        if (row < rows.size()) {
            const Tool::Disk::Path_c file(Tool::Disk::sanitizePath(rows[row]->path));
            loads_.loadPadFromLibrary(pad, file);
        }
    }
    instrument_.setCurrentPart(remembered);
}

template <typename Item>
void VintrelLibrarian::sendRestore(const LibrarianBrowserRecord_i<Item>* browser) {
    if (browser == nullptr) return;
    debugTrace("ExitPreload");
    // The event carries the shown list as a number, a default item and the restore code. It goes
    // to the instrument under -1.
    LibrarianEvent<Item> event(static_cast<int32_t>(browser->shownList()), Item(),
                               kLibrarianRestore);
    instrument_.handleEditorData(-1, &event);
}

void VintrelLibrarian::sendListSwitchEvents(int kind) {
    // Any other kind sends nothing.
    switch (kind) {
        case kKitLists:
            sendRestore(browsers_.kit);
            break;
        case kPadAndLoopLists:
            sendRestore(browsers_.pad);
            sendRestore(browsers_.loop);
            break;
        case kGrooveLists:
            sendRestore(browsers_.midi);
            break;
        default:
            break;
    }
}

void VintrelLibrarian::scanContent() {
    // This object is the scan's host, so the folders and item makers below are what the scan
    // calls. The engines are passed in the order pad, loop, kit, groove.
    Tool::Search::scanContent(*this, {engines_.pad, engines_.loop, engines_.kit, engines_.midi},
                              Tool::Search::processLibraryScanShared());
}

void VintrelLibrarian::fillSearchHelpers() {
    GUI::fillSearchHelpers(helpers_, engines_.pad, engines_.loop, engines_.kit);
}

Part_c& VintrelLibrarian::soundPart() {
    return instrument_.soundSettings();
}

Part_c& VintrelLibrarian::loopSlicer(int slot) {
    return instrument_.loopSlicer(slot);
}

Part_c& VintrelLibrarian::kitPart() {
    return instrument_.kitSettings();
}

Part_c& VintrelLibrarian::groovePlayer() {
    return instrument_.groovePlayer(0);
}

int VintrelLibrarian::currentSound() const {
    return instrument_.getCurrentPart();
}

void VintrelLibrarian::refreshEditor() {
    instrument_.refreshEditor();
}

Tool::Search::LibraryFolders VintrelLibrarian::libraryFolders() {
    // The folders come in the same order as the engines handed to the scan: pad, loop, kit,
    // groove.
    return {files_.libraryFolder(LibrarianKind::kPad), files_.libraryFolder(LibrarianKind::kLoop),
            files_.libraryFolder(LibrarianKind::kKit),
            files_.libraryFolder(LibrarianKind::kMidiGroove)};
}

bool VintrelLibrarian::makePadItem(const Tool::Disk::Path_c& path,
                                   Tool::Search::LibrarianPadItem_c& item) {
    // The scan builds items through the loads, so scanned items and items built by a load come
    // from one maker.
    return loads_.makePadItem(path, item);
}

bool VintrelLibrarian::makeLoopItem(const Tool::Disk::Path_c& path,
                                    Tool::Search::LibrarianLoopItem_c& item) {
    return loads_.makeLoopItem(path, item);
}

bool VintrelLibrarian::makeKitItem(const Tool::Disk::Path_c& path,
                                   Tool::Search::LibrarianKitItem_c& item) {
    return loads_.makeKitItem(path, item);
}

void VintrelLibrarian::clearFirstLoopSlot() {
    // Only loop slot 0 is cleared.
    instrument_.loopSlicer(0).clear();
}

void VintrelLibrarian::setStyleNames(const StringList& names) {
    // The names are turned into std::string once, and that same list goes to each of the
    // kGroovePlayers players.
    std::vector<std::string> styles;
    styles.reserve(names.size());
    for (const TextString& name : names) styles.emplace_back(name.c_str());
    for (int i = 0; i < Vintrel_c::kGroovePlayers; ++i)
        instrument_.groovePlayer(i).setStyleNames(styles);
}

}  // namespace GUI
