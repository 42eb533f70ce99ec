// HostTransport: the song position our host reports to a plug-in. A tempo in
// 4/4, and a transport that starts and stops at the first frame of given
// blocks, each change with the quarter-note position (ppq) it starts or
// stops at. While it plays the position advances with the frames rendered;
// while it stands it holds the position of its last change.
//
// Threads: the changes are made before rendering, on the host's main thread;
// enterBlock and info on its audio thread, allocating nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vst2/vst_time_info.h"

namespace tools {

struct TransportChange {
    int64_t block = 0;
    bool playing = false;
    double ppq = 0.0;
};

class HostTransport {
public:
    static constexpr double kDefaultTempo = 120.0;
    static constexpr int kBeatsPerBar = 4;

    void setTempo(double beatsPerMinute) { tempo_ = beatsPerMinute; }
    double tempo() const { return tempo_; }
    // The transport plays from the first frame of `block` at `ppq`.
    void startAt(int64_t block, double ppq) { add({block, true, ppq}); }
    // The transport stands from the first frame of `block`, at `ppq`.
    void stopAt(int64_t block, double ppq) { add({block, false, ppq}); }
    HostTransport() { describe(0, kDefaultRate, false); }
    // Standing at ppq 0 again, the changes kept for the next run from block 0.
    void rewind(double sampleRate);

    // The block numbered `block`, whose first frame is `frame` at this rate,
    // begins: the changes due by then apply, and info describes the block.
    void enterBlock(int64_t block, int64_t frame, double sampleRate);
    // What the plug-in is answered while the block renders.
    const vst2::VstTimeInfo& info() const { return info_; }

private:
    static constexpr double kDefaultRate = 44100.0;
    void add(const TransportChange& change);
    void describe(int64_t frame, double sampleRate, bool changed);

    double tempo_ = kDefaultTempo;
    std::vector<TransportChange> changes_;
    size_t next_ = 0;
    bool playing_ = false;
    // The position of the last change and the frame it applied at.
    double anchorPpq_ = 0.0;
    int64_t anchorFrame_ = 0;
    vst2::VstTimeInfo info_;
};

}  // namespace tools
