// NRPN_c: turns the controller sequences of MIDI non-registered parameter
// numbers (99 and 98 select a number, 6 and 38 carry its data) into single
// parameter messages, keeping the selection state of all 16 channels. The
// engine's controller path offers it every control change first; a data entry
// that completes a number goes no further as a controller.
//
// Threads: the host's audio thread only (MIDI intake).
#pragma once

#include <cstdint>

class NRPN_c {
public:
    static constexpr int kChannels = 16;
    // A selection must be followed by its data entry within this time.
    static constexpr uint32_t kSelectionLifetimeMs = 1000;
    static constexpr int kMaxNumber = 16383;

    NRPN_c();
    virtual ~NRPN_c() = default;

    // On entry number is the controller and value its data byte. True when the
    // message completed an NRPN: number then holds the 14-bit parameter number
    // and value the data. False otherwise, number and value unchanged.
    bool handleController(int channel, int* number, int* value);
    // The same at a given reading of the millisecond clock.
    bool handleController(int channel, int* number, int* value, uint32_t nowMs);

private:
    struct ChannelState {
        int parameterMsb = -1;
        int parameterLsb = -1;
        // The clock reading of the last 99 or 98, while a selection waits for
        // its data entry; times are compared by their unsigned difference.
        bool selectionPending = false;
        uint32_t selectTime = 0;
        int dataMsb = 0;
    };

    static int limited(int64_t x, int top);
    bool completes(ChannelState& state, int* number, int* value, int data);

    ChannelState channels_[kChannels];
};
