// The host's tempo and transport as each block reads them: the transport
// parts see one start (located in the bar) for each stop, the tempo reaches
// the parts as they run, and the notification between transport parts never
// nests.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "framework/engine/host/synth_test_support.h"
#include "framework/engine/host/transport_part.h"
#include "framework/engine/instruments/small_engine.h"

namespace {

using engine_test::EngineSizes;
using engine_test::SmallEngine;

constexpr int32_t kPlaying = vst2::kVstTransportPlaying;
constexpr int32_t kTempo = vst2::kVstTempoValid;

class TransportDouble : public TransportPart_i {
public:
    Part_c& transportPart() override { return part; }
    void advance(int frames) override { advanced += frames; }
    void locateSongPosition(int bar, int position) override { located.push_back({bar, position}); }
    void followTransport(bool play) override {
        follows.push_back(play);
        // A player that follows tells the others again; the guard drops it.
        if (engine != nullptr) engine->notifyTransportParts(this, !play);
    }
    void transportStart() override { ++starts; }
    void transportStop() override { ++stops; }

    Part_c part;
    Synth* engine = nullptr;
    long advanced = 0;
    std::vector<std::pair<int, int>> located;
    std::vector<bool> follows;
    int starts = 0;
    int stops = 0;
};

class SynthTransportTest : public synth_test::WithScriptedHost<> {
protected:
    void SetUp() override {
        WithScriptedHost::SetUp();
        host.timeInfo = &info;
        info.flags = kTempo;
        info.tempo = 120.0;
        info.ppqPos = 6.0;
        engine.setTransportPart(0, &first);
        engine.setTransportPart(5, &second);
        engine.open();
        engine.resume();
    }
    void TearDown() override {
        engine.setTransportPart(0, nullptr);
        engine.setTransportPart(5, nullptr);
        WithScriptedHost::TearDown();
    }
    void block() { engine.renderParts(64); }

    vst2::VstTimeInfo info;
    TransportDouble first;
    TransportDouble second;
    SmallEngine engine{EngineSizes{2, 4, 1}, &synth_test::scriptedHostCallback};
};

TEST_F(SynthTransportTest, EachHostStartIsOneLocatedStartAndEachStopOneStop) {
    block();
    EXPECT_EQ(first.starts, 0);
    info.flags = kTempo | kPlaying;
    block();
    block();
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 1);
    // 120 BPM, 44.1 kHz, 4/4: a bar of 88200 samples, ppq 6 half a bar in.
    EXPECT_EQ(first.located, (std::vector<std::pair<int, int>>{{88200, 44100}}));
    EXPECT_TRUE(engine.transportPlaying());
    info.flags = kTempo;
    block();
    block();
    EXPECT_EQ(first.stops, 1);
    EXPECT_EQ(second.stops, 1);
    EXPECT_EQ(first.advanced, 5 * 64);
}

TEST_F(SynthTransportTest, TheHostTempoReachesTheParts) {
    info.tempo = 90.0;
    block();
    EXPECT_EQ(engine.tempo(), 90.0);
    EXPECT_FLOAT_EQ(first.part.getTempo(), 90.0f);
    EXPECT_FLOAT_EQ(engine.part(1).getTempo(), 90.0f);
}

// The tempo is one value with a change count: a part that does not run in a
// block (no voice, no event) is not touched by a change and takes the tempo
// when it next runs; the transport parts take it at once.
TEST_F(SynthTransportTest, APartThatDoesNotRunTakesTheTempoWhenItNextRuns) {
    block();
    block();
    ASSERT_FALSE(engine.part(1).isSounding());
    info.tempo = 100.0;
    block();
    EXPECT_EQ(engine.tempo(), 100.0);
    EXPECT_FLOAT_EQ(first.part.getTempo(), 100.0f);
    EXPECT_FLOAT_EQ(engine.part(1).getTempo(), 120.0f);
    engine.part(1).queueMidiEvent(0, std::array<uint8_t, 3>{0x80, 60, 0}.data());
    block();
    EXPECT_FLOAT_EQ(engine.part(1).getTempo(), 100.0f);
}

class IgnoredTempoTest : public SynthTransportTest, public testing::WithParamInterface<double> {};

TEST_P(IgnoredTempoTest, TempoOfOneOrLessOrNotFiniteIsIgnored) {
    block();
    info.tempo = GetParam();
    block();
    EXPECT_EQ(engine.tempo(), 120.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredTempoTest,
                         testing::Values(1.0, 0.0, -60.0, std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(), 1e300));

TEST_F(SynthTransportTest, WithoutTimeInfoNothingChanges) {
    host.timeInfo = nullptr;
    block();
    EXPECT_EQ(engine.tempo(), -1.0);
    EXPECT_EQ(first.starts, 0);
}

TEST_F(SynthTransportTest, PlayStateChangesReachTheOtherPartsOnceWithoutNesting) {
    first.engine = &engine;
    second.engine = &engine;
    engine.notifyTransportParts(&first, true);
    EXPECT_TRUE(first.follows.empty());
    EXPECT_EQ(second.follows, (std::vector<bool>{true}));  // its own notification was dropped
    engine.notifyTransportParts(nullptr, false);
    EXPECT_EQ(first.follows, (std::vector<bool>{false}));
    EXPECT_EQ(second.follows, (std::vector<bool>{true, false}));
}

// A player that, when told to follow, holds its thread inside the
// notification until released, so another thread's notification is certain
// to overlap it.
class HoldingTransport : public TransportDouble {
public:
    void followTransport(bool play) override {
        std::unique_lock<std::mutex> lock(mutex);
        follows.push_back(play);
        inside = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
    }
    void waitUntilInside() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [this] { return inside; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool inside = false;
    bool released = false;
};

TEST_F(SynthTransportTest, AnotherInstancesNotificationOnAnotherThreadIsNotDropped) {
    HoldingTransport held;
    SmallEngine busy{EngineSizes{2, 4, 1}, &synth_test::scriptedHostCallback};
    busy.setTransportPart(1, &held);
    std::thread audioThreadOfBusy([&busy] { busy.notifyTransportParts(nullptr, true); });
    held.waitUntilInside();
    engine.notifyTransportParts(nullptr, true);
    held.release();
    audioThreadOfBusy.join();
    busy.setTransportPart(1, nullptr);
    EXPECT_EQ(first.follows, (std::vector<bool>{true}));
    EXPECT_EQ(second.follows, (std::vector<bool>{true}));
}

TEST_F(SynthTransportTest, TransportPartsOutsideZeroToSevenAreIgnored) {
    TransportDouble extra;
    engine.setTransportPart(8, &extra);
    engine.setTransportPart(-1, &extra);
    EXPECT_EQ(engine.getTransportPart(8), nullptr);
    EXPECT_EQ(engine.getTransportPart(-1), nullptr);
    EXPECT_EQ(engine.getTransportPart(5), &second);
}

// A tempo near zero makes the bar as long as an int holds; a note late in
// the block, whose slice starts past the host block's start, still starts.
class TinyTempoTest : public synth_test::WithScriptedHost<> {};

TEST_F(TinyTempoTest, ANoteLateInTheBlockStartsWithTheBarPositionHeldInRange) {
    vst2::VstTimeInfo info;
    info.flags = kTempo | kPlaying;
    info.tempo = 1e-300;
    info.ppqPos = 1.0;
    host.timeInfo = &info;
    SmallEngine engine{EngineSizes{2, 4, 1}, &synth_test::scriptedHostCallback};
    engine.open();
    engine.resume();
    engine.queueMidi(200, 0x90, 60, 100);
    engine.renderParts(256);
    int starts = 0;
    for (int v = 0; v < 4; ++v) starts += engine.voice(v).starts;
    EXPECT_EQ(starts, 2);  // both parts listen on the first channel
}

}  // namespace
