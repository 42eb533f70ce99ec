// WaveROM3M_c: the instrument's wavetable bank, four waves (sine, triangle,
// saw, square) in 25 groups from MIDI note 41 to note 113, 409,600 bytes of
// tables shared by every instance. It is a part of its own ("TMM1") whose
// parameter set holds only "Version".
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/wavetables/wave_rom3.h"

class WaveROM3M_c : public WaveROM3_c {
public:
    static constexpr int32_t kPartId = partIdOf("TMM1");
    enum Wave : int { kSine, kTriangle, kSaw, kSquare, kWaveCount };
    static constexpr int kFirstNote = 41;
    static constexpr int kLastNote = 113;

    explicit WaveROM3M_c(int slots);
    ~WaveROM3M_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // The four waves from their harmonic series, each table normalised.
    // Nothing at 10000 Hz or below.
    void buildTables() override;
};
