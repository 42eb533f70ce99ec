// ChannelListeners: which parts listen on each MIDI channel, as one bit per
// part in a row per channel, so that a message reaches its parts without
// asking every part's channel setting. The rows follow the settings: refresh
// compares each part's "Channel" with the value the rows were last made from
// and moves only the bits of a part whose setting changed. A part on 16
// listens on every channel; a value outside 0..16 on none.
//
// Threads: the audio thread alone refreshes and reads the rows (the engine
// refreshes before it routes a host's events), so no other thread meets
// them; the rows are sized at construction and nothing allocates afterwards.
#pragma once

#include <cstdint>
#include <vector>

class ParaSet_c;

class ChannelListeners {
public:
    static constexpr int kChannels = 16;
    // The setting's value that listens on every channel.
    static constexpr int kAllChannels = 16;

    explicit ChannelListeners(int parts = 0);

    // The rows made afresh from the per-part settings (null: every part reads
    // 0, as an engine without settings answers).
    void refresh(const ParaSet_c* partSettings, int channelParameter) noexcept;

    // Calls f(part) for every part listening on the channel (limited to
    // 0..15), in ascending part order.
    template <class F>
    void forEachListener(int channel, F f) const {
        const uint64_t* row = rowOf(channel);
        for (int w = 0; w < words_; ++w) {
            for (uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
                f(w * 64 + __builtin_ctzll(bits));
            }
        }
    }
    bool listens(int channel, int part) const;

private:
    const uint64_t* rowOf(int channel) const;
    void place(int part, int setting, bool listening);

    int parts_ = 0;
    int words_ = 0;
    // kChannels rows of words_ words.
    std::vector<uint64_t> rows_;
    // The setting each part's bits were made from; a value no setting holds
    // until the first refresh.
    std::vector<int> seen_;
};
