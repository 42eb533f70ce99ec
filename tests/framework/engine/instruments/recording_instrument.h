// An instrument for tests that records where in the block each MIDI message
// was handled and how long each rendered sub-block was.
#pragma once

#include <vector>

#include "framework/engine/instruments/instrument.h"

namespace engine_test {

class RecordingInstrument : public Instrument_c {
public:
    struct Dispatch {
        int position;
        uint8_t status;
        uint8_t data1;
        bool operator==(const Dispatch&) const = default;
    };

    RecordingInstrument() : Instrument_c(2) {}

    void handleMidiMessage(const uint8_t* bytes, bool window) override {
        dispatched.push_back({getBlockPosition(), bytes[0], bytes[1]});
        Instrument_c::handleMidiMessage(bytes, window);
    }
    void renderVoices(int frames) override {
        subBlocks.push_back(frames);
        Instrument_c::renderVoices(frames);
    }
    void controlTick() override { ++ticks; }

    std::vector<Dispatch> dispatched;
    std::vector<int> subBlocks;
    int ticks = 0;
};

}  // namespace engine_test
