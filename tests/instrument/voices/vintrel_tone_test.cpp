// The sound voice inside an opened instrument: control steps and the carried
// control phase, steps with and without step-rate modulation writing the
// same values, the 21 humanising draws per note, which tone modules run,
// a synthesised kick's held ramps and unramped start, and the filter's
// ring-out deciding a sampler's end.
#include "instrument/voices/vintrel_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/in_buffer2.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/pool/pool_test_support.h"
#include "support/realtime_check.h"

namespace {

using graph_test::OpenedInstrument;

class VintrelToneTest : public OpenedInstrument {
protected:
    VintrelTone_c& voice() { return *instrument->soundVoice(63); }
    // Starts voice 63 on sound s directly, as the engine's voice start does.
    void start(int s, int key = 35) {
        AudioThreadScope audioThread;
        voice().startVoice(s, NoteC_c(key, 100, 0), false, false);
    }
    // One block of the voice alone, its buses started as the instrument does.
    bool render(int frames) {
        AudioThreadScope audioThread;
        instrument->startInstrumentBuses(frames);
        instrument->startVoiceBuses(frames);
        return voice().render(frames);
    }
};

TEST_F(VintrelToneTest, HundredFrameBlocksCarryTheControlPhase) {
    open();
    start(0);
    const int phases[] = {4, 8, 4, 8};
    for (int expected : phases) {
        render(100);
        EXPECT_EQ(voice().lastSteps(), 13);
        EXPECT_EQ(voice().controlPhase(), expected);
    }
}

TEST_F(VintrelToneTest, ThirdBlockStepsTheRampsBackByOne) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 0);
    start(0);
    render(100);
    render(100);
    const ModulatorCells before = voice().ramp(VintrelTone_c::kLfo1Ramp);
    render(100);
    const ModulatorCells after = voice().ramp(VintrelTone_c::kLfo1Ramp);
    // 13 steps rendered, one taken back: the LFO moved on by 12 (within a
    // segment) or reached its next one.
    if (after.increment == before.increment && after.ticks > 0 && before.ticks > 13) {
        EXPECT_EQ(before.ticks - after.ticks, 12);
    }
}

// What one note of sound 0 writes, block by block: the control arrays' four
// used rows and the insert bus's two channels.
struct NoteTake {
    std::vector<float> controls;
    std::vector<float> sound;
};

// Without connections at the control-step rate the voice steps its ramps in
// one run per segment and counts the steps afterwards; with one (LFO 1 into
// the working pitch at depth 0, which changes no value) it applies the matrix
// at every step. Both write the same control values and the same sound, over
// blocks of several lengths, on an audio thread that allocates and waits for
// nothing.
// Without its filter a voice writes no cutoff or resonance values, but its
// cutoff follower, its pitch and its amplitude values move on exactly as with
// the filter: a filter switched on mid-note takes up the same values. The
// filter's own cutoff changes after the first block, so the follower glides.
TEST_F(VintrelToneTest, AVoiceWithoutItsFilterMovesItsControlValuesAsWithIt) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kHumanOn, 0);
    FilterSV3_c& filter = voice().filter();
    const Parameter_c* cutoff = filter.getParameter(0, FilterSV3_c::kCutoff);
    ASSERT_NE(cutoff, nullptr);
    const int start = cutoff->getValue();
    const int moved = start > cutoff->getMin() + 100 ? start - 100 : start + 100;
    std::vector<float> followers;
    auto play = [&](bool filterOn) {
        sounds().setValue(0, VintrelGloIns_c::kFilterOn, filterOn ? 1 : 0);
        filter.setValue(0, FilterSV3_c::kCutoff, start);
        filter.recalculate(0, 0, FilterSV3_c::kCutoff);
        std::vector<float> values;
        AudioThreadScope audioThread;
        voice().startVoice(0, NoteC_c(35, 100, 0), false, false);
        for (int frames : {256, 100, 37, 256, 8, 256}) {
            instrument->startInstrumentBuses(frames);
            instrument->startVoiceBuses(frames);
            voice().render(frames);
            filter.setValue(0, FilterSV3_c::kCutoff, moved);
            filter.recalculate(0, 0, FilterSV3_c::kCutoff);
            const VoiceControlArrays& c = instrument->controlArrays();
            for (int k = 0; k < voice().lastSteps(); ++k)
                values.insert(values.end(), {c.pitch[k], c.amplitude[k]});
            values.push_back(voice().cutoffFollower());
            followers.push_back(voice().cutoffFollower());
        }
        return values;
    };
    const std::vector<float> with = play(true);
    const std::vector<float> without = play(false);
    EXPECT_EQ(with, without);
    EXPECT_NE(followers[1], followers.back());  // the follower glided
}

TEST_F(VintrelToneTest, StepsWithoutStepRateModulationWriteWhatStepsWithItWrite) {
    open();
    vintrel::testing::TempFolder files;
    std::vector<int16_t> samples(30000);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(20000.0 * std::sin(2.0 * M_PI * 441.0 * i / 44100.0));
    }
    const std::string path = files / "pad.wav";
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    ASSERT_TRUE(instrument->samplePool().loadSampleIntoZone(0, 0, path.c_str()));
    sounds().setValue(0, VintrelGloIns_c::kHumanOn, 0);
    // The filter on, so that both forms write the cutoff and resonance too.
    sounds().setValue(0, VintrelGloIns_c::kFilterOn, 1);
    RealtimeCheck check;
    auto play = [&](bool perStep) {
        NoteTake take;
        // Room for every block's values: the audio thread only writes them.
        take.controls.reserve(4096);
        take.sound.reserve(4096);
        std::thread audio([&] {
            AudioThreadScope audioThread;
            voice().startVoice(0, NoteC_c(35, 100, 0), false, false);
            EXPECT_EQ(voice().modulatesPerStep(), perStep);
            for (int frames : {256, 100, 37, 256, 8, 256, 255, 1, 256}) {
                instrument->startInstrumentBuses(frames);
                instrument->startVoiceBuses(frames);
                voice().render(frames);
                const VoiceControlArrays& c = instrument->controlArrays();
                for (int k = 0; k < voice().lastSteps(); ++k) {
                    take.controls.insert(take.controls.end(),
                                         {c.pitch[k], c.cutoff[k], c.resonance[k], c.amplitude[k]});
                }
                const InBuffer2_c& ins = instrument->voiceBus(Vintrel_c::kInsBuf);
                for (int ch = 0; ch < 2; ++ch) {
                    take.sound.insert(take.sound.end(), ins.getChannel(ch),
                                      ins.getChannel(ch) + frames);
                }
            }
        });
        audio.join();
        return take;
    };
    const NoteTake once = play(false);
    sounds().setValue(0, VintrelGloIns_c::kModulationSource, 4);
    sounds().setValue(0, VintrelGloIns_c::kModulationDestination, 1);
    sounds().setValue(0, VintrelGloIns_c::kModulationAmount, 0);
    const NoteTake perStep = play(true);
    EXPECT_EQ(once.controls, perStep.controls);
    EXPECT_EQ(once.sound, perStep.sound);
    float peak = 0.0f;
    for (float v : once.sound) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);
    EXPECT_TRUE(check.clean()) << check.report();
}

TEST_F(VintrelToneTest, EveryNoteDrawsTwentyOneTimes) {
    for (int humanise : {0, 1}) {
        open();
        sounds().setValue(0, VintrelGloIns_c::kHumanOn, humanise);
        sounds().setValue(0, VintrelGloIns_c::kHuman1, 100);
        sounds().setValue(0, VintrelGloIns_c::kHuman2, 100);
        instrument->humaniseRandom().seed(1234);
        start(0);
        vintrel::os::RandomState reference(1234);
        for (int i = 0; i < VintrelTone_c::kDrawsPerNote; ++i) reference.next();
        EXPECT_EQ(instrument->humaniseRandom().next(), reference.next()) << humanise;
        EXPECT_GE(voice().randomUnipolar(), 0.0f);
        EXPECT_LE(voice().randomUnipolar(), 1.0f);
    }
}

TEST_F(VintrelToneTest, NotesWithoutHumanisingShareTheirBaseValues) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kHumanOn, 0);
    start(0);
    const VintrelTone_c::Values first = voice().baseValues();
    const float random = voice().randomUnipolar();
    start(0);
    EXPECT_EQ(voice().baseValues().pitch, first.pitch);
    EXPECT_EQ(voice().baseValues().amplitude, first.amplitude);
    EXPECT_NE(voice().randomUnipolar(), random);
}

struct ChainCase {
    int resolution;
    bool crusher;
};

class CrusherSwitchTest : public VintrelToneTest,
                          public ::testing::WithParamInterface<ChainCase> {};

TEST_P(CrusherSwitchTest, ResolutionDecidesWhetherTheCrusherRuns) {
    open();
    voice().crusher().setValue(0, Crush_c::kResolution, GetParam().resolution);
    start(0);
    render(64);
    EXPECT_EQ(voice().lastChain().crusher, GetParam().crusher);
    EXPECT_FALSE(voice().lastChain().distortion);
    EXPECT_FALSE(voice().lastChain().filter);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, CrusherSwitchTest,
                         ::testing::Values(ChainCase{1601, false}, ChainCase{1600, true}));

TEST_F(VintrelToneTest, KickHoldsItsRampsAndEndsWithItsGenerator) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 1);
    start(0);
    EXPECT_TRUE(voice().isSynthesised());
    // No gain ramp: the panner starts at the note's gain.
    EXPECT_FLOAT_EQ(voice().panner().getCurrentGain(), voice().workingValues().amplitude);
    bool finished = false;
    int blocks = 0;
    for (; blocks < 2000 && !finished; ++blocks) {
        finished = render(256);
        EXPECT_EQ(voice().ramp(VintrelTone_c::kAmpRamp).value, 1.0f);
        EXPECT_EQ(voice().ramp(VintrelTone_c::kPitchRamp).value, 0.0f);
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(blocks, 1);
}

TEST_F(VintrelToneTest, FilteredSamplerRingsOutBeforeItEnds) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kFilterOn, 1);
    start(0);
    bool finished = false;
    for (int blocks = 0; blocks < 2000 && !finished; ++blocks) finished = render(256);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(instrument->voiceBus(Vintrel_c::kPanBuf).isSilent());
}

// Every "Gen 0 Type" (and one past them), every source and destination pair
// of the matrix at depth +1 and -1, full humanising, at 8000 and 192000 Hz,
// in blocks of 1, 100 and 256 frames.
TEST_F(VintrelToneTest, ExtremesStayFinite) {
    constexpr int kSources = VintrelTone_c::kSources;
    constexpr int kDestinations = VintrelTone_c::kDestinations;
    for (float rate : {8000.0f, 192000.0f}) {
        open(8, 8, rate);
        sounds().setValue(0, VintrelGloIns_c::kFilterOn, 1);
        sounds().setValue(0, VintrelGloIns_c::kHuman1, 100);
        sounds().setValue(0, VintrelGloIns_c::kHuman2, 100);
        const int pairs = kSources * kDestinations;
        for (int first = 0, note = 0; first < pairs;
             first += VintrelGloIns_c::kMatrixSlots, ++note) {
            const int type = note % 14;
            sounds().setValue(0, VintrelGloIns_c::kGeneratorType, type);
            for (int j = 0; j < VintrelGloIns_c::kMatrixSlots; ++j) {
                const int pair = (first + j) % pairs;
                sounds().setValue(0, VintrelGloIns_c::kModulationSource + j, pair / kDestinations);
                sounds().setValue(0, VintrelGloIns_c::kModulationDestination + j,
                                  pair % kDestinations);
                // Each pair at +1 at one rate and -1 at the other.
                const bool positive = (note + (rate > 10000.0f ? 1 : 0)) % 2 == 0;
                sounds().setValue(0, VintrelGloIns_c::kModulationAmount + j,
                                  positive ? 10000 : -10000);
            }
            start(0, 60);
            for (int frames : {1, 100, 256}) {
                render(frames);
                const InBuffer2_c& ins = instrument->voiceBus(Vintrel_c::kInsBuf);
                for (int c = 0; c < 2; ++c) {
                    for (int i = 0; i < frames; ++i) {
                        ASSERT_TRUE(std::isfinite(ins.getChannel(c)[i]))
                            << "type " << type << " pairs from " << first << " at " << rate;
                    }
                }
            }
        }
    }
}

}  // namespace
