// Vintrel_c and its loop slots: the REX library share that lets the sample
// pool render REX loops, the six loop slicers bound to their slice sounds and
// groove players, and the slice groups a new slicing clears.
#include "instrument/loops/instance_rex_share.h"
#include "instrument/vintrel.h"

void Vintrel_c::takeRexShare() {
    rexShare_ = &instrument_rex::currentShare();
    const int code = rexShare_->acquire();
    if (code == vintrel::rex::kRexOk) {
        rexAvailable_ = true;
        samplePool_.setRexAvailable(true);
        return;
    }
    // With no library configured REX is simply absent (the share traced it
    // once), so host scans stay quiet; a lock that timed out is not the
    // library's fault and is not reported either.
    if (code == vintrel::rex::kRexNotConfigured || code == vintrel::rex::kRexShareBusy) return;
    instrument_rex::reportLoadFailure(code);
}

void Vintrel_c::giveRexShareBack() {
    if (!rexAvailable_ || rexShare_ == nullptr) return;
    if (!rexShare_->release()) return;
    rexAvailable_ = false;
    samplePool_.setRexAvailable(false);
}

void Vintrel_c::initLoopSlicers() {
    for (int k = 0; k < kLoopSlots; ++k) {
        const int first = firstSoundOfLoop(k);
        if (slicers_[k].getFirstSet() == first) continue;
        slicers_[k].init(first, &samplePool_, &sliceDisplay_, &grooves_[k + 1],
                         kFirstLoopChannel + k);
    }
}

void Vintrel_c::resetSliceGroups(int loop) {
    if (loop < 0 || loop >= kLoopSlots) return;
    const int first = firstSoundOfLoop(loop);
    for (int n = first; n < first + kSlicesPerLoop; ++n) {
        soundSettings_.setValue(n, VintrelGloIns_c::kGroupId, 0);
    }
}
