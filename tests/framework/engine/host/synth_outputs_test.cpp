// The output counts fitted to the pins the host connected, the parts moved
// onto the outputs that remain, and the idle watchdog of the block.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/instruments/part_lock_hold.h"
#include "support/realtime_check.h"
#include "support/wait_until.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::ReadyParts;
using synth_test::scriptedHostCallback;
using synth_test::SteppedClock;
using synth_test::TestSynth;

constexpr int kAllPins = -1;

struct PinCase {
    const char* name;
    const char* product;
    std::set<int> unconnected;  // kAllPins: every pin
    int stereo;
    int mono;
};

class OutputNegotiationTest : public synth_test::WithScriptedHost<testing::TestWithParam<PinCase>> {
};

TEST_P(OutputNegotiationTest, CountsFollowTheConnectedPins) {
    const PinCase& c = GetParam();
    host.product = c.product;
    host.unconnectedPins = c.unconnected;
    host.allPinsUnconnected = c.unconnected.count(kAllPins) > 0;
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    synth.negotiateOutputs();
    EXPECT_TRUE(synth.outputsNegotiated());
    EXPECT_EQ(synth.stereoOutputCount(), c.stereo);
    EXPECT_EQ(synth.monoOutputCount(), c.mono);
    EXPECT_EQ(synth.channelCount(), 2 * c.stereo + c.mono);
    // The scan never asks beyond the build's 24 channels.
    for (int pin : host.pinQueries) EXPECT_LT(pin, 24);
    EXPECT_LE(host.pinQueries.size(), 24u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputNegotiationTest,
    testing::Values(PinCase{"AllConnected", "Test Host", {}, 8, 8},
                    PinCase{"PairThreeHalfGoneMonoFromChannelSix", "Test Host", {7}, 3, 1},
                    PinCase{"PairThreeGone", "Test Host", {6, 7}, 3, 0},
                    PinCase{"FifthMonoGone", "Test Host", {20}, 8, 4},
                    PinCase{"NothingConnected", "Test Host", {kAllPins}, 1, 0},
                    PinCase{"FirstChannelGone", "Test Host", {0}, 1, 0},
                    PinCase{"OneMonoLeft", "Test Host", {1}, 1, 1},
                    PinCase{"HostKindZeroKeepsTheBuild", "Cubase VST", {kAllPins}, 8, 8},
                    PinCase{"HostKindFiveKeepsTheBuild", "Live", {kAllPins}, 8, 8}),
    [](const testing::TestParamInfo<PinCase>& info) { return std::string(info.param.name); });

class SynthOutputsTest : public synth_test::WithScriptedHost<> {
protected:
    void open() {
        synth = std::make_unique<TestSynth>(scriptedHostCallback, instrumentCounts());
        synth->setEngineClock(&SteppedClock::read);
        synth->open();
        ready = std::make_unique<ReadyParts>(*synth);
        synth->setSampleRate(44100.0f);
        synth->resume();
    }
    void TearDown() override {
        ready.reset();
        synth.reset();
        WithScriptedHost::TearDown();
    }
    void setOutput(int part, int output) {
        synth->partSettings().getParaSet()->setValue(part, SynGloIns_c::kOutputSelection, output);
        synth->applyPartOutput(part);
    }
    void renderOnce() {
        std::vector<std::vector<float>> buffers(24, std::vector<float>(64));
        std::vector<float*> outputs;
        for (auto& b : buffers) outputs.push_back(b.data());
        synth->processReplacing(nullptr, outputs.data(), 64);
    }

    std::unique_ptr<TestSynth> synth;
    std::unique_ptr<ReadyParts> ready;
};

TEST_F(SynthOutputsTest, OutputNineOfAnEightPlusEightBuildRendersFromChannelSeventeen) {
    open();
    setOutput(4, 9);
    EXPECT_EQ(synth->getPart(4)->getFirstOutput(), 17);
    setOutput(4, 2);
    EXPECT_EQ(synth->getPart(4)->getFirstOutput(), 4);
}

// The first block after resume renders at once: resume already asked the
// host for its connected outputs and routed the parts.
TEST_F(SynthOutputsTest, ResumeNegotiatesTheOutputsBeforeTheFirstBlock) {
    host.unconnectedPins = {6, 7};
    synth = std::make_unique<TestSynth>(scriptedHostCallback, instrumentCounts());
    synth->open();
    synth->setSampleRate(44100.0f);
    EXPECT_FALSE(synth->outputsNegotiated());
    synth->resume();
    EXPECT_TRUE(synth->outputsNegotiated());
    EXPECT_EQ(synth->stereoOutputCount(), 3);
    EXPECT_EQ(synth->monoOutputCount(), 0);
}

TEST_F(SynthOutputsTest, PartsOnOutputsTheHostLeftOutRenderToTheFirstAndKeepTheirSelection) {
    open();
    setOutput(2, 1);
    setOutput(5, 12);
    // The host now connects 3 stereo pairs and no mono output; the next block
    // negotiates again, as after a bank load.
    host.unconnectedPins = {6, 7};
    synth->forgetNegotiation();
    renderOnce();
    EXPECT_EQ(synth->stereoOutputCount(), 3);
    EXPECT_EQ(synth->monoOutputCount(), 0);
    EXPECT_EQ(synth->partSettings().getValue(2, SynGloIns_c::kOutputSelection), 1);
    EXPECT_EQ(synth->getPart(2)->getFirstOutput(), 2);
    EXPECT_EQ(synth->partSettings().getValue(5, SynGloIns_c::kOutputSelection), 12);
    EXPECT_EQ(synth->getPart(5)->getFirstOutput(), 0);
}

TEST_F(SynthOutputsTest, ABankLoadKeepsTheSelectionOfAnOutputTheHostLeftOut) {
    open();
    setOutput(0, 3);
    host.unconnectedPins = {6, 7};
    void* data = nullptr;
    const int32_t size = synth->getChunk(&data, false);
    ASSERT_GT(size, 0);
    std::vector<uint8_t> bank(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    ASSERT_GT(synth->setChunk(bank.data(), size, false), 0);
    renderOnce();
    EXPECT_EQ(synth->stereoOutputCount(), 3);
    EXPECT_EQ(synth->partSettings().getValue(0, SynGloIns_c::kOutputSelection), 3);
    EXPECT_EQ(synth->getPart(0)->getFirstOutput(), 0);
}

// The audio thread only tries the part's hand-over: while another thread
// holds it, the selection is written but the part keeps its output until
// the idle path routes it again, once the hand-over is free.
TEST_F(SynthOutputsTest, AnOutputChangeMeetingAHeldHandOverIsMadeByTheIdlePath) {
    open();
    setOutput(4, 2);
    ASSERT_EQ(synth->getPart(4)->getFirstOutput(), 4);
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
        const PartLockHold hold(*synth->getPart(4));
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    {
        AudioThreadScope audioThread;
        setOutput(4, 9);
    }
    EXPECT_EQ(synth->getPart(4)->getFirstOutput(), 4);
    release.set_value();
    holder.join();
    synth->idleTick();
    EXPECT_EQ(synth->getPart(4)->getFirstOutput(), 17);
}

// Resuming negotiates on the host's thread, where no program install routes
// a part meanwhile: the audio thread's first block has nothing left to do.
TEST_F(SynthOutputsTest, AResumeAfterTheNegotiationWasForgottenNegotiatesAgain) {
    open();
    host.unconnectedPins = {20};
    synth->suspend();
    synth->forgetNegotiation();
    synth->resume();
    EXPECT_TRUE(synth->outputsNegotiated());
    EXPECT_EQ(synth->monoOutputCount(), 4);
}

TEST_F(SynthOutputsTest, NegotiatingInTheFirstBlockAllocatesAndWaitsForNothing) {
    open();
    host.unconnectedPins = {20};
    synth->forgetNegotiation();
    std::vector<std::vector<float>> buffers(24, std::vector<float>(64));
    std::vector<float*> outputs;
    for (auto& b : buffers) outputs.push_back(b.data());
    RealtimeCheck check;
    std::thread audio([&] { synth->processReplacing(nullptr, outputs.data(), 64); });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(synth->monoOutputCount(), 4);
}

TEST_F(SynthOutputsTest, ChangedHostBuffersRebindOnceAndUnchangedOnesNever) {
    open();
    std::vector<std::vector<float>> buffers(25, std::vector<float>(64));
    std::vector<float*> outputs;
    for (int i = 0; i < 24; ++i) outputs.push_back(buffers[i].data());
    synth->processReplacing(nullptr, outputs.data(), 64);
    const int bound = synth->bindings;
    synth->processReplacing(nullptr, outputs.data(), 64);
    EXPECT_EQ(synth->bindings, bound);
    outputs[5] = buffers[24].data();
    synth->processReplacing(nullptr, outputs.data(), 64);
    EXPECT_EQ(synth->bindings, bound + 1);
}

// The block only asks: the watchdog's own timer starts the idle timer, so
// the audio thread never starts a thread.
TEST_F(SynthOutputsTest, BlocksAskForTheIdleTimerOnceTicksStopForASecond) {
    open();
    renderOnce();
    EXPECT_FALSE(synth->idleTimerRequested());
    SteppedClock::advance(Synth::kIdleWatchdogMs);
    renderOnce();
    EXPECT_FALSE(synth->idleTimerRequested());
    SteppedClock::advance(1);
    renderOnce();
    EXPECT_TRUE(synth->idleTimerRequested());
    EXPECT_FALSE(synth->idleTimerRunning());
    synth->enableWatchdog();
    EXPECT_TRUE(test_support::waitUntil([this] { return synth->idleTimerRunning(); }));
    EXPECT_FALSE(synth->idleTimerRequested());
    // A running timer is not asked for again, however late its ticks seem.
    SteppedClock::advance(2 * Synth::kIdleWatchdogMs);
    renderOnce();
    EXPECT_FALSE(synth->idleTimerRequested());
}

TEST_F(SynthOutputsTest, ARecentIdleTickAsksForNothing) {
    open();
    SteppedClock::advance(Synth::kIdleWatchdogMs + 100);
    synth->idleTick();
    renderOnce();
    EXPECT_FALSE(synth->idleTimerRequested());
}

}  // namespace
