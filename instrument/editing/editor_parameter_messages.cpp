// Vintrel_c: the editor's messages about a parameter. A grouped parameter's
// edit moves the current sound's whole group; a loop's slice selector
// inserted or removed a slice; a slice's start or end was moved in the
// current slice sound's display, and its neighbour gives way (or, where it
// cannot, the moved boundary keeps two frames from the neighbour's far end).
#include <algorithm>
#include <optional>

#include "framework/base/data/slice_info.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/sounds/slice_selector_ids.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

// Loop slot k's "Start Frame" and "End Frame" of the current sound's zone 0
// are the start place of its sample display and the one after it.
constexpr int kFirstBoundaryId = param_id::loopSampleDisplay(0, param_id::kDisplayStart);
constexpr int kLoopIdStride = param_id::kSampleDisplayStride;
constexpr int kBoundaryIds = kLoopIdStride * slice_selector::kLoopSlots;
// A slice keeps at least this many frames where its neighbour cannot give way.
constexpr int kSliceGap = 2;

// Loop slot of a slice selector id, or -1.
int selectorLoop(int id) {
    const int offset = id - slice_selector::kFirstId;
    if (offset < 0 || offset % slice_selector::kIdStride != 0) return -1;
    const int loop = offset / slice_selector::kIdStride;
    return loop < slice_selector::kLoopSlots ? loop : -1;
}

int zoneZeroValue(const WaveRAM2_c& pool, int n, int k) {
    return pool.getValue(n, pool_layout::zoneParameter(0, k));
}

}  // namespace

void Vintrel_c::takeParameterMessage(int id, PSUData_i* payload) {
    if (getParameterGroup(id) >= 0) {
        const auto* delta = dynamic_cast<const GroupDeltaValue_c*>(payload);
        applyGroupDelta(id, getCurrentPart(),
                        delta != nullptr ? std::optional<float>(delta->delta) : std::nullopt);
    }
    if (const int loop = selectorLoop(id); loop >= 0) {
        takeSliceSelectorMessage(loop, id, payload);
        return;
    }
    const int boundary = id - kFirstBoundaryId;
    if (boundary < 0 || boundary >= kBoundaryIds || boundary % kLoopIdStride > 1) return;
    moveSliceBoundary(boundary / kLoopIdStride, boundary % kLoopIdStride == 1);
}

void Vintrel_c::takeSliceSelectorMessage(int loop, int id, PSUData_i* payload) {
    if (const auto* info = dynamic_cast<const SliceInfo_c*>(payload)) {
        if (info->kind == SliceInfo_c::kInserted) insertSlice(id, info->slice);
        if (info->kind == SliceInfo_c::kRemoved) deleteSlice(id, info->slice);
    }
    slicers_[loop].zonesFromSlices();
    refreshEditorParameter(param_id::loopSampleDisplay(loop), true);
}

// Only a slice of this loop has a boundary here; the editor sends nothing else.
void Vintrel_c::moveSliceBoundary(int loop, bool end) {
    const int n = getCurrentPart();
    SliceRecord* slices = slicers_[loop].getSlice(0);
    if (slices == nullptr || n < kFirstSliceSound || n >= kSoundCount || loopSlotOf(n) != loop) {
        return;
    }
    const int s = sliceIndexOf(n);
    SliceRecord& moved = slices[s];
    if (!end) {
        moved.startFrame = zoneZeroValue(samplePool_, n, pool_layout::kStartFrame);
        if (s >= 1) {
            SliceRecord& before = slices[s - 1];
            const int last = std::max(moved.startFrame - 1, 0);
            if (last > before.startFrame) {
                before.endFrame = last;
            } else {
                moved.startFrame = before.startFrame + kSliceGap;
            }
        }
    } else {
        moved.endFrame = zoneZeroValue(samplePool_, n, pool_layout::kEndFrame);
        if (s < kSlicesPerLoop - 1) {
            SliceRecord& after = slices[s + 1];
            if (moved.endFrame + 1 < after.endFrame) {
                after.startFrame = moved.endFrame + 1;
            } else {
                moved.endFrame = after.endFrame - kSliceGap;
            }
        }
    }
    slicers_[loop].zonesFromSlices();
    refreshEditorParameter(slice_selector::idOfLoop(loop), true);
}
