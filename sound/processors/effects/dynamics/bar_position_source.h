// BarPositionSource_i: where the gate reads the host's song position. The
// instrument or send unit that owns a gate answers it from its host time
// information of the current block; the processors cannot reach the engine's
// instruments themselves, so the owner hands this small interface down.
#pragma once

class BarPositionSource_i {
public:
    virtual ~BarPositionSource_i() = default;
    // The bar length and the position within the current bar, in samples;
    // true while the host transport plays. Called on the audio thread.
    virtual bool getBarPosition(int* barSamples, int* position) = 0;
};
