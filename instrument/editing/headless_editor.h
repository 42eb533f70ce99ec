// HeadlessEditor_c: the editor object of an instrument without a window:
// every request does nothing and every question answers empty. It is not the
// engine's editor, so the host sees no editor while the instrument holds it.
#pragma once

#include "instrument/editing/instrument_editor.h"

class HeadlessEditor_c : public InstrumentEditor_i {
public:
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
    std::vector<Tool::Disk::Path_c> getSelectedPadSamples() override { return {}; }
    std::vector<Tool::Disk::Path_c> getSelectedLoopSamples() override { return {}; }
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
    void loadKitFromLibrary(const Tool::Disk::Path_c&) override {}
    void loadLoopFromLibrary(int, const Tool::Disk::Path_c&) override {}
    void loadPadFromLibrary(int, const Tool::Disk::Path_c&) override {}
    void savePadToLibrary(int, const Tool::Disk::Path_c&) override {}
    void saveLoopToLibrary(int, const Tool::Disk::Path_c&) override {}
    void saveKitToLibrary(const Tool::Disk::Path_c&) override {}

    void putKitIntoPerformanceSet(bool) override {}
    void putKitResultsIntoPerformanceSet() override {}
    void clearPerformanceSet() override {}
    void clearPerformanceSetEntry() override {}
};
