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

// The key of a frequency by a fixed bisection of the table: from key 63 six
// steps of 32, 16, 8, 4, 2 and 1 keys, each up when hz is not below the key's
// frequency and down otherwise, so the search ends on an even key; 126 becomes
// 127 when hz lies above key 126. 60 for a null table.
int keyBelowFrequency(const float* frequencies, float hz);
