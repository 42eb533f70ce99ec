// The plug-in object's lifecycle: construction limits, open and close,
// suspend and resume, sample rate, the part lookup and the near-silent
// outputs before rendering is ready.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/engine/host/synth_test_support.h"
#include "framework/engine/instruments/instrument.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

class SynthLifecycleTest : public synth_test::WithScriptedHost<> {};

// resume on an unopened synth opens it first and then runs the resume hook once, and loading is
// clear afterwards.
TEST_F(SynthLifecycleTest, ResumeBeforeOpenOpens) {
    TestSynth synth(nullptr, instrumentCounts());
    EXPECT_FALSE(synth.allocated());
    synth.resume();
    EXPECT_TRUE(synth.allocated());
    EXPECT_TRUE(synth.resumed());
    EXPECT_EQ(synth.resumeHooks, 1);
    EXPECT_FALSE(synth.loading());
}

TEST_F(SynthLifecycleTest, SampleRateZeroBecomes44100AtResume) {
    TestSynth synth(nullptr, instrumentCounts());
    synth.setSampleRate(0.0f);
    EXPECT_TRUE(synth.allocated());  // setting the rate opens too
    EXPECT_FALSE(synth.sampleRateValid());
    // resume puts 44100 in place of the invalid rate, and the engine's getter and the base class's
    // getter then agree.
    synth.resume();
    EXPECT_TRUE(synth.sampleRateValid());
    EXPECT_EQ(synth.sampleRate(), 44100.0f);
    EXPECT_EQ(synth.getSampleRate(), 44100.0f);
}

TEST_F(SynthLifecycleTest, RatesAtOrBelow1000AreNotValid) {
    struct Case {
        float rate;
        bool valid;
    };
    const Case cases[] = {{-1.0f, false},  {0.0f, false},    {1000.0f, false},
                          {1000.5f, true}, {44100.0f, true}, {96000.0f, true}};
    TestSynth synth(nullptr, instrumentCounts());
    for (const Case& c : cases) {
        synth.setSampleRate(c.rate);
        EXPECT_EQ(synth.sampleRateValid(), c.valid) << c.rate;
        EXPECT_EQ(synth.sampleRate(), c.rate);
    }
}

TEST_F(SynthLifecycleTest, GetPartClampsToThePartArray) {
    TestSynth synth(nullptr, instrumentCounts());
    EXPECT_EQ(synth.getPart(0), nullptr);  // nothing before open
    synth.open();
    std::vector<std::unique_ptr<Instrument_c>> parts;
    // All 435 slots are filled, so no lookup below can meet a null slot.
    for (int i = 0; i < 435; ++i) {
        parts.push_back(std::make_unique<Instrument_c>(1));
        synth.parts()[i] = parts.back().get();
    }
    EXPECT_EQ(synth.getPart(-5), synth.parts()[0]);
    EXPECT_EQ(synth.getPart(0), synth.parts()[0]);
    EXPECT_EQ(synth.getPart(10), synth.parts()[10]);
    EXPECT_EQ(synth.getPart(434), synth.parts()[434]);
    // An index past the end clamps to the last slot, 434, just as negatives clamp to 0.
    EXPECT_EQ(synth.getPart(435 + 3), synth.parts()[434]);
    // parts is declared after synth and so is destroyed first; clearing the slots leaves the synth
    // no pointers into freed instruments.
    std::fill(synth.parts().begin(), synth.parts().end(), nullptr);
}

TEST_F(SynthLifecycleTest, CloseReleasesAndResumeOpensAgain) {
    TestSynth synth(nullptr, instrumentCounts());
    EXPECT_TRUE(synth.parameterTable().empty());
    synth.open();
    ASSERT_TRUE(synth.allocated());
    // Open fills the parameter table with 5576 entries, and close empties it again.
    EXPECT_EQ(synth.parameterTable().size(), 5576u);
    synth.close();
    EXPECT_FALSE(synth.allocated());
    EXPECT_TRUE(synth.parameterTable().empty());
    // After close getPart has no array to clamp into and returns null.
    EXPECT_EQ(synth.getPart(0), nullptr);
    synth.resume();
    EXPECT_TRUE(synth.allocated());
}

TEST_F(SynthLifecycleTest, SuspendBeforeOpenDoesNothing) {
    TestSynth synth(nullptr, instrumentCounts());
    // Suspend before open neither opens the synth nor fails. After a resume it clears resumed and
    // leaves the host call depth at zero.
    synth.suspend();
    EXPECT_FALSE(synth.allocated());
    synth.resume();
    synth.suspend();
    EXPECT_FALSE(synth.resumed());
    EXPECT_EQ(synth.hostCallDepth(), 0);
}

TEST_F(SynthLifecycleTest, ResumeRunsUnderTheHostCallDepthAndAsksForMidi) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.resume();
    // onResume runs at host call depth 1 and the depth is back to 0 afterwards. Resume also asks
    // the scripted host for MIDI at least once.
    EXPECT_EQ(synth.depthInOnResume, 1);
    EXPECT_EQ(synth.hostCallDepth(), 0);
    EXPECT_GE(host.wantMidiCalls, 1);
}

TEST_F(SynthLifecycleTest, FirstResumeLoadsTheDefaultsOnce) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.resume();
    EXPECT_EQ(synth.defaultLoads, 1);
    EXPECT_EQ(synth.depthInOnResume, 1);
    synth.suspend();
    synth.resume();
    // The defaults load only on the first resume; a suspend followed by a second resume does not
    // load them again.
    EXPECT_EQ(synth.defaultLoads, 1);
}

TEST_F(SynthLifecycleTest, ResetModulesInitialisesEveryPartProgram) {
    TestSynth synth(nullptr, instrumentCounts());
    synth.resetModules();
    // The recorded range runs from 0 to 435, the same part count the getPart test fills.
    EXPECT_EQ(synth.partProgramRange, (std::vector<int>{0, 435}));
}

TEST_F(SynthLifecycleTest, BlockSizeIsTheRenderBlockSize) {
    TestSynth synth(nullptr, instrumentCounts());
    // The render block size is 256 until setBlockSize is called. After that, both getters report
    // the host's value.
    EXPECT_EQ(synth.renderBlockSize(), 256);
    synth.setBlockSize(512);
    EXPECT_EQ(synth.renderBlockSize(), 512);
    EXPECT_EQ(synth.getBlockSize(), 512);
}

TEST_F(SynthLifecycleTest, IdleTimerRunsOnlyWhenTheHostSuppliesNoIdle) {
    // A host that supplies idle calls drives the idle path itself, so open starts no timer.
    // Otherwise open starts one, and close stops it and drops its source.
    host.suppliesIdle = true;
    TestSynth driven(scriptedHostCallback, instrumentCounts());
    driven.open();
    EXPECT_FALSE(driven.idleTimerRunning());
    host.suppliesIdle = false;
    TestSynth own(scriptedHostCallback, instrumentCounts());
    own.open();
    EXPECT_TRUE(own.idleTimerRunning());
    EXPECT_TRUE(own.idleSourcePresent());
    own.close();
    EXPECT_FALSE(own.idleTimerRunning());
    EXPECT_FALSE(own.idleSourcePresent());
}

TEST_F(SynthLifecycleTest, HostGetsTheFlagsAndOutputsOfTheBuild) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    const vst2::AEffect* e = synth.getAeffect();
    EXPECT_EQ(e->numOutputs, 24);
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numPrograms, 128);
    // With parameters not exposed the host sees none, and the state is exchanged as program chunks
    // instead.
    EXPECT_EQ(e->numParams, 0);
    EXPECT_TRUE(e->flags & vst2::effFlagsIsSynth);
    EXPECT_TRUE(e->flags & vst2::effFlagsCanReplacing);
    EXPECT_TRUE(e->flags & vst2::effFlagsProgramChunks);
}

TEST_F(SynthLifecycleTest, ExposedParametersCountEveryPartStride) {
    SynthCounts counts = instrumentCounts();
    counts.exposeParameters = true;
    EXPECT_EQ(counts.hostParameterCount(), 5600 * 436 - 1);
    // Only partCount changes between the two checks, so the drop to 4490 comes from the part count
    // alone.
    counts.partCount = 1;
    EXPECT_EQ(counts.hostParameterCount(), 4490);
}

}  // namespace
