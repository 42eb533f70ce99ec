// InstrumentEditor_i: what the instrument asks of its editor object: the
// librarian's lists, browsers and searches, library loads and saves, the
// content scan of open, and refreshes. The editor above the instrument
// implements it; the instrument holds one from construction on, a headless
// one until a real editor is handed over, so its reactions never ask whether
// an editor exists beyond a failed construction.
#pragma once

#include <string>
#include <vector>

#include "framework/base/files/path.h"

class InstrumentEditor_i {
public:
    virtual ~InstrumentEditor_i() = default;

    // ---- refreshes ----
    // Every control shows its value again at the next editor idle.
    virtual void refresh() = 0;
    // The main frame is drawn again (after the sample browser closed).
    virtual void redrawFrame() = 0;
    // Sample-category button b (0..5) shown pressed or released.
    virtual void setSampleButton(int button, bool pressed) = 0;
    virtual void refreshPerformanceSetView() = 0;
    virtual void updateSampleFolderLists() = 0;
    virtual void updateExternalEditorLabel() = 0;

    // ---- lists and browsers ----
    virtual void showPadList(int pad, bool withSampleBrowser) = 0;
    virtual void showLoopList(int loop, bool withSampleBrowser) = 0;
    virtual void showPadSampleBrowser(int folder, bool active) = 0;
    virtual void showLoopSampleBrowser(int loop, bool active) = 0;
    // The two loop search menus address this loop slot.
    virtual void setLoopSearchHelperTarget(int loop) = 0;
    virtual void sendListSwitchEvents(int state) = 0;
    // The files selected in a sample browser, joined to its folder, as the
    // file system names them: a name with characters a cleaned path loses
    // ("kick?.wav") must load as itself.
    virtual std::vector<std::string> getSelectedPadSamples() = 0;
    virtual std::vector<std::string> getSelectedLoopSamples() = 0;
    virtual void openQuickSampleDir(bool forPads) = 0;
    virtual void padSampleFolderUp() = 0;
    virtual void loopSampleFolderUp() = 0;

    // ---- searches ----
    virtual void searchPads(int pad, bool clearSelection) = 0;
    virtual void searchLoops(int loop, bool clearSelection) = 0;
    virtual void searchKits() = 0;
    virtual void searchMidiGrooves() = 0;
    virtual void resetPadSearch(int pad) = 0;
    virtual void resetLoopSearch(int loop) = 0;
    virtual void resetKitSearch() = 0;
    virtual void resetMidiSearch() = 0;
    virtual void stepKit(const std::string& kitName, bool next) = 0;
    virtual void stepMidiGroove(const std::string& groovePath, bool next) = 0;

    // ---- the library ----
    // The content scan, run inside open while samples do not load.
    virtual void scanContent() = 0;
    virtual void loadKitFromLibrary(const Tool::Disk::Path_c& path) = 0;
    virtual void loadLoopFromLibrary(int loop, const Tool::Disk::Path_c& path) = 0;
    virtual void loadPadFromLibrary(int pad, const Tool::Disk::Path_c& path) = 0;
    virtual void savePadToLibrary(int pad, const Tool::Disk::Path_c& path) = 0;
    virtual void saveLoopToLibrary(int loop, const Tool::Disk::Path_c& path) = 0;
    virtual void saveKitToLibrary(const Tool::Disk::Path_c& path) = 0;

    // ---- the performance set ----
    virtual void putKitIntoPerformanceSet(bool advance) = 0;
    virtual void putKitResultsIntoPerformanceSet() = 0;
    virtual void clearPerformanceSet() = 0;
    virtual void clearPerformanceSetEntry() = 0;
};
