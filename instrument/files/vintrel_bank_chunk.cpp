// Vintrel_c's pass over every bank chunk the engine reads (a host's whole
// bank, a kit file's chunk): the load flags around the engine's reader, the
// six loop slicers brought back from their slice sounds after a whole bank,
// and a loop page that shows the current slice, or loop 0 from its start,
// after any chunk.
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
    showLoopPageAfterChunk();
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

// A loop page shows the current slice's loop from that slice: the selection
// made while the chunk was read leaves the slice selector and the scroll
// position to this point, where the slicers hold their slices again. With a
// pad current it shows loop 0 from its first slice: the loop the page showed
// may hold nothing after the chunk.
void Vintrel_c::showLoopPageAfterChunk() {
    if (!editor_pages::isLoopPage(synthSetting(SynGlo_c::kEditPage))) return;
    const int n = getCurrentPart();
    const int loop = isPadLike(n) ? 0 : loopSlotOf(n);
    synthSettings().setValue(0, SynGlo_c::kEditPage, editor_pages::kPadBanks + loop);
    refreshEditorParameters(&synthSettings(), SynGlo_c::kEditPage, 0, true);
    showLoopOnPage(loop);
    if (!isPadLike(n)) {
        scrollToStart(n);
        return;
    }
    instrumentSettings_.setValue(0, VintrelGlo_c::kEditedSlice, 0);
    refreshEditorParameter(slice_selector::idOfLoop(0), true);
}
