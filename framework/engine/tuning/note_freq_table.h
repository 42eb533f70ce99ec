// NoteFreqTable_c: the engine's tuning, 129 frequencies (one per MIDI key
// 0..128) that parts use to turn keys into frequencies and back. It is a part
// with one program slot whose parameter 2 holds the table, so the tuning is
// saved and restored with the bank. It starts equal-tempered and can take the
// note lines of a TUN file.
#pragma once

#include "framework/base/parts/part.h"
#include "framework/base/parts/tuning_table.h"

class NoteFreqTable_c : public Part_c, public TuningTable_i {
public:
    static constexpr int kPartId = 0x54554E30;  // "TUN0"
    static constexpr int kParameterCount = 5;
    static constexpr int kVersion = 0;
    static constexpr int kOnOff = 1;
    static constexpr int kFrequencies = 2;
    static constexpr int kFilePath = 3;
    static constexpr int kLoadCommand = 4;
    static constexpr const char* kEqualName = "12 Tone Equal";

    NoteFreqTable_c() = default;
    ~NoteFreqTable_c() override = default;

    int getPartId() const override { return kPartId; }
    // Defines the five parameters when the set is new, then builds the table.
    void defineSingleSlotParameters(ParaSet_c** shared) override;
    // A new "TUN-File Path" (or all parameters) loads that file; a "Load
    // Command " text is moved to the path, which loads it.
    void parameterChanged(int slot, int param) override;

    // Back to the parameters' defaults, whose table is equal temperament (a
    // plain reset would leave the float array at zeros, every key at 0 Hz).
    void resetToDefaults() override;
    void resetProgramSlots(int first, int end) override;

    // Equal temperament: key 69 = 440 Hz; the path parameter names the table.
    virtual void buildTable();

    const float* getFrequencies() const override { return frequencies; }
    // Hz of a fractional key by linear interpolation; 0 without a table.
    float keyToFrequency(float key) const;
    // The key whose frequency is nearest below y by a fixed bisection from 63,
    // which ends on an even key except for 127; 60 without a table.
    int frequencyToKey(float hz) const;
    // Applies the note lines of a TUN file; false without a table, for an
    // empty path, a file that cannot be read (missing, not a regular file, too
    // large) or any rejected note line.
    bool loadTunFile(const char* path);

private:
    float* frequencies = nullptr;  // the value storage of parameter 2
};
