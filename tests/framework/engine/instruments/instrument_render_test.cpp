// The instrument's block: events dispatched at their offsets in order,
// sub-blocks split at events and control ticks, the tick period, the locks
// it only tries, offsets limited to the block, and switching it off.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/controller_ticks.h"
#include "framework/engine/instruments/recording_instrument.h"
#include "framework/engine/instruments/small_engine.h"
#include "support/realtime_check.h"

namespace {

using engine_test::RecordingInstrument;
using engine_test::SmallEngine;
using Dispatch = RecordingInstrument::Dispatch;

constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;

// Holds a lock on a thread of its own until released, as another thread
// applying a program or switching the instrument off would.
class LockHolder {
public:
    explicit LockHolder(Lock_c& lock)
        : thread_([this, &lock] {
              lock.lock();
              taken_.set_value();
              release_.get_future().wait();
              lock.unlock();
          }) {
        taken_.get_future().wait();
    }
    ~LockHolder() {
        release_.set_value();
        thread_.join();
    }

private:
    std::promise<void> taken_;
    std::promise<void> release_;
    std::thread thread_;
};

class InstrumentRenderTest : public testing::Test {
protected:
    void SetUp() override {
        engine.open();
        instrument.attach(&engine, 0, 8, false);
    }
    void queue(int offset, uint8_t status, uint8_t key) {
        const uint8_t bytes[3] = {status, key, 100};
        instrument.queueMidiEvent(offset, bytes);
    }
    void render(int frames) {
        AudioThreadScope audioThread;
        instrument.process(frames);
    }
    // A tick period of 100 samples: 8000 Hz, 120 BPM, a tenth of a sixteenth.
    void useTickPeriod100() {
        instrument.setSampleRate(8000.0f);
        instrument.setTickLength(0.1);
        ASSERT_DOUBLE_EQ(instrument.getTickPeriod(), 100.0);
    }

    SmallEngine engine;
    RecordingInstrument instrument;
};

TEST_F(InstrumentRenderTest, EventsAreDispatchedByOffsetTiesInArrivalOrder) {
    queue(10, kNoteOn, 1);
    queue(10, kNoteOn, 2);
    queue(5, kNoteOn, 3);
    render(64);
    EXPECT_EQ(instrument.dispatched,
              (std::vector<Dispatch>{{5, kNoteOn, 3}, {10, kNoteOn, 1}, {10, kNoteOn, 2}}));
    EXPECT_EQ(instrument.queuedEventCount(), 0);
}

TEST_F(InstrumentRenderTest, SubBlocksEndAtEveryTickAndNeverExceed256Frames) {
    useTickPeriod100();
    render(512);
    EXPECT_EQ(instrument.subBlocks, (std::vector<int>{99, 100, 100, 100, 100, 13}));
    EXPECT_EQ(instrument.ticks, 5);
}

TEST_F(InstrumentRenderTest, LongTickPeriodsAreCutInto256FramePieces) {
    render(1000);  // the default period is 11025 samples
    EXPECT_EQ(instrument.subBlocks, (std::vector<int>{256, 256, 256, 232}));
}

TEST_F(InstrumentRenderTest, SubBlocksAlsoEndAtEvents) {
    useTickPeriod100();
    queue(40, kNoteOn, 1);
    render(128);
    EXPECT_EQ(instrument.subBlocks, (std::vector<int>{40, 59, 29}));
    EXPECT_EQ(instrument.dispatched, (std::vector<Dispatch>{{40, kNoteOn, 1}}));
}

struct TickLengthCase {
    double length;
    double want;
};

class TickLengthTest : public testing::TestWithParam<TickLengthCase> {};

TEST_P(TickLengthTest, IsLimitedTo0_0833Through16_01) {
    Instrument_c instrument(1);
    instrument.setTickLength(GetParam().length);
    EXPECT_DOUBLE_EQ(instrument.getTickLength(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, TickLengthTest,
                         testing::Values(TickLengthCase{0.0, 0.0833}, TickLengthCase{20.0, 16.01},
                                         TickLengthCase{-3.0, 0.0833},
                                         TickLengthCase{std::nan(""), 0.0833},
                                         TickLengthCase{4.0, 4.0}));

TEST(TickPeriodTest, OneSixteenthAt120BpmAnd44100HzIs5512_5Samples) {
    Instrument_c instrument(1);
    instrument.setSampleRate(44100.0f);
    instrument.setTempo(120.0f);
    instrument.setTickLength(1.0);
    EXPECT_DOUBLE_EQ(instrument.getTickPeriod(), 5512.5);
}

TEST(TickPeriodTest, ARateOf1000OrLessKeepsThePeriod) {
    Instrument_c instrument(1);
    instrument.setSampleRate(1000.0f);
    instrument.setTickLength(1.0);
    EXPECT_DOUBLE_EQ(instrument.getTickPeriod(), 11025.0);
}

struct SmoothingCase {
    float rate;
    float want;
};

class SmoothingCoefficientTest : public testing::TestWithParam<SmoothingCase> {};

TEST_P(SmoothingCoefficientTest, Is1400OverTheRateWithinLimits) {
    EXPECT_NEAR(ControllerTicks::coefficientFor(1.0f / GetParam().rate), GetParam().want, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothingCoefficientTest,
                         testing::Values(SmoothingCase{44100.0f, 0.0317460f},
                                         SmoothingCase{4000.0f, 0.25f},
                                         SmoothingCase{1000000.0f, 0.0025f}));

// The host's busy lock must not stall the audio thread: the block is
// skipped and its events wait for the next one.
TEST_F(InstrumentRenderTest, ABusyEventLockSkipsTheBlockAndKeepsItsEvents) {
    queue(3, kNoteOn, 1);
    {
        LockHolder holder(instrument.eventLock());
        RealtimeCheck check;
        render(64);
        EXPECT_EQ(check.waitingTakes(), 0u);
        EXPECT_TRUE(instrument.dispatched.empty());
        EXPECT_TRUE(instrument.subBlocks.empty());
    }
    render(64);
    EXPECT_EQ(instrument.dispatched, (std::vector<Dispatch>{{3, kNoteOn, 1}}));
}

// With no event waiting the queue is not touched, so a busy event lock
// (another thread queueing or switching the part off) does not silence it.
TEST_F(InstrumentRenderTest, ABusyEventLockDoesNotStopABlockWithoutEvents) {
    {
        LockHolder holder(instrument.eventLock());
        RealtimeCheck check;
        render(64);
        EXPECT_EQ(check.waitingTakes(), 0u);
    }
    EXPECT_EQ(instrument.subBlocks, (std::vector<int>{64}));
}

TEST_F(InstrumentRenderTest, QueueingWhileTheEventLockIsBusyDropsTheEvent) {
    {
        LockHolder holder(instrument.eventLock());
        const uint8_t bytes[3] = {kNoteOn, 60, 100};
        RealtimeCheck check;
        AudioThreadScope audioThread;
        EXPECT_FALSE(instrument.queueMidiEvent(0, bytes));
        EXPECT_EQ(check.waitingTakes(), 0u);
    }
    EXPECT_EQ(instrument.queuedEventCount(), 0);
}

// While a program is applied elsewhere the part stays silent for the rest of
// the block, its tick clock runs on, and its note-offs still play.
TEST_F(InstrumentRenderTest, AHeldProgramLockSilencesTheBlockButDispatchesItsEvents) {
    useTickPeriod100();
    queue(20, kNoteOff, 60);
    queue(300, kNoteOff, 61);
    const double phaseBefore = instrument.getTickPhase();
    {
        LockHolder holder(instrument.programLock());
        RealtimeCheck check;
        render(512);
        EXPECT_EQ(check.waitingTakes(), 0u);
    }
    EXPECT_TRUE(instrument.subBlocks.empty());
    EXPECT_EQ(instrument.dispatched,
              (std::vector<Dispatch>{{20, kNoteOff, 60}, {300, kNoteOff, 61}}));
    EXPECT_EQ(instrument.getBlockPosition(), 512);
    EXPECT_DOUBLE_EQ(std::fmod(instrument.getTickPhase() - phaseBefore - 512.0 + 1000.0, 100.0),
                     0.0);
    EXPECT_EQ(instrument.ticks, 5);
    render(64);
    EXPECT_EQ(instrument.subBlocks.size(), 1u);
}

TEST_F(InstrumentRenderTest, RenderingGoesOnWhileTheParameterLockIsHeld) {
    LockHolder holder(instrument.parameterLock());
    render(64);
    EXPECT_EQ(instrument.subBlocks, (std::vector<int>{64}));
}

struct OffsetCase {
    int offset;
    int frames;
    int dispatchedAt;
};

class EventOffsetTest : public InstrumentRenderTest,
                        public testing::WithParamInterface<OffsetCase> {};

TEST_P(EventOffsetTest, OffsetsAreLimitedToTheBlock) {
    queue(GetParam().offset, kNoteOn, 7);
    render(GetParam().frames);
    ASSERT_EQ(instrument.dispatched.size(), 1u);
    EXPECT_EQ(instrument.dispatched[0].position, GetParam().dispatchedAt);
    EXPECT_EQ(instrument.getBlockPosition(), GetParam().frames);
    int total = 0;
    for (int n : instrument.subBlocks) total += n;
    EXPECT_EQ(total, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventOffsetTest,
                         testing::Values(OffsetCase{-20, 64, 0}, OffsetCase{64, 64, 63},
                                         OffsetCase{100000, 32, 31}, OffsetCase{0, 1, 0}));

// Switching a part on and off is the engine's (a program install holds it
// off); a note start only makes it sound.
TEST_F(InstrumentRenderTest, ANoteStartLeavesTheEnginesSwitchAlone) {
    instrument.deactivate();
    queue(0, kNoteOn, 60);
    render(64);
    EXPECT_FALSE(instrument.isActive());
    EXPECT_TRUE(instrument.isSounding());
    instrument.activate();
}

TEST_F(InstrumentRenderTest, AnInactivePartWithoutEventsRendersNothing) {
    render(64);  // no voices: the inserts switch it off
    instrument.subBlocks.clear();
    EXPECT_FALSE(instrument.isSounding());
    render(64);
    EXPECT_TRUE(instrument.subBlocks.empty());
    queue(0, 0xB0, 7);
    render(64);
    EXPECT_EQ(instrument.subBlocks, (std::vector<int>{64}));
}

TEST_F(InstrumentRenderTest, SwitchingOffEmptiesTheQueueAndReleasesTheVoices) {
    SmallEngine& e = engine;
    e.queueMidi(0, kNoteOn, 60, 100);
    e.renderParts(64);
    ASSERT_EQ(e.part(0).getVoiceCount(), 1);
    e.queueMidi(5, kNoteOff, 60, 0);
    e.part(0).setActive(false);
    EXPECT_EQ(e.part(0).queuedEventCount(), 0);
    e.renderParts(64);  // the release posted for the audio thread runs here
    EXPECT_EQ(e.part(0).getVoiceCount(), 0);
    EXPECT_TRUE(e.countsAgreeWithTable());
}

TEST_F(InstrumentRenderTest, ResumeClearsTheTempoPhases) {
    instrument.setPhaseRate(0, 0.001);
    render(100);
    EXPECT_GT(instrument.phases().phase(0), 0.0);
    instrument.resume();
    EXPECT_EQ(instrument.phases().phase(0), 0.0);
}

}  // namespace
