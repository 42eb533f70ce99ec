// The plop: its parameter table, the keys it asks the tuning for, the drive
// the velocity adds, damping by 80 dB in 5 ms, and the note's end.
#include "sound/sources/drums/plop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drum_test_support.h"

namespace {

using drum_test::kRate;
using Rig = drum_test::Rig<Plop_c>;

TEST(PlopTest, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                      {"S0 On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                      {"Tim Rng", kKindNumber, 12, 36, 24, 0, "st", 0.0f, nullptr},
                      {"Tim Dec", kKindNumber, 1, 50, 5, 3, "sec", 0.0f, nullptr},
                      {"EnvDepth", kKindNumber, 50, 100, 75, 2, "", 4.0f, nullptr},
                      {"Drive", kKindDecibel, -121, -30, -90, 0, "dB", 0.0f, nullptr},
                      {"Bas Rng", kKindNumber, -6, 30, 12, 0, "st", 0.0f, nullptr},
                      {"Bas Dec", kKindNumber, 50, 300, 120, 3, "sec", 4.0f, nullptr},
                      {"Balance", kKindNumber, 50, 100, 75, 2, "", 0.0f, nullptr},
                      {"Vel->Drive", kKindNumber, 0, 40, 20, 2, "%", 0.0f, nullptr},
                      {"Spread", kKindNumber, 22, 32, 25, 0, "cent", 4.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47503031);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(PlopTest, AsksTheTuningForItsTwoKeys) {
    Rig rig;
    // A table whose frequency names its key: key k sounds at 1000 + k Hz.
    for (int k = 0; k < TuningTable_i::kKeyCount; ++k) rig.tuning.hz[k] = 1000.0f + k;
    // The expected 1090 and 1126 Hz name keys 90 and 126: 90 lies Bas Rng's 30 semitones above 60,
    // and 126 lies Tim Rng's 36 further up.
    rig.setValue(Plop_c::kBasRng, 30);
    rig.setValue(Plop_c::kTimRng, 36);
    rig.start();
    // The default Spread of 25 cents, times 0.0011, detunes the modulator up and the carrier down
    // by 2.75 %.
    EXPECT_NEAR(rig.generator.getModulatorIncrement(), 1126.0 * (1.0 + 25 * 0.0011) / kRate, 1e-7);
    EXPECT_NEAR(rig.generator.getCarrierIncrement(), 1090.0 * (1.0 - 25 * 0.0011) / kRate, 1e-7);
}

TEST(PlopTest, IncrementsAboveOneCycleGoDownByOctaves) {
    // At a 1000 Hz rate, four octaves of pitch modulation push both increments past one cycle per
    // sample, and octave steps bring each back to at most 1, leaving the modulator in (0.5, 1].
    Rig rig(1000.0f);
    rig.setValue(Plop_c::kBasRng, 30);
    rig.setValue(Plop_c::kTimRng, 36);
    rig.pitchMod = 1.0f;
    rig.start();
    EXPECT_LE(rig.generator.getModulatorIncrement(), 1.0);
    EXPECT_GT(rig.generator.getModulatorIncrement(), 0.5);
    EXPECT_LE(rig.generator.getCarrierIncrement(), 1.0);
}

TEST(PlopTest, VelocityAddsDrive) {
    Rig rig;
    const float drive = std::pow(1.0233738f, -90.0f);  // -18 dB
    for (int velocity : {1, 64, 127}) {
        rig.start(60, velocity);
        const float v = rig.generator.getVelocityGain();
        // Drive keeps 0.8 of its level, and the velocity gain scales the other 0.2, the default
        // Vel->Drive of 20 % read with two decimals.
        EXPECT_NEAR(rig.generator.getDriveAmount(), (0.8f + 0.2f * v) * drive, 1e-5f) << velocity;
    }
    // The index depth is whatever the drive leaves of 2, scaled by 0.75.
    EXPECT_NEAR(rig.generator.getIndexDepth(), (2.0f - drive) * 0.75f, 1e-5f);
}

TEST(PlopTest, NoteEndsWhenTheAmplitudeFallsTo80dBDown) {
    Rig rig;
    rig.start();
    // 1 % per 120 ms: 0.0001 after 240 ms.
    EXPECT_NEAR(rig.framesToFinish(20000), 10584, 3);
}

TEST(PlopTest, DampingFallsBy80dBWithin5Ms) {
    Rig rig;
    rig.start();
    rig.block(100);
    rig.generator.damp();
    // Damping switches to a per-frame factor of 0.9591, and 0.9591 to the power 221 is about
    // 0.0001, so 221 frames, 5 ms at 44100 Hz, reach 80 dB down.
    EXPECT_NEAR(rig.generator.getAmplitudeFactor(), 0.9591f, 0.0001f);
    EXPECT_NEAR(rig.framesToFinish(1000), 221, 3);
}

TEST(PlopTest, KeepStateGoesOnFromThePhases) {
    Rig rig;
    rig.start();
    rig.block(37);
    const double phase = rig.generator.getCarrierPhase();
    // Starting again with keepState true leaves the carrier phase where 37 frames left it; with
    // false it is reset to zero.
    rig.start(60, 100, true);
    EXPECT_EQ(rig.generator.getCarrierPhase(), phase);
    rig.start(60, 100, false);
    EXPECT_EQ(rig.generator.getCarrierPhase(), 0.0);
}

}  // namespace
