// The song position our host reports, block by block.
#include "tools/host_transport.h"

#include <algorithm>
#include <cmath>

namespace tools {

void HostTransport::add(const TransportChange& change) {
    // Kept in block order; a later change for the same block wins.
    const auto at =
        std::upper_bound(changes_.begin(), changes_.end(), change.block,
                         [](int64_t block, const TransportChange& c) { return block < c.block; });
    // Inserting at upper_bound puts the change after every change already held for its block, so
    // enterBlock applies them in the order they were added and the last one's state and position
    // stay in force.
    changes_.insert(at, change);
}

// Only the cursor and the anchor reset; the scheduled changes and tempo_ are kept, so a second run
// replays the same transport.
void HostTransport::rewind(double sampleRate) {
    next_ = 0;
    playing_ = false;
    anchorPpq_ = 0.0;
    anchorFrame_ = 0;
    describe(0, sampleRate, false);
}

void HostTransport::enterBlock(int64_t block, int64_t frame, double sampleRate) {
    bool changed = false;
    // Every change due by this block applies, including any for blocks that were skipped, but each
    // is anchored at this block's first frame rather than the frame of its own block.
    while (next_ < changes_.size() && changes_[next_].block <= block) {
        const TransportChange& c = changes_[next_++];
        changed = true;
        playing_ = c.playing;
        anchorPpq_ = c.ppq;
        anchorFrame_ = frame;
    }
    describe(frame, sampleRate, changed);
}

void HostTransport::describe(int64_t frame, double sampleRate, bool changed) {
    // At 120 BPM and 48000 Hz this is 2 / 48000 = 1/24000 beat per frame. Playing from ppq 4
    // anchored at frame 0, frame 24000 reads ppq 5. A rate of zero or less freezes the position at
    // the anchor.
    const double beatsPerFrame = sampleRate > 0.0 ? tempo_ / 60.0 / sampleRate : 0.0;
    const double ppq = playing_
                           ? anchorPpq_ + static_cast<double>(frame - anchorFrame_) * beatsPerFrame
                           : anchorPpq_;
    info_ = {};
    info_.samplePos = static_cast<double>(frame);
    info_.sampleRate = sampleRate;
    info_.ppqPos = ppq;
    info_.tempo = tempo_;
    // At ppq 9.5 this gives floor(2.375) × 4 = 8, the start of the third bar.
    info_.barStartPos = std::floor(ppq / kBeatsPerBar) * kBeatsPerBar;
    info_.timeSigNumerator = kBeatsPerBar;
    info_.timeSigDenominator = 4;
    info_.flags = vst2::kVstTempoValid | vst2::kVstTimeSigValid | vst2::kVstPpqPosValid |
                  vst2::kVstBarsValid | (playing_ ? vst2::kVstTransportPlaying : 0) |
                  (changed ? vst2::kVstTransportChanged : 0);
}

}  // namespace tools
