// The instrument with a host as many are: it supplies no idle calls, so the
// instance's own idle timer drives the idle path beside the audio thread, and
// it gives time info whose tempo it ramps while notes play.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "opened_instrument.h"
#include "platform/vst2/vst_time_info.h"
#include "support/wait_until.h"

namespace {

using graph_test::OpenedInstrument;
using graph_test::TestVintrel;

std::atomic<double> hostTempo{120.0};

// Answers like a host that plays at `hostTempo` and leaves idle to the plug-in.
intptr_t timedHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterCanDo && ptr != nullptr &&
        std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0) {
        return 0;
    }
    if (opcode == vst2::audioMasterGetTime) {
        // One record per calling thread, as a host keeps one per callback.
        thread_local vst2::VstTimeInfo info;
        info.sampleRate = 44100.0;
        info.tempo = hostTempo.load();
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.flags = vst2::kVstTempoValid | vst2::kVstTransportPlaying | vst2::kVstPpqPosValid |
                     vst2::kVstTimeSigValid;
        return reinterpret_cast<intptr_t>(&info);
    }
    return 0;
}

class LiveHostTest : public OpenedInstrument {
protected:
    vst2::OwnedEffect<TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<TestVintrel>(stereo, mono, &timedHost,
                                                  TestVintrel::Idle::kByItsTimer);
    }
};

TEST_F(LiveHostTest, NotesSoundWhileTheIdleTimerRunsAndTheHostRampsTheTempo) {
    hostTempo.store(120.0);
    open();
    EXPECT_TRUE(instrument->idleTimerRunning());
    sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 2);  // "Kick 1": no sample needed
    constexpr int kBlocks = 64;
    constexpr int kNoteEvery = 16;
    std::vector<float> peaks(kBlocks, 0.0f);
    bool finite = true;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (int block = 0; block < kBlocks; ++block) {
            hostTempo.store(90.0 + 1.5 * block);
            if (block % kNoteEvery == 0) noteOn(0, 35);
            renderBlock(256);
            for (int i = 0; i < 256; ++i) {
                const float x = outputs->data[0][i];
                finite = finite && std::isfinite(x);
                peaks[block] = std::max(peaks[block], std::fabs(x));
            }
        }
    });
    audio.join();
    EXPECT_TRUE(finite);
    for (int block = 0; block < kBlocks; block += kNoteEvery) {
        EXPECT_GT(peaks[block], 0.01f) << "block " << block;
    }
    EXPECT_DOUBLE_EQ(instrument->tempo(), 90.0 + 1.5 * (kBlocks - 1));
    EXPECT_TRUE(instrument->idleTimerRunning());
}

// Where an idle tick stands when the instance's owner lets it go. The first
// tick holds inside a job of its own until the instance is being closed or
// taken apart, then calls into the instance again, as the instrument's own
// jobs do.
struct HeldTick {
    std::atomic<bool> reached{false};
    std::atomic<bool> destructionBegun{false};
    std::atomic<bool> ranIntoTheDestruction{false};
};

class HeldTickVintrel : public TestVintrel {
public:
    explicit HeldTickVintrel(HeldTick& tick)
        : TestVintrel(8, 8, &timedHost, Idle::kByItsTimer), tick_(tick) {}
    ~HeldTickVintrel() override { tick_.destructionBegun.store(true); }
    // The job goes in before open starts the timer: no tick runs the jobs
    // while one is added.
    void open() override {
        idleJobs().add([this] { holdFirstTick(); });
        TestVintrel::open();
    }

private:
    // A close stops the timer first and then waits for this tick; a
    // destruction without a close lets the tick go only from the destructor.
    void holdFirstTick() {
        if (tick_.reached.exchange(true)) return;
        test_support::waitUntil(
            [this] { return !idleTimerRunning() || tick_.destructionBegun.load(); });
        tick_.ranIntoTheDestruction.store(tick_.destructionBegun.load());
        getRenderBlockSize();
    }

    HeldTick& tick_;
};

class HeldTickTest : public OpenedInstrument {
protected:
    vst2::OwnedEffect<TestVintrel> makeInstrument(int, int) override {
        return vst2::makeOwnedEffect<HeldTickVintrel>(tick);
    }
    // Checked once the fixture has let the instance go.
    void TearDown() override {
        OpenedInstrument::TearDown();
        EXPECT_TRUE(tick.reached.load());
        EXPECT_FALSE(tick.ranIntoTheDestruction.load());
    }
    HeldTick tick;
};

TEST_F(HeldTickTest, TheIdleTickInProgressEndsBeforeTheInstanceIsTakenApart) {
    open();
    ASSERT_TRUE(test_support::waitUntil([this] { return tick.reached.load(); }));
}

}  // namespace
