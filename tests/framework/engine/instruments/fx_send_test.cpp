// The send bus: two output channels whatever, its inserts every block, and
// nothing at all without an engine.
#include "framework/engine/instruments/fx_send.h"

#include <gtest/gtest.h>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/small_engine.h"

namespace {

// Adds up the frames given to processInserts, so tests can see whether insert work ran and for how
// much.
class CountingSend : public FxSend_c {
public:
    void processInserts(int frames) override { inserted += frames; }
    int inserted = 0;
};

TEST(FxSendTest, HasTwoOutputChannels) {
    FxSend_c send;
    EXPECT_EQ(send.getOutputChannelCount(), 2);
    // The outputs start at 4, so the two channels end at 4 + 2 = 6.
    send.setOutputRange(4);
    EXPECT_EQ(send.getEndOutput(), 6);
}

TEST(FxSendTest, WithoutAnEngineItRendersNothingAndKeepsItsPhases) {
    CountingSend send;
    // Phase 0 should move 0.001 per frame once the send runs.
    send.setPhaseRate(0, 0.001);
    AudioThreadScope audioThread;
    // With no engine attached, neither call runs the inserts or moves phase 0.
    send.renderVoices(100);
    send.process(100);
    EXPECT_EQ(send.inserted, 0);
    EXPECT_EQ(send.phases().phase(0), 0.0);
}

TEST(FxSendTest, RunsItsInsertsAndPhasesEveryBlock) {
    engine_test::SmallEngine engine;
    engine.open();
    CountingSend send;
    send.attach(&engine, 0, 0, false);
    send.setPhaseRate(0, 0.001);
    AudioThreadScope audioThread;
    for (int block = 0; block < 3; ++block) send.process(100);
    EXPECT_EQ(send.inserted, 300);
    // Three blocks of 100 frames at 0.001 per frame give a phase of 0.3.
    EXPECT_NEAR(send.phases().phase(0), 0.3, 1e-9);
    EXPECT_TRUE(send.isSounding());
}

TEST(InstrumentConstructionTest, OutputChannelsAreLimitedTo1Through6) {
    // Counts below 1 become 1 and counts above 6 become 6; counts in between are kept.
    EXPECT_EQ(Instrument_c(0).getOutputChannelCount(), 1);
    EXPECT_EQ(Instrument_c(-4).getOutputChannelCount(), 1);
    EXPECT_EQ(Instrument_c(9).getOutputChannelCount(), 6);
    EXPECT_EQ(Instrument_c(3).getOutputChannelCount(), 3);
}

}  // namespace
