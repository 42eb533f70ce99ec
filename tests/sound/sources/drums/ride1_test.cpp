// The ride: its parameter table (with the name that keeps four trailing
// blanks), the note that ends with its shorter envelope, the interval of the
// second oscillator and the glide down.
#include "sound/sources/drums/ride1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drum_test_support.h"

namespace {

using drum_test::kRate;
using Rig = drum_test::Rig<Ride1_c>;

TEST(Ride1Test, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"O-NMix    ", kKindNumber, 300, 1000, 820, 3, "%", -2.0f, nullptr},
                      {"Base freq.", kKindNumber, 625, 2500, 1250, 0, "Hz", 0.0f, nullptr},
                      {"Mod Offset", kKindNumber, 30, 35, 33, 0, "notes", 0.0f, nullptr},
                      {"A-Env decay", kKindNumber, 500, 3000, 2400, 0, "ms", 2.0f, nullptr},
                      {"LFO Freq", kKindNumber, 300, 1200, 600, 2, "", 0.0f, nullptr},
                      {"N-Env decay Offset", kKindNumber, 45, 180, 90, 2, "x", 0.0f, nullptr},
                      {"Cutoff", kKindNumber, 1400, 8000, 4000, 0, "Hz", 4.0f, nullptr},
                      {"LFO Depth", kKindNumber, 0, 100, 33, 2, "%", 0.0f, nullptr},
                      {"P-Env depth", kKindNumber, 0, 150, 25, 2, "", 0.0f, nullptr},
                      {"P-Env decay", kKindNumber, 0, 1, 0, 0, "", 0.0f, nullptr},
                      {"P-Env shape", kKindNumber, 0, 1, 0, 0, "", 0.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47444331);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(Ride1Test, NoteEndsWithTheShorterEnvelope) {
    struct Case {
        int offset;  // "N-Env decay Offset" × 100
        int frames;
    };
    // 2400 ms of amplitude at 44100 Hz is 105840 frames.
    const Case cases[] = {{45, 47628}, {90, 95256}, {180, 105840}};
    // The noise envelope lasts the offset times the amplitude decay: 0.45 × 105840 = 47628 and 0.9
    // × 105840 = 95256, while 1.8 would outlast the amplitude, so the 2400 ms envelope ends the
    // note.
    for (const Case& c : cases) {
        Rig rig;
        rig.setValue(Ride1_c::kNEnvDecayOffset, c.offset);
        rig.start();
        int frames = 0;
        while (!rig.finished && frames < 200000) rig.block(4096), frames += 4096;
        // The coarse pass in 4096-frame blocks stops in the block where the note finishes, and
        // stepping back one block makes frames that block's start.
        frames -= 4096;
        // A fresh rig advances to that block's start and counts the rest frame by frame; the
        // tolerance is 0.5 % of the expected length.
        Rig exact;
        exact.setValue(Ride1_c::kNEnvDecayOffset, c.offset);
        exact.start();
        exact.advance(frames);
        const int total = frames + exact.framesToFinish(8192);
        EXPECT_NEAR(total, c.frames, c.frames / 200) << c.offset;
    }
}

TEST(Ride1Test, SecondOscillatorSitsItsOffsetAbove) {
    Rig rig;
    rig.start();
    rig.block(1);
    // A Mod Offset of 33 notes puts oscillator B 2 to the 33/12 above A, which runs at the 1250 Hz
    // base.
    EXPECT_NEAR(rig.generator.getIncrementB() / rig.generator.getIncrementA(),
                std::exp2(33.0 / 12.0), 1e-4);
    EXPECT_NEAR(rig.generator.getIncrementA(), 1250.0f / kRate, 1e-7f);
    // The glide ratio is a quarter of a semitone, about 1.01455.
    EXPECT_NEAR(rig.generator.getRatio(), std::pow(1.0594631, 0.25), 1e-6);
    // The glide ends 2 - ratio below the start.
    rig.setValue(Ride1_c::kNEnvDecayOffset, 180);
    rig.start();
    // With offset 180 the noise runs longest, and after 25 blocks of 4096 frames, 102400 in all, A
    // has glided to about 0.98545 of its start.
    for (int i = 0; i < 25; ++i) rig.block(4096);
    EXPECT_NEAR(rig.generator.getIncrementA() / (1250.0f / kRate), 2.0f - rig.generator.getRatio(),
                0.001f);
}

TEST(Ride1Test, PitchModulationScalesOscillatorsAndNoiseFilter) {
    Rig rig;
    rig.pitchMod = 0.25f;
    rig.start();
    rig.block(1);
    // A pitchMod of 0.25 is one octave, so A and the noise coefficient, 2 × 4000 / kRate at rest,
    // both double.
    EXPECT_NEAR(rig.generator.getIncrementA(), 2.0f * 1250.0f / kRate, 1e-6f);
    EXPECT_NEAR(rig.generator.getNoiseCoefficient(), 2.0f * 4000.0f * 2.0f / kRate, 1e-6f);
}

// The glide's increments never pass half the rate, however far pitch
// modulation pushes the base.
TEST(Ride1Test, OscillatorsNeverRunAboveHalfTheRate) {
    Rig rig(8000.0f);
    rig.setValue(Ride1_c::kBaseFreq, 2500);
    rig.setValue(Ride1_c::kModOffset, 35);
    rig.pitchMod = 1.0f;
    rig.start();
    rig.block(1);
    // Four octaves up, A would need 2500 × 16 / 8000 = 5, and B more still; both are held at
    // exactly 1, and the note stays finite.
    EXPECT_FLOAT_EQ(rig.generator.getIncrementA(), 1.0f);
    EXPECT_FLOAT_EQ(rig.generator.getIncrementB(), 1.0f);
    EXPECT_TRUE(drum_test::allFinite(rig.untilFinished(20000)));
}

}  // namespace
