// Vintrel_c inserting and deleting loop slices: the slice programs behind
// the edit move up or down by one, and the loop's "Slices" follows.
#include <algorithm>

#include "instrument/sounds/slice_selector_ids.h"
#include "instrument/vintrel.h"

namespace {

constexpr int kLastSlice = Vintrel_c::kSlicesPerLoop - 1;

}  // namespace

// Sound target takes source's stored program; false when source has none.
bool Vintrel_c::copySliceProgram(int source, int target) {
    const uint8_t* data = nullptr;
    const int length = getPartProgramData(source, &data);
    if (length <= 0 || data == nullptr) return false;
    setPartProgramData(target, data, length);
    return true;
}

// Slice 0 has no slice before it to be split from: inserting there would
// copy the slice before the loop (another loop's, or the preview sound).
// The move starts above the loop's last slice: the slices past "Slices" hold
// no program, and starting among them would move nothing.
void Vintrel_c::insertSlice(int editorId, int slice) {
    if (slice < 1 || slice > kLastSlice) return;
    const int loop = slice_selector::loopOfId(editorId);
    const int first = firstSoundOfLoop(loop);
    const int top = std::clamp(slicers_[loop].getSliceCount(), slice, kLastSlice);
    for (int target = first + top; target >= first + slice; --target) {
        if (!copySliceProgram(target - 1, target)) break;
    }
    slicers_[loop].setSliceCount(slicers_[loop].getSliceCount() + 1);
    refreshEditor();
}

void Vintrel_c::deleteSlice(int editorId, int slice) {
    if (slice < 0 || slice > kLastSlice) return;
    const int loop = slice_selector::loopOfId(editorId);
    const int first = firstSoundOfLoop(loop);
    samplePool_.setAutoLoad(true);
    for (int target = first + slice; target < first + kLastSlice; ++target) {
        if (!copySliceProgram(target + 1, target)) break;
    }
    slicers_[loop].setSliceCount(slicers_[loop].getSliceCount() - 1);
    refreshEditor();
}
