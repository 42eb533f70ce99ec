// The engine's tuning as parts see it: 129 frequencies, one per MIDI key 0..128.
// The table itself is an engine part; parts hold it through this interface and
// turn fractional keys into frequencies with the shared interpolation below.
#pragma once

class TuningTable_i {
public:
    static constexpr int kKeyCount = 129;

    virtual ~TuningTable_i() = default;
    // The 129 frequencies in Hz, or null while the table has none yet.
    virtual const float* getFrequencies() const = 0;
};

// Linear interpolation on a table of 129 frequencies: i = key truncated and
// limited to 0..126, T[i] + (T[i + 1] - T[i]) * (key - i). Keys above 127 and
// below 0 extrapolate along the outer segments; 0 for a null table.
float interpolateKeyFrequency(const float* frequencies, float key);
