// The voice panner: its parameter table, both pan laws and their limits, the
// amplitude ramp across blocks, the four output kernels against a per-frame
// reference, silent input and long blocks.
#include "sound/processors/voice/pan_vol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;

// Fixture: one panner reads a two-channel "PanBuf" bus and adds into a two-channel "InsBuf" bus,
// each holding up to 1024 frames, and takes its amplitude targets from `gains`.
class PanVolTest : public testing::Test {
protected:
    // The gain source has to be set for the panner to report ready (see
    // NotReadyWithoutAGainSource). `prepare` fills `shared`, and the note begun last gives every
    // test a ramp at its note start.
    PanVolTest() {
        panner.setInputBus(&in.bus);
        panner.setOutputBuses(&out.bus, nullptr);
        panner.setGainSource(gains.data());
        processor_test::prepare(panner, shared);
        panner.beginNote(0, Note_c(60, 100), false);
    }
    // Writes the pan mode into row 0 of the shared set, then begins the note again as the
    // constructor does. Tests call this before `setPan` so the gains they read come from the
    // chosen law.
    void setMode(int mode) {
        shared->setValue(0, PanVol_c::kPanMode, mode);
        panner.beginNote(0, Note_c(60, 100), false);
    }
    // Both buses are started with the same frame count before input is put and the panner renders.
    void startBlock(int frames) {
        in.start(frames);
        out.start(frames);
    }
    // What the panner added to output channel `c` over the first `frames` frames.
    std::vector<float> added(int c, int frames) const { return out.added(c, frames); }

    ParaSet_c* shared = nullptr;
    PanVol_c panner;
    TestBus in{"PanBuf", 2, 1024};
    TestBus out{"InsBuf", 2, 1024};
    // All 34 targets default to 1.0, so the ramp heads for full amplitude unless a test overwrites
    // entries.
    std::vector<float> gains = std::vector<float>(34, 1.0f);
};

TEST_F(PanVolTest, ParameterTableAsStored) {
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"S0 On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                     {"Pan", kKindNumber, -100, 100, 0, 2, "", 0.0f, nullptr},
                     {"PanMode", kKindList, 0, 1, 1, 5, "", 0.0f, "EqVolEqPow"},
                 });
    EXPECT_EQ(panner.getPartId(), 0x56503033);
}

TEST_F(PanVolTest, ProgramBlockRoundTripClampsOutOfRangeValues) {
    processor_test::expectProgramBlockRoundTrip(panner);
}

// One row of the pan-law table: the mode, the pan position, and the left and right gains expected
// for them.
struct PanCase {
    int mode;
    float x;
    float left;
    float right;
};

class PanLawTest : public PanVolTest, public testing::WithParamInterface<PanCase> {};

// The 1e-5 tolerance lets a cut side, listed as 1e-5, count as silent.
TEST_P(PanLawTest, PanLawGivesSideGains) {
    setMode(GetParam().mode);
    panner.setPan(GetParam().x);
    EXPECT_NEAR(panner.getLeftGain(), GetParam().left, 1e-5f);
    EXPECT_NEAR(panner.getRightGain(), GetParam().right, 1e-5f);
}

// Worked numbers: EqVol keeps the sum of the gains at 2 (1 + 1 at the centre, 1.99999 + 0.00001 at
// a side). EqPow keeps the sum of squares at 1.96 (2 × 0.98995² and 1.4²).
INSTANTIATE_TEST_SUITE_P(Laws, PanLawTest,
                         testing::Values(PanCase{PanVol_c::kEqPow, 0.0f, 0.98995f, 0.98995f},
                                         PanCase{PanVol_c::kEqPow, 1.0f, 1e-5f, 1.4f},
                                         PanCase{PanVol_c::kEqPow, -1.0f, 1.4f, 1e-5f},
                                         PanCase{PanVol_c::kEqVol, 0.0f, 1.0f, 1.0f},
                                         PanCase{PanVol_c::kEqVol, -1.0f, 1.99999f, 1e-5f},
                                         PanCase{PanVol_c::kEqVol, 1.0f, 1e-5f, 1.99999f},
                                         // Outside -1..1 the nearest bound holds.
                                         PanCase{PanVol_c::kEqPow, 3.0f, 1e-5f, 1.4f},
                                         PanCase{PanVol_c::kEqVol, -7.0f, 1.99999f, 1e-5f}));

// A panner that was never prepared has no parameter row, so `setPan` leaves both gains at 1.0.
TEST_F(PanVolTest, SetPanNeedsAParameterRow) {
    PanVol_c bare;
    bare.setPan(1.0f);
    EXPECT_FLOAT_EQ(bare.getLeftGain(), 1.0f);
    EXPECT_FLOAT_EQ(bare.getRightGain(), 1.0f);
}

// `prepare` alone does not make a panner ready; the fixture's panner, which also has its buses and
// gain source, is ready.
TEST_F(PanVolTest, NotReadyWithoutAGainSource) {
    PanVol_c bare;
    ParaSet_c* set = nullptr;
    processor_test::prepare(bare, set);
    EXPECT_FALSE(bare.isReady());
    EXPECT_TRUE(panner.isReady());
}

TEST_F(PanVolTest, ConstantGainIsReachedAfterEightSamples) {
    setMode(PanVol_c::kEqVol);
    panner.setPan(0.0f);
    startBlock(32);
    in.putMono(std::vector<float>(32, 1.0f));
    panner.renderToOutput(false, 32);
    for (int c = 0; c < 2; ++c) {
        const std::vector<float> y = added(c, 32);
        for (int i = 0; i < 32; ++i) EXPECT_NEAR(y[i], std::min((i + 1) / 8.0f, 1.0f), 1e-6f);
    }
    EXPECT_FLOAT_EQ(panner.getCurrentGain(), 1.0f);
}

// A block that ends mid-step: the next block finishes the step with the same
// increment and reads its first new value where the step completes.
TEST_F(PanVolTest, RampContinuesAcrossBlocksMidStep) {
    setMode(PanVol_c::kEqVol);
    panner.setPan(0.0f);
    // The first step aims at 0.8, so it rises 0.1 per frame and stands at 0.5 after 5 frames.
    gains[0] = 0.8f;
    // Never read: the next block's first new step reads index 0 again, not index 1.
    gains[1] = 0.4f;
    startBlock(5);
    in.putMono(std::vector<float>(5, 1.0f));
    panner.renderToOutput(false, 5);
    // 5 frames into the current 8-frame step.
    EXPECT_EQ(panner.getStepPhase(), 5);
    EXPECT_NEAR(panner.getCurrentGain(), 0.5f, 1e-6f);
    gains[0] = 0.2f;  // read where the step completes, from the array's start
    startBlock(11);
    in.putMono(std::vector<float>(11, 1.0f));
    // Frames 0–2 finish the old step, so y[2] = 0.5 + 3 × 0.1 = 0.8. Frame 3 reads 0.2 and steps
    // by (0.2 − 0.8) / 8 = −0.075, landing on 0.2 at y[10]. The phase becomes (5 + 11) % 8 = 0.
    panner.renderToOutput(false, 11);
    const std::vector<float> y = added(0, 11);
    EXPECT_NEAR(y[2], 0.8f, 1e-6f);   // the first step ends at 0.8
    EXPECT_NEAR(y[10], 0.2f, 1e-6f);  // the next heads for the array's first value
    EXPECT_EQ(panner.getStepPhase(), 0);
}

TEST_F(PanVolTest, StartGainSkipsTheFadeIn) {
    setMode(PanVol_c::kEqVol);
    panner.setPan(0.0f);
    // A start gain equal to the target leaves nothing to ramp, so the output is 0.5 from the first
    // frame.
    panner.setStartGain(1.0f);
    startBlock(8);
    in.putMono(std::vector<float>(8, 0.5f));
    panner.renderToOutput(false, 8);
    for (float v : added(0, 8)) EXPECT_NEAR(v, 0.5f, 1e-6f);
}

// The four combinations select the panner's four output kernels.
struct KernelCase {
    bool stereoIn;
    bool monoOut;
};

class PanVolKernelTest : public PanVolTest, public testing::WithParamInterface<KernelCase> {};

TEST_P(PanVolKernelTest, KernelAddsTheRampedPannedInput) {
    const auto [stereoIn, monoOut] = GetParam();
    // With a start gain of 1 and every target at 1, the stereo output is just the input times each
    // side's gain.
    panner.setPan(0.5f);
    panner.setStartGain(1.0f);
    const int frames = 16;
    const std::vector<float> xL = processor_test::noise(frames, 0.5f, 3);
    const std::vector<float> xR = processor_test::noise(frames, 0.5f, 4);
    startBlock(frames);
    if (stereoIn) {
        in.putStereo(xL, xR);
    } else {
        in.putMono(xL);
    }
    // Mono-output target; it is wired in only when `monoOut` is set.
    processor_test::ExternalMonoBus mono(frames);
    if (monoOut) {
        panner.setOutputBuses(&mono.bus, nullptr);
        mono.bus.startBlock(frames);
    }
    panner.renderToOutput(monoOut, frames);
    const float lg = panner.getLeftGain();
    const float rg = panner.getRightGain();
    const std::vector<float> y0 = monoOut ? mono.samples : added(0, frames);
    const std::vector<float> y1 = monoOut ? std::vector<float>() : added(1, frames);
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE(i);
        // Mono input feeds both sides, so the right side sees the left samples again.
        const float xr = stereoIn ? xR[i] : xL[i];
        if (monoOut) {
            // Stereo summed into one channel heads for half the amplitude.
            const float g = stereoIn ? 1.0f - 0.5f * std::min((i + 1) / 8.0f, 1.0f) : 1.0f;
            const float expected = stereoIn ? (xL[i] + xR[i]) * g : xL[i];
            // The mono bus's samples start from a fill pattern, so its value at `i` is subtracted
            // to leave what the panner added.
            EXPECT_NEAR(y0[i] - bus_test::fillAt(i), expected, 2e-6f);
        } else {
            EXPECT_NEAR(y0[i], xL[i] * lg, 1e-6f);
            EXPECT_NEAR(y1[i], xr * rg, 1e-6f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, PanVolKernelTest,
                         testing::Values(KernelCase{false, false}, KernelCase{true, false},
                                         KernelCase{false, true}, KernelCase{true, true}));

// The ramp frame by frame, as the panner is meant to sound: at every multiple
// of 8 samples the next amplitude value (scaled) is read from the array's
// start of the block, and each frame moves an eighth of the way to it, in
// double precision. The panner's block kernels count each frame's gain from
// its step's start instead of summing; they may differ only by float rounding.
struct RampReference {
    // Every block reads its targets from this pointer onward, starting again at the array's first
    // value.
    const float* source = nullptr;
    double gain = 0.0;
    // Increment of the current step, chosen so the gain lands on the target after 8 frames.
    double step = 0.0;
    // Position inside the current step, 0–7; a new target is read at 0.
    int phase = 0;

    std::vector<double> block(int frames, double scale) {
        std::vector<double> out(static_cast<size_t>(frames));
        const float* next = source;
        for (int i = 0; i < frames; ++i) {
            // `scale` is 0.5 for stereo into mono and 1.0 otherwise. The target is scaled before
            // the step is taken from the current gain.
            if (phase == 0) step = (*next++ * scale - gain) / 8.0;
            gain += step;
            out[static_cast<size_t>(i)] = gain;
            phase = (phase + 1) % 8;
        }
        return out;
    }
};

TEST_P(PanVolKernelTest, BlocksOfAnyLengthFollowAPerFrameReference) {
    const auto [stereoIn, monoOut] = GetParam();
    // Targets spread over 0.1–1.0, e.g. index 0 → 0.1, index 1 → 0.73 ((7 % 11) × 0.09 + 0.1),
    // index 2 → 0.37.
    for (size_t i = 0; i < gains.size(); ++i)
        gains[i] = 0.1f + 0.09f * static_cast<float>((i * 7) % 11);
    panner.setPan(0.3f);
    processor_test::ExternalMonoBus mono(256);
    if (monoOut) panner.setOutputBuses(&mono.bus, nullptr);
    RampReference reference{gains.data()};
    const double scale = monoOut && stereoIn ? 0.5 : 1.0;
    // The pan never changes, so the side gains are read once for all blocks.
    const double lg = panner.getLeftGain();
    const double rg = panner.getRightGain();
    uint32_t seed = 10;
    // The lengths include ones that are not multiples of 8, so blocks end mid-step. The largest,
    // 256, is the size given to the mono bus; together the blocks run 657 frames.
    for (int frames : {5, 1, 8, 13, 256, 100, 3, 64, 7, 200}) {
        SCOPED_TRACE(frames);
        const std::vector<float> xL = processor_test::noise(frames, 0.5f, ++seed);
        const std::vector<float> xR = processor_test::noise(frames, 0.5f, ++seed);
        startBlock(frames);
        if (stereoIn) {
            in.putStereo(xL, xR);
        } else {
            in.putMono(xL);
        }
        mono.bus.startBlock(frames);
        // The mono bus is compared against a copy taken just before rendering, so only what the
        // panner added is checked.
        const std::vector<float> monoBefore = mono.samples;
        panner.renderToOutput(monoOut, frames);
        const std::vector<double> g = reference.block(frames, scale);
        const std::vector<float> y0 = added(0, frames);
        const std::vector<float> y1 = added(1, frames);
        for (int i = 0; i < frames; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (monoOut) {
                const double x = stereoIn ? double{xL[k]} + xR[k] : xL[k];
                // Mono output applies the ramp without pan gains; stereo input is summed into it.
                ASSERT_NEAR(mono.samples[k] - monoBefore[k], x * g[k], 2e-6) << i;
            } else {
                const double xr = stereoIn ? xR[k] : xL[k];
                ASSERT_NEAR(y0[k], xL[k] * g[k] * lg, 2e-6) << i;
                ASSERT_NEAR(y1[k], xr * g[k] * rg, 2e-6) << i;
            }
        }
        // The phase and gain carried out of each block must match the reference, so drift between
        // blocks fails here.
        EXPECT_EQ(panner.getStepPhase(), reference.phase);
        EXPECT_NEAR(panner.getCurrentGain(), reference.gain, 1e-6);
    }
}

TEST_F(PanVolTest, SilentInputRendersNothingAndKeepsTheRamp) {
    startBlock(5);
    in.putMono(std::vector<float>(5, 1.0f));
    // A 5-frame block leaves the ramp mid-step at phase 5.
    panner.renderToOutput(false, 5);
    const float gain = panner.getCurrentGain();
    startBlock(64);
    // Nothing is put into the input bus for this block.
    panner.renderToOutput(false, 64);
    EXPECT_EQ(out.bus.getWriteState(), InBuffer2_c::kNothingWritten);
    // A silent block writes nothing and does not advance the ramp, so the phase and gain are
    // unchanged.
    EXPECT_EQ(panner.getStepPhase(), 5);
    EXPECT_FLOAT_EQ(panner.getCurrentGain(), gain);
}

TEST_F(PanVolTest, BlockLongerThanTheGainArrayIsProcessedInSlices) {
    // Targets run from 0.5 to 0.83.
    for (int i = 0; i < 34; ++i) gains[i] = 0.5f + 0.01f * i;
    setMode(PanVol_c::kEqVol);
    panner.setPan(0.0f);
    const std::vector<float> x = processor_test::noise(600, 0.5f);
    startBlock(600);
    in.putMono(x);
    panner.renderToOutput(false, 600);
    const std::vector<float> whole = added(0, 600);
    // Begins the note again so the sliced run starts from the same ramp state as the whole one.
    panner.beginNote(0, Note_c(60, 100), false);
    std::vector<float> sliced;
    // Slices of 256, 256 and 88 frames. A 256-frame slice takes 32 steps, within the 34 targets.
    // The 600-frame call must restart its reads at the same points to match, to within
    // `ASSERT_FLOAT_EQ`'s ulps.
    for (int start = 0; start < 600; start += 256) {
        const int n = std::min(256, 600 - start);
        startBlock(n);
        in.putMono(std::vector<float>(x.begin() + start, x.begin() + start + n));
        panner.renderToOutput(false, n);
        const std::vector<float> part = added(0, n);
        sliced.insert(sliced.end(), part.begin(), part.end());
    }
    for (int i = 0; i < 600; ++i) ASSERT_FLOAT_EQ(whole[i], sliced[i]) << i;
}

TEST_F(PanVolTest, RenderRaisesNoBusyFlagAfterwards) {
    startBlock(8);
    in.putMono(std::vector<float>(8, 1.0f));
    // After a full 8-frame block with input, the panner reports not busy.
    panner.renderToOutput(false, 8);
    EXPECT_FALSE(panner.isBusy());
}

}  // namespace

// Reading a sample bus through the started pan bus renders, bit for bit, what
// mixing it into the pan bus and rendering from there does, for mono and
// stereo samples over blocks whose gain ramps; the pan bus is left unwritten.
TEST(PanVolThroughTest, ReadingThroughThePanBusEqualsMixingIntoIt) {
    // Every object is built fresh for the mono and the stereo case.
    for (const bool stereo : {false, true}) {
        SCOPED_TRACE(stereo);
        // Each panner gets its own parameter set from `prepare`.
        ParaSet_c* shared = nullptr;
        std::vector<float> gains(34);
        for (size_t i = 0; i < gains.size(); ++i)
            gains[i] = 0.2f + 0.07f * static_cast<float>(i % 9);
        TestBus source{"FilBuf", 2, 256};
        TestBus panMixed{"PanBuf", 2, 256};
        TestBus panThrough{"PanBuf", 2, 256};
        TestBus outMixed{"InsBuf", 2, 256};
        TestBus outThrough{"InsBuf", 2, 256};
        PanVol_c mixed;
        PanVol_c through;
        ParaSet_c* otherShared = nullptr;
        for (auto [panner, pan, out, set] :
             {std::tuple{&mixed, &panMixed, &outMixed, &shared},
              std::tuple{&through, &panThrough, &outThrough, &otherShared}}) {
            panner->setInputBus(&pan->bus);
            panner->setOutputBuses(&out->bus, nullptr);
            panner->setGainSource(gains.data());
            processor_test::prepare(*panner, *set);
            panner->beginNote(0, Note_c(60, 100), false);
            panner->setPan(0.3f);
        }
        uint32_t seed = 40;
        // The 5- and 13-frame blocks end mid-step, so the ramp's state must carry over identically
        // on both paths.
        for (int frames : {256, 5, 100, 256, 13}) {
            SCOPED_TRACE(frames);
            source.start(frames);
            const std::vector<float> left = processor_test::noise(frames, 0.5f, ++seed);
            if (stereo) {
                source.putStereo(left, processor_test::noise(frames, 0.5f, ++seed));
            } else {
                source.putMono(left);
            }
            // `panThrough` is started too, so its write state can be checked after the block.
            for (TestBus* bus : {&panMixed, &panThrough, &outMixed, &outThrough})
                bus->start(frames);
            // The mixed path copies the source into its own pan bus and renders from it; the
            // through path reads the source directly.
            panMixed.bus.mixFrom(&source.bus, frames, false, nullptr);
            mixed.renderToOutput(false, frames);
            through.renderToOutputThrough(source.bus, frames);
            EXPECT_EQ(panThrough.bus.getWriteState(), InBuffer2_c::kNothingWritten);
            for (int c = 0; c < 2; ++c) {
                const std::vector<float> a = outMixed.channel(c, frames);
                const std::vector<float> b = outThrough.channel(c, frames);
                // `ASSERT_EQ` demands bit-identical samples, not a tolerance.
                for (int i = 0; i < frames; ++i) ASSERT_EQ(a[i], b[i]) << c << " " << i;
            }
        }
    }
}

// A zone's frames handed to the panner in place of the sample bus render, bit
// for bit, what adding them scaled onto the started sample bus and reading
// that through the pan bus does, for mono and stereo zones over blocks whose
// gain ramps and holds; the pan bus is left unwritten. An already written pan
// bus declines the zone and renders nothing.
TEST(PanVolThroughTest, ZoneReadThroughEqualsTheSampleBusReadThrough) {
    for (const bool stereo : {false, true}) {
        SCOPED_TRACE(stereo);
        std::vector<float> gains(34);
        for (size_t i = 0; i < gains.size(); ++i)
            gains[i] = i < 17 ? 0.2f + 0.07f * static_cast<float>(i % 9) : 0.5f;
        TestBus source{"FilBuf", 2, 256};
        TestBus panBus{"PanBuf", 2, 256};
        TestBus panZone{"PanBuf", 2, 256};
        TestBus outBus{"InsBuf", 2, 256};
        TestBus outZone{"InsBuf", 2, 256};
        PanVol_c viaBus;
        PanVol_c viaZone;
        ParaSet_c* busShared = nullptr;
        ParaSet_c* zoneShared = nullptr;
        for (auto [panner, pan, out, set] :
             {std::tuple{&viaBus, &panBus, &outBus, &busShared},
              std::tuple{&viaZone, &panZone, &outZone, &zoneShared}}) {
            panner->setInputBus(&pan->bus);
            panner->setOutputBuses(&out->bus, nullptr);
            panner->setGainSource(gains.data());
            processor_test::prepare(*panner, *set);
            panner->beginNote(0, Note_c(60, 100), false);
            panner->setPan(-0.4f);
        }
        // Scales the zone's frames both when they are written onto the source bus and when they
        // are passed to the panner directly.
        const float zoneGain = 0.83f;
        uint32_t seed = 70;
        for (int frames : {256, 7, 100, 256, 256, 13}) {
            SCOPED_TRACE(frames);
            const std::vector<float> left = processor_test::noise(frames, 0.6f, ++seed);
            const std::vector<float> right = processor_test::noise(frames, 0.6f, ++seed);
            source.start(frames);
            float* l = nullptr;
            float* r = nullptr;
            if (stereo) {
                ASSERT_TRUE(source.bus.getStereoWritePointers(&l, &r, frames));
            } else {
                ASSERT_TRUE(source.bus.getMonoWritePointer(&l, false, frames));
            }
            // Zone frames are added scaled onto the source bus; a mono zone uses only the left
            // frames.
            for (int i = 0; i < frames; ++i) {
                l[i] += left[i] * zoneGain;
                if (stereo) r[i] += right[i] * zoneGain;
            }
            if (stereo) {
                source.bus.mixCentresIn();
            } else {
                source.bus.mixCentreIn();
            }
            for (TestBus* bus : {&panBus, &panZone, &outBus, &outZone}) bus->start(frames);
            // The reference reads the finished source bus; the zone path gets the raw frames, the
            // gain and the source's fill block instead, and must accept them.
            viaBus.renderToOutputThrough(source.bus, frames);
            ASSERT_TRUE(viaZone.renderZoneThrough(left.data(), stereo ? right.data() : nullptr,
                                                  zoneGain, source.bus.fillBlock(), frames));
            EXPECT_EQ(panZone.bus.getWriteState(), InBuffer2_c::kNothingWritten);
            for (int c = 0; c < 2; ++c) {
                const std::vector<float> a = outBus.channel(c, frames);
                const std::vector<float> b = outZone.channel(c, frames);
                for (int i = 0; i < frames; ++i) ASSERT_EQ(a[i], b[i]) << c << " " << i;
            }
        }
        // Writing into the zone panner's pan bus makes it already written before the call below.
        panZone.start(8);
        panZone.putMono(std::vector<float>(8, 0.5f));
        outZone.start(8);
        const std::vector<float> before = outZone.channel(0, 8);
        // A written pan bus makes `renderZoneThrough` decline: it returns false and channel 0 of
        // the output is left as it was.
        EXPECT_FALSE(viaZone.renderZoneThrough(std::vector<float>(8, 0.5f).data(), nullptr, 1.0f,
                                               source.bus.fillBlock(), 8));
        EXPECT_EQ(outZone.channel(0, 8), before);
    }
}
