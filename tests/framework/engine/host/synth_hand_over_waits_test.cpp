// Changes that blocks read wait for the block in progress: the sample rate,
// which reaches every part, and a resume's reload of the controller
// assignments, which a block's controllers read. A block that stays in
// progress past the longest wait (an audio thread stuck in a host callback)
// has every such change refused, and the state it reads stays as it was; so
// does a parameter write whose lock another thread held past its wait. The
// block waits inside its render until the test lets it go on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/base/threads/lock_hold.h"
#include "framework/engine/host/bank_test_support.h"
#include "framework/engine/midi/controller_assignment.h"
#include "platform/os/dialog_gap.h"
#include "support/pause_once.h"

namespace {

using bank_test::BankSynth;
using namespace std::chrono_literals;

// The bank synth of these tests, with a host that supplies idle calls.
class IdleHostSynth : public BankSynth {
public:
    IdleHostSynth() : BankSynth(&bank_test::idleSupplyingHost) {}
    // Runs `job` at the next idle tick, under the engine lock.
    void addJob(IdleJobs::Job job) { idleJobs().add(std::move(job)); }
};

class SynthHandOverWaitsTest : public testing::Test {
protected:
    void SetUp() override {
        synth.setSampleRate(44100.0f);
        synth.resume();
        buffers.assign(static_cast<size_t>(synth.channelCount()), std::vector<float>(64));
        for (auto& channel : buffers) pointers.push_back(channel.data());
        ASSERT_TRUE(synth.renderReady());
    }
    void TearDown() override {
        if (audio.joinable()) {
            pause.letGo();
            audio.join();
        }
    }
    // A block on a thread of its own that waits inside its render until
    // letGo, and then runs `inside`.
    void startStuckBlock(std::function<void()> inside = nullptr) {
        synth.onRenderStep = [this, inside] {
            pause();
            if (inside) inside();
        };
        audio = std::thread([this] { synth.processReplacing(nullptr, pointers.data(), 64); });
        pause.waitUntilInside();
    }
    void letTheBlockGo() {
        pause.letGo();
        audio.join();
        synth.onRenderStep = nullptr;
    }
    // Runs the change on a thread of its own and lets the block go once the
    // change waits for it (or has ended without waiting).
    void changeBesideTheBlock(const std::function<void()>& change) {
        std::atomic<bool> done{false};
        std::thread changing([&] {
            change();
            done.store(true);
        });
        while (!done.load() && !synth.loading()) std::this_thread::yield();
        letTheBlockGo();
        changing.join();
    }
    float partRate() { return synth.getPart(0)->getSampleRate(); }
    ControllerAssignment firstAssignment() {
        ControllerAssignment a;
        synth.controllerAssignments().getAssignment(0, &a);
        return a;
    }

    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
    IdleHostSynth synth;
    std::vector<std::vector<float>> buffers;
    std::vector<float*> pointers;
    PauseOnce pause;
    std::thread audio;
};

TEST_F(SynthHandOverWaitsTest, ANewSampleRateReachesThePartsOnlyOnceTheBlockHasEnded) {
    float seenByTheBlock = 0.0f;
    startStuckBlock([&] { seenByTheBlock = partRate(); });
    changeBesideTheBlock([&] { synth.setSampleRate(48000.0f); });
    EXPECT_EQ(seenByTheBlock, 44100.0f);
    EXPECT_EQ(partRate(), 48000.0f);
}

TEST_F(SynthHandOverWaitsTest, AResumeReloadsTheAssignmentsOnlyOnceTheBlockHasEnded) {
    ECS2_c& assignments = synth.controllerAssignments();
    ControllerAssignment learned;
    learned.key = 7;
    learned.mode = ControllerAssignment::kNormal;
    assignments.setAssignment(0, learned);
    ASSERT_TRUE(assignments.saveToRegistry());
    assignments.clearAll();
    int seenByTheBlock = -1;
    startStuckBlock([&] { seenByTheBlock = firstAssignment().mode; });
    changeBesideTheBlock([&] { synth.resume(); });
    EXPECT_EQ(seenByTheBlock, ControllerAssignment::kUnused);
    EXPECT_EQ(firstAssignment().mode, ControllerAssignment::kNormal);
}

struct RefusedChange {
    const char* name;
    // Makes the change; true when it answered as refused.
    bool (*change)(IdleHostSynth& synth, std::vector<uint8_t>& program, std::vector<uint8_t>& bank);
};

std::vector<uint8_t> chunkOf(Synth& synth, bool programOnly) {
    void* data = nullptr;
    const auto size = synth.getChunk(&data, programOnly);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
}

class StuckBlockTest : public SynthHandOverWaitsTest,
                       public testing::WithParamInterface<RefusedChange> {};

// The sets, the rate and the block size stay as the block last read them.
TEST_P(StuckBlockTest, EveryChangeIsRefusedWhileABlockStaysInProgressPastTheWait) {
    std::vector<uint8_t> program = chunkOf(synth, true);
    std::vector<uint8_t> bank = chunkOf(synth, false);
    ASSERT_FALSE(program.empty());
    synth.soundSet()->setValue(0, 1, 33);
    synth.sendSet()->setValue(0, 2, 44);
    const std::vector<uint8_t> before = chunkOf(synth, false);
    // Attached, the part counts its holds with the engine, as the instrument's do.
    synth.getPart(0)->attach(&synth, 0, synth.counts().voiceCount, false);
    synth.setLongestWaits(50ms);
    startStuckBlock();
    EXPECT_TRUE(GetParam().change(synth, program, bank));
    EXPECT_EQ(chunkOf(synth, false), before);
    EXPECT_EQ(partRate(), 44100.0f);
    EXPECT_EQ(synth.renderBlockSize(), 256);
    letTheBlockGo();
}

// A change refused while a box has the engine lock let go of replaces
// nothing: the box's end finds what it let go of kept, so a question's
// answer still counts. The change comes inside the idle job's own box, where
// another thread's request would come.
TEST_P(StuckBlockTest, ARefusedChangeLeavesWhatABoxLetGoOfKept) {
    std::vector<uint8_t> program = chunkOf(synth, true);
    std::vector<uint8_t> bank = chunkOf(synth, false);
    synth.getPart(0)->attach(&synth, 0, synth.counts().voiceCount, false);
    synth.setLongestWaits(50ms);
    startStuckBlock();
    bool keptOverTheBox = false;
    bool asked = false;
    // Idle jobs run at every tick, and a chunk's load ticks once itself.
    synth.addJob([&] {
        if (std::exchange(asked, true)) return;
        {
            const vintrel::os::DialogGap box;
            EXPECT_TRUE(GetParam().change(synth, program, bank));
        }
        keptOverTheBox = vintrel::os::stateKeptOverLastDialog();
    });
    synth.idleTick();
    EXPECT_TRUE(keptOverTheBox);
    letTheBlockGo();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StuckBlockTest,
    testing::Values(
        RefusedChange{"ProgramChunk",
                      [](IdleHostSynth& s, std::vector<uint8_t>& program, std::vector<uint8_t>&) {
                          return s.setChunk(program.data(), static_cast<int32_t>(program.size()),
                                            true) == 0;
                      }},
        RefusedChange{"BankChunk",
                      [](IdleHostSynth& s, std::vector<uint8_t>&, std::vector<uint8_t>& bank) {
                          return s.setChunk(bank.data(), static_cast<int32_t>(bank.size()),
                                            false) == 0;
                      }},
        RefusedChange{"ProgramInstall",
                      [](IdleHostSynth& s, std::vector<uint8_t>& program, std::vector<uint8_t>&) {
                          return s.setPartProgramData(0, program.data(),
                                                      static_cast<int>(program.size())) == 0;
                      }},
        RefusedChange{"ParameterWrite",
                      [](IdleHostSynth& s, std::vector<uint8_t>&, std::vector<uint8_t>&) {
                          s.setNormalizedParameter(0, &s.sound, 0, 1, 0.9f, false);
                          return true;
                      }},
        RefusedChange{"SampleRate",
                      [](IdleHostSynth& s, std::vector<uint8_t>&, std::vector<uint8_t>&) {
                          s.setSampleRate(48000.0f);
                          return true;
                      }},
        RefusedChange{"BlockSize",
                      [](IdleHostSynth& s, std::vector<uint8_t>&, std::vector<uint8_t>&) {
                          s.setBlockSize(512);
                          return true;
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Another thread holds the part's parameter lock past its wait: the write
// that could not have it changes nothing.
TEST_F(SynthHandOverWaitsTest, AParameterWriteThatCouldNotHaveItsLockChangesNothing) {
    Lock_c& lock = synth.getPart(0)->parameterLock();
    lock.setWait(50ms);
    PauseOnce holding;
    std::thread holder([&] {
        const LockHold hold(lock, LockHold::Take::Wait);
        holding();
    });
    holding.waitUntilInside();
    const int before = synth.soundSet()->getValue(0, 1);
    synth.setNormalizedParameter(0, &synth.sound, 0, 1, 0.9f, false);
    EXPECT_EQ(synth.soundSet()->getValue(0, 1), before);
    holding.letGo();
    holder.join();
    synth.setNormalizedParameter(0, &synth.sound, 0, 1, 0.9f, false);
    EXPECT_NE(synth.soundSet()->getValue(0, 1), before);
}

}  // namespace
