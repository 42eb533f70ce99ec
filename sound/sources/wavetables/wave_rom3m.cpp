// WaveROM3M_c: the harmonic series of the four waves and the bank's parameter.
#include "sound/sources/wavetables/wave_rom3m.h"

#include "framework/base/params/parameter_row.h"

namespace {

constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 300),
};

}  // namespace

WaveROM3M_c::WaveROM3M_c(int slotCount)
    : WaveROM3_c(slotCount, kWaveCount, kFirstNote, kLastNote) {}

void WaveROM3M_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, 1), kRows, 1);
}

void WaveROM3M_c::buildTables() {
    if (!(sampleRate > kMinBuildRate) || !beginBuild()) return;
    addHarmonic(kSine, 1, 1.0f, true);
    // Triangle: odd harmonics at 1/n², alternating in sign.
    for (int m = 3; m <= kTopHarmonic; m += 4) {
        addHarmonic(kTriangle, m - 2, static_cast<float>((m - 2) * (m - 2)), true);
        addHarmonic(kTriangle, m, -static_cast<float>(m * m), true);
    }
    for (int n = 1; n <= kTopHarmonic; ++n) addHarmonic(kSaw, n, static_cast<float>(n), true);
    for (int n = 1; n < kTopHarmonic; n += 2) addHarmonic(kSquare, n, static_cast<float>(n), true);
    finishBuild();
}
