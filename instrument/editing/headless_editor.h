// HeadlessEditor_c: the editor object of an instrument without a window:
// every request does nothing and every question answers empty, but for the
// library loads, which are the window editor's own (LibraryItemLoads over
// the instrument: the search fields kept, the target named after its file),
// so that a host's program change or a librarian event loads alike with or
// without a window. It is not the engine's editor, so the host sees no
// editor while the instrument holds it.
#pragma once

#include "instrument/editing/instrument_editor.h"

class Vintrel_c;

class HeadlessEditor_c : public InstrumentEditor_i {
public:
    // Loads go to `instrument`; without one they do nothing.
    explicit HeadlessEditor_c(Vintrel_c* instrument = nullptr) : instrument_(instrument) {}

    void refresh() override {}
    void redrawFrame() override {}
    void setSampleButton(int, bool) override {}
    void refreshPerformanceSetView() override {}
    void updateSampleFolderLists() override {}
    void updateExternalEditorLabel() override {}

    void showPadList(int, bool) override {}
    void showLoopList(int, bool) override {}
    void showPadSampleBrowser(int, bool) override {}
    void showLoopSampleBrowser(int, bool) override {}
    void setLoopSearchHelperTarget(int) override {}
    void sendListSwitchEvents(int) override {}
    std::vector<std::string> getSelectedPadSamples() override { return {}; }
    std::vector<std::string> getSelectedLoopSamples() override { return {}; }
    void openQuickSampleDir(bool) override {}
    void padSampleFolderUp() override {}
    void loopSampleFolderUp() override {}

    void searchPads(int, bool) override {}
    void searchLoops(int, bool) override {}
    void searchKits() override {}
    void searchMidiGrooves() override {}
    void resetPadSearch(int) override {}
    void resetLoopSearch(int) override {}
    void resetKitSearch() override {}
    void resetMidiSearch() override {}
    void stepKit(const std::string&, bool) override {}
    void stepMidiGroove(const std::string&, bool) override {}

    void scanContent() override {}
    // As the window editor loads (see LibraryItemLoads); nothing without an
    // instrument.
    void loadKitFromLibrary(const Tool::Disk::Path_c& path) override;
    void loadLoopFromLibrary(int loop, const Tool::Disk::Path_c& path) override;
    void loadPadFromLibrary(int pad, const Tool::Disk::Path_c& path) override;
    void savePadToLibrary(int, const Tool::Disk::Path_c&) override {}
    void saveLoopToLibrary(int, const Tool::Disk::Path_c&) override {}
    void saveKitToLibrary(const Tool::Disk::Path_c&) override {}

    void putKitIntoPerformanceSet(bool) override {}
    void putKitResultsIntoPerformanceSet() override {}
    void clearPerformanceSet() override {}
    void clearPerformanceSetEntry() override {}

private:
    Vintrel_c* instrument_;
};
