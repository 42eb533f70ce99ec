// The engine lock where it is waited for: a host request that could not have
// it within its wait does nothing; a close and a chunk read wait for it as
// long as it takes;
// the host's parameter writes take it off the audio thread and leave it alone
// on it; no question is asked under it, so the host's requests go on while
// one is open, and an answer given after a load replaced the state counts for
// nothing. Another thread holds the lock inside an idle tick that waits until
// the test lets it go on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/bank_test_support.h"
#include "framework/engine/midi/controller_assignment.h"
#include "support/pause_once.h"

namespace {

using bank_test::BankSynth;
using namespace std::chrono_literals;

// A synth whose test opcode runs a hook on the idle path and which notes
// where its parameter writes and its close ran.
class WaitingSynth : public BankSynth {
public:
    static constexpr int kHookOpcode = 200;
    WaitingSynth() : BankSynth(&bank_test::idleSupplyingHost) {}

    bool handleOpcode(int code, int part, int value, void* data) override {
        if (code != kHookOpcode) return BankSynth::handleOpcode(code, part, value, data);
        if (hook) hook();
        return true;
    }
    // The hook on the calling thread, inside an idle tick (under the lock).
    void runHookInIdleTick() {
        pushIdleCommand(kHookOpcode, 0, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
        idleTick();
    }
    void applyParameter(int index, float value) override {
        writes.push_back({engineLockHeldByCaller(), isAudioThread()});
        BankSynth::applyParameter(index, value);
    }
    void close() override {
        closedUnderLock = engineLockHeldByCaller();
        BankSynth::close();
    }

    struct Write {
        bool underLock;
        bool onAudioThread;
    };
    std::function<void()> hook;
    std::vector<Write> writes;
    bool closedUnderLock = false;
};

// Holds the engine lock on a thread of its own, inside an idle tick, until
// the test lets it go on.
class LockHolder {
public:
    explicit LockHolder(WaitingSynth& synth) : synth_(synth) {
        synth.hook = [this] { pause_(); };
        thread_ = std::thread([this] { synth_.runHookInIdleTick(); });
        pause_.waitUntilInside();
    }
    ~LockHolder() { letGo(); }
    void letGo() {
        if (!thread_.joinable()) return;
        pause_.letGo();
        thread_.join();
        synth_.hook = nullptr;
    }

private:
    WaitingSynth& synth_;
    PauseOnce pause_;
    std::thread thread_;
};

class SynthLockWaitsTest : public testing::Test {
protected:
    void SetUp() override {
        synth.setSampleRate(44100.0f);
        synth.resume();
        // What a wait does once it ends, without five seconds for each.
        synth.setLongestWaits(50ms);
    }
    int32_t readChunk() {
        void* data = nullptr;
        return static_cast<int32_t>(synth.dispatcher(vst2::effGetChunk, 0, 0, &data, 0.0f));
    }
    intptr_t midiInputs() {
        return synth.dispatcher(vst2::effGetNumMidiInputChannels, 0, 0, nullptr, 0.0f);
    }

    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
    WaitingSynth synth;
};

TEST_F(SynthLockWaitsTest, TheHostsParameterWritesTakeTheLockOnlyOffTheAudioThread) {
    synth.setParameter(3, 0.5f);
    std::thread audio([this] {
        AudioThreadScope audioThread;
        synth.setParameter(3, 0.25f);
    });
    audio.join();
    ASSERT_EQ(synth.writes.size(), 2u);
    EXPECT_TRUE(synth.writes[0].underLock);
    EXPECT_FALSE(synth.writes[0].onAudioThread);
    EXPECT_FALSE(synth.writes[1].underLock);
    EXPECT_TRUE(synth.writes[1].onAudioThread);
}

TEST_F(SynthLockWaitsTest, ARequestThatCouldNotHaveTheLockDoesNothing) {
    ASSERT_GT(midiInputs(), 0);
    LockHolder holder(synth);
    synth.setParameter(3, 0.5f);
    EXPECT_TRUE(synth.writes.empty());
    EXPECT_EQ(midiInputs(), 0);
    holder.letGo();
    EXPECT_GT(midiInputs(), 0);
}

// A host takes an empty chunk for "no state" and would save its project
// without ours: the read waits past every bound until the job ends.
TEST_F(SynthLockWaitsTest, AChunkReadWaitsForTheLockAsLongAsItTakes) {
    const int32_t before = readChunk();
    ASSERT_GT(before, 0);
    LockHolder holder(synth);
    const unsigned timeOuts = synth.engineLockTimeOuts();
    std::atomic<int32_t> size{-1};
    std::thread reading([&] { size.store(readChunk()); });
    while (size.load() < 0 && synth.engineLockTimeOuts() < timeOuts + 2) std::this_thread::yield();
    EXPECT_EQ(size.load(), -1);
    holder.letGo();
    reading.join();
    EXPECT_EQ(size.load(), before);
}

// The object ends after a close: going on without the lock would take it
// apart under whoever holds it.
TEST_F(SynthLockWaitsTest, ACloseWaitsForTheLockAsLongAsItTakes) {
    LockHolder holder(synth);
    const unsigned timeOuts = synth.engineLockTimeOuts();
    std::atomic<bool> closed{false};
    std::thread closing([&] {
        synth.dispatcher(vst2::effClose, 0, 0, nullptr, 0.0f);
        closed.store(true);
    });
    while (!closed.load() && synth.engineLockTimeOuts() < timeOuts + 2) std::this_thread::yield();
    EXPECT_FALSE(closed.load());
    EXPECT_TRUE(synth.allocated());
    holder.letGo();
    closing.join();
    EXPECT_FALSE(synth.allocated());
    EXPECT_TRUE(synth.closedUnderLock);
}

// A presenter whose question, while open, lets the test act from another
// thread, and notes whether the asking thread held the engine lock.
class OpenQuestion : public bank_test::RecordingPresenter {
public:
    explicit OpenQuestion(const Synth& synth) : synth_(synth) {}
    bool askYesNo(const std::string& caption, const std::string& text) override {
        heldWhileAsking.push_back(synth_.engineLockHeldByCaller());
        if (whileOpen) std::thread(whileOpen).join();
        return ScriptedPresenter::askYesNo(caption, text);
    }
    std::function<void()> whileOpen;
    std::vector<bool> heldWhileAsking;

private:
    const Synth& synth_;
};

struct HostMeanwhile {
    const char* name;
    bool writesBank;
    bool assignmentCleared;
};

class QuestionAnsweredLateTest : public SynthLockWaitsTest,
                                 public testing::WithParamInterface<HostMeanwhile> {};

// A controller chose "Clear All": the idle path asks. The host reads its
// project meanwhile, or loads another: the read is served, and after the
// load the Yes is about assignments the user no longer looks at.
TEST_P(QuestionAnsweredLateTest, NoQuestionHoldsTheLockAndALoadMeanwhileVoidsTheAnswer) {
    ECS2_c& assignments = synth.controllerAssignments();
    ControllerAssignment learned;
    learned.key = 7;
    learned.mode = ControllerAssignment::kNormal;
    assignments.setAssignment(0, learned);
    void* data = nullptr;
    const int32_t size =
        static_cast<int32_t>(synth.dispatcher(vst2::effGetChunk, 0, 0, &data, 0.0f));
    const std::vector<uint8_t> bank(static_cast<uint8_t*>(data),
                                    static_cast<uint8_t*>(data) + size);
    OpenQuestion question(synth);
    question.answers = {true};
    int32_t servedMeanwhile = 0;
    question.whileOpen = [&] {
        servedMeanwhile =
            GetParam().writesBank
                ? static_cast<int32_t>(synth.dispatcher(vst2::effSetChunk, 0, size,
                                                        const_cast<uint8_t*>(bank.data()), 0.0f))
                : readChunk();
    };
    synth.hook = [&] { assignments.setValue(0, ECS2_c::kMode, ECS2_c::kCommandClearAll); };
    synth.runHookInIdleTick();
    ASSERT_EQ(question.heldWhileAsking, std::vector<bool>{false});
    EXPECT_GT(servedMeanwhile, 0);
    ControllerAssignment now;
    ASSERT_TRUE(assignments.getAssignment(0, &now));
    EXPECT_EQ(now.mode == ControllerAssignment::kUnused, GetParam().assignmentCleared);
    EXPECT_EQ(assignments.getValue(0, ECS2_c::kMode), ECS2_c::kCommandOff);
}

INSTANTIATE_TEST_SUITE_P(Host, QuestionAnsweredLateTest,
                         testing::Values(HostMeanwhile{"ReadsItsProject", false, true},
                                         HostMeanwhile{"LoadsABank", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
