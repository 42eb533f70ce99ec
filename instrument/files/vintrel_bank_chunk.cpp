// Vintrel_c's pass over every bank chunk the engine reads (a host's whole
// bank, a kit file's chunk): the load flags around the engine's reader, the
// six loop slicers brought back from their slice sounds after a whole bank,
// and a loop page shown from its start after any chunk.
#include "instrument/editing/editor_pages.h"
#include "instrument/sounds/slice_selector_ids.h"
#include "instrument/vintrel.h"

int Vintrel_c::loadCheckedBankChunk(const uint8_t* data, int length, int partOffset, int fxOffset,
                                    bool /*skipSingleSlot*/) {
    const bool wholeBank = bankLoadInProgress();
    plain_.chunkLoading = true;
    plain_.bankLoading = true;
    if (wholeBank) unloadPadsAfterReset();
    if (!plain_.kitLoading) samplePool_.setAskForMissing(true);
    const int answer = Synth::loadCheckedBankChunk(data, length, partOffset, fxOffset, false);
    if (wholeBank && answer > 0) {
        restoreLoopSlicers();
        // Whatever a stored project's cells showed, they show the levels.
        showPadLevels();
    }
    showLoopPageFromStart();
    plain_.bankLoading = false;
    plain_.chunkLoading = false;
    return answer;
}

// Each slicer takes its loop's sample name and slices from its slice sounds
// and asks before a re-slice would discard them; the groups' solo count
// follows the restored solo switches.
void Vintrel_c::restoreLoopSlicers() {
    int solo = getGroupSolo(0);
    for (int k = 0; k < kLoopSlots; ++k) {
        WaveSlicer_c& slicer = slicers_[k];
        const std::string sample = samplePool_.getZoneFileName(firstSoundOfLoop(k), 0);
        if (!sample.empty() && slicer.getParaSet() != nullptr) {
            slicer.getParaSet()->setText(0, WaveSlicer_c::kFilename, sample.c_str());
        }
        slicer.slicesFromZones();
        slicer.setAskBeforeReslice(true);
        solo += getGroupSolo(1 + k);
    }
    setGroupSoloCount(solo);
}

// A loop page shows loop 0 from its first slice: the loop a page showed may
// hold nothing after the chunk.
void Vintrel_c::showLoopPageFromStart() {
    if (!editor_pages::isLoopPage(synthSetting(SynGlo_c::kEditPage))) return;
    synthSettings().setValue(0, SynGlo_c::kEditPage, editor_pages::kPadBanks);
    refreshEditorParameters(&synthSettings(), SynGlo_c::kEditPage, 0, true);
    instrumentSettings_.setValue(0, VintrelGlo_c::kEditedSlice, 0);
    slicers_[0].updateDisplayData();
    refreshEditorParameter(slice_selector::idOfLoop(0), true);
}
