// Vintrel_c's slice groups: the slices of a loop slot gathered under a
// "Group ID" (1..10), shown by the slice display's marker colours and
// highlights, edited by the slice selector's clicks, and all of a loop put
// in group 10 and back again by "All Slices in One Group".
#include <algorithm>

#include "instrument/sounds/slice_selector_ids.h"
#include "instrument/vintrel.h"

namespace {

constexpr int kAllSlicesGroup = 10;
constexpr int kSelectMode = 0;

bool isLoop(int loop) {
    return loop >= 0 && loop < Vintrel_c::kLoopSlots;
}

}  // namespace

int Vintrel_c::sliceGroup(int n) const {
    return soundSettings_.getValue(n, VintrelGloIns_c::kGroupId);
}

void Vintrel_c::setAllSlicesInOneGroup(int loop, bool on) {
    if (!isLoop(loop)) return;
    const int first = firstSoundOfLoop(loop);
    SliceRecord* records = sliceDisplay_.slices;
    for (int i = 0; i < kSlicesPerLoop; ++i) {
        const int n = first + i;
        if (on) {
            plain_.savedSliceGroups[n] = sliceGroup(n);
            soundSettings_.setValue(n, VintrelGloIns_c::kGroupId, kAllSlicesGroup);
        } else {
            soundSettings_.setValue(n, VintrelGloIns_c::kGroupId, plain_.savedSliceGroups[n]);
        }
        if (records == nullptr) continue;
        records[i].group = sliceGroup(n);
        records[i].highlighted = on || n == getCurrentPart();
    }
    instrumentSettings_.setValue(0, VintrelGlo_c::kSliceSelectorMode + loop,
                                 on ? kAllSlicesGroup : kSelectMode);
    refreshEditor();
}

void Vintrel_c::showSliceGroups(int loop) {
    SliceRecord* records = sliceDisplay_.slices;
    if (!isLoop(loop) || records == nullptr) return;
    const int mode = instrumentSettings_.getValue(0, VintrelGlo_c::kSliceSelectorMode + loop);
    const int edited = instrumentSettings_.getValue(0, VintrelGlo_c::kEditedSlice + loop);
    const int first = firstSoundOfLoop(loop);
    for (int i = 0; i < kSlicesPerLoop; ++i) {
        const int group = sliceGroup(first + i);
        records[i].highlighted = mode >= 1 ? group == mode : i == edited;
        records[i].group = group;
    }
    refreshEditor();
}

// A click outside the loop's 64 slices changes no group: it would reach
// another loop's slice or a pad.
void Vintrel_c::toggleSliceGroup(int editorId, int slice, int note) {
    const int loop = slice_selector::loopOfId(editorId);
    const int mode = instrumentSettings_.getValue(0, VintrelGlo_c::kSliceSelectorMode + loop);
    const bool inLoop = slice >= 0 && slice < kSlicesPerLoop;
    if (note > 0 && mode >= 1 && mode <= kAllSlicesGroup && inLoop) {
        const int n = firstSoundOfLoop(loop) + slice;
        const int group = sliceGroup(n) == mode ? 0 : mode;
        soundSettings_.setValue(n, VintrelGloIns_c::kGroupId, group);
        if (SliceRecord* records = sliceDisplay_.slices) {
            records[slice].highlighted = group != 0;
            records[slice].group = group;
        }
        refreshEditorParameter(slice_selector::idOfLoop(loop), false);
    }
    playSliceFromEditor(editorId, slice, note);
}
