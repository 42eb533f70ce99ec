// The engine's one rule for its non-audio threads: every request the host
// makes on its window thread and every idle job run under the engine lock;
// the idle tick shows its error boxes only once it has released the lock;
// callbacks into the host asked for on the idle timer's thread wait for the
// host's next request and go out on the host's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/engine/host/bank_test_support.h"
#include "framework/engine/host/synth_test_support.h"
#include "platform/os/presenter.h"
#include "platform/vst2/owned_effect.h"

namespace {

using bank_test::BankSynth;
using synth_test::instrumentCounts;
using synth_test::ReadyParts;
using synth_test::TestSynth;

// Records, inside each host entry it overrides, whether the calling thread
// held the engine lock at that moment.
class LockWatchingSynth : public BankSynth {
public:
    LockWatchingSynth() : BankSynth(&bank_test::idleSupplyingHost) {}

    void setSampleRate(float rate) override {
        seen("setSampleRate");
        BankSynth::setSampleRate(rate);
    }
    void setBlockSize(int32_t frames) override {
        seen("setBlockSize");
        BankSynth::setBlockSize(frames);
    }
    void suspend() override {
        seen("suspend");
        BankSynth::suspend();
    }
    void resume() override {
        seen("resume");
        BankSynth::resume();
    }
    int32_t getChunk(void** data, bool programOnly) override {
        seen("getChunk");
        return BankSynth::getChunk(data, programOnly);
    }
    int32_t setChunk(void* data, int32_t bytes, bool programOnly) override {
        seen("setChunk");
        return BankSynth::setChunk(data, bytes, programOnly);
    }
    void setProgram(int32_t program) override {
        seen("setProgram");
        BankSynth::setProgram(program);
    }
    void getProgramName(char* name) override {
        seen("getProgramName");
        BankSynth::getProgramName(name);
    }

    // Appends the entry's name with the caller's lock state at that instant, so entries keeps the
    // order of the calls; the test reads only the first one.
    void seen(const char* entry) { entries.emplace_back(entry, engineLockHeldByCaller()); }
    std::vector<std::pair<std::string, bool>> entries;
};

struct HostRequest {
    const char* entry;
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
};

class WindowThreadRequestTest : public testing::TestWithParam<HostRequest> {
protected:
    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
};

// Runs the synth once per request: prepares it with a rate and a resume, sends one opcode through
// the dispatcher, then checks that the override the opcode reached saw the engine lock held, and
// that the lock is released again once the dispatcher returns.
TEST_P(WindowThreadRequestTest, RunsUnderTheEngineLock) {
    LockWatchingSynth synth;
    synth.setSampleRate(44100.0f);
    synth.resume();
    // The bank is saved before entries is cleared, so the setChunk case has a whole bank to load
    // and the saving's own getChunk is not recorded.
    const std::vector<uint8_t> bank = bank_test::saveWholeBank(synth);
    synth.entries.clear();
    const HostRequest& request = GetParam();
    void* chunk = nullptr;
    char name[64] = {};
    // Each opcode gets the pointer it writes to or reads: getChunk gets the address of a pointer
    // to fill, setChunk gets the saved bank's bytes, getProgramName gets a 64-byte buffer, and
    // every other opcode gets null.
    void* ptr = request.opcode == vst2::effGetChunk         ? static_cast<void*>(&chunk)
                : request.opcode == vst2::effSetChunk       ? const_cast<uint8_t*>(bank.data())
                : request.opcode == vst2::effGetProgramName ? static_cast<void*>(name)
                                                            : nullptr;
    // For setChunk the value carries the byte count, so a saved bank of N bytes is sent with value
    // N; other opcodes keep the value from their parameter row.
    const intptr_t value =
        request.opcode == vst2::effSetChunk ? static_cast<intptr_t>(bank.size()) : request.value;
    synth.dispatcher(request.opcode, request.index, value, ptr, request.opt);
    ASSERT_FALSE(synth.entries.empty());
    EXPECT_EQ(synth.entries.front().first, request.entry);
    EXPECT_TRUE(synth.entries.front().second);
    EXPECT_FALSE(synth.engineLockHeldByCaller());
}

// effMainsChanged maps to suspend with value 0 and to resume with value 1, so both rows use that
// opcode and differ only in value.
INSTANTIATE_TEST_SUITE_P(
    Requests, WindowThreadRequestTest,
    testing::Values(HostRequest{"setSampleRate", vst2::effSetSampleRate, 0, 0, 48000.0f},
                    HostRequest{"setBlockSize", vst2::effSetBlockSize, 0, 512, 0.0f},
                    HostRequest{"suspend", vst2::effMainsChanged, 0, 0, 0.0f},
                    HostRequest{"resume", vst2::effMainsChanged, 0, 1, 0.0f},
                    HostRequest{"getChunk", vst2::effGetChunk, 0, 0, 0.0f},
                    HostRequest{"setChunk", vst2::effSetChunk, 0, 0, 0.0f},
                    HostRequest{"setProgram", vst2::effSetProgram, 0, 3, 0.0f},
                    HostRequest{"getProgramName", vst2::effGetProgramName, 0, 0, 0.0f}));

// A synth whose test opcode runs a hook on the idle path.
class IdleHookSynth : public BankSynth {
public:
    static constexpr int kHookOpcode = 200;
    explicit IdleHookSynth(vst2::HostCallback host) : BankSynth(host) {}
    bool handleOpcode(int code, int part, int value, void* data) override {
        // Any other opcode goes to BankSynth unchanged; the hook opcode runs the hook when one is
        // set and always reports itself handled.
        if (code != kHookOpcode) return BankSynth::handleOpcode(code, part, value, data);
        if (hook) hook();
        return true;
    }
    void addJob(IdleJobs::Job job) { idleJobs().add(std::move(job)); }
    void startTimers() { startIdleSources(); }
    std::function<void()> hook;
};

class SynthEngineLockTest : public testing::Test {
protected:
    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
};

TEST_F(SynthEngineLockTest, IdleJobsRunUnderTheEngineLockInTheOrderAdded) {
    IdleHookSynth synth(&bank_test::idleSupplyingHost);
    std::vector<std::pair<int, bool>> runs;
    // Each job records its number and the lock state, so one comparison checks both the run order
    // and that the lock was held.
    synth.addJob([&] { runs.emplace_back(1, synth.engineLockHeldByCaller()); });
    synth.addJob([&] { runs.emplace_back(2, synth.engineLockHeldByCaller()); });
    synth.idleTick();
    EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
}

// A presenter that notes whether the engine lock was held while a box showed.
class LockNotingPresenter : public vintrel::testing::ScriptedPresenter {
public:
    // Only a reference is kept, so the synth must outlive this presenter; in the test it is
    // declared first and therefore destroyed last.
    explicit LockNotingPresenter(const Synth& synth) : synth_(synth) {}
    void showError(const std::string& caption, const std::string& text) override {
        heldDuringBox.push_back(synth_.engineLockHeldByCaller());
        ScriptedPresenter::showError(caption, text);
    }
    std::vector<bool> heldDuringBox;

private:
    const Synth& synth_;
};

// Directly, and from the host's idle call, which runs under the lock itself.
TEST_F(SynthEngineLockTest, ErrorBoxesOfTheIdleTickShowOnlyWhereNoLockIsHeld) {
    IdleHookSynth synth(&bank_test::idleSupplyingHost);
    LockNotingPresenter boxes(synth);
    // The first message is shown through a direct idleTick and the second through effIdle, which
    // already holds the lock when it reaches the tick.
    for (const char* message : {"first", "second"}) {
        // Eight bytes hold the longer message, "second", in six letters plus its terminator.
        std::unique_ptr<char[]> text(new char[8]);
        std::strcpy(text.get(), message);
        synth.postErrorBox("Load Error", std::move(text));
        if (message[0] == 'f') {
            synth.idleTick();
        } else {
            synth.dispatcher(vst2::effIdle, 0, 0, nullptr, 0.0f);
        }
    }
    // Both entries must be false: even when the tick runs inside effIdle, the box appears only
    // after the lock has been let go.
    EXPECT_EQ(boxes.heldDuringBox, (std::vector<bool>{false, false}));
    // The recording presenter joins caption and text with a bar, so each box shows up as "Load
    // Error|message".
    EXPECT_EQ(boxes.errors, (std::vector<std::string>{"Load Error|first", "Load Error|second"}));
}

// A host that stops offering idle calls once the engine is built, so that
// the engine's idle timer starts when the test asks for it. It notes which
// threads its display updates came from.
struct TimerHost {
    // Starts true, so the host offers idle calls while the engine is built; the test clears it
    // just before starting the timers.
    std::atomic<bool> offersIdle{true};
    std::mutex mutex;
    std::vector<std::thread::id> displayUpdateThreads;
};
// The callback is a plain function with no user data, so it reaches the test's host state through
// this pointer.
TimerHost* gTimerHost = nullptr;

intptr_t hostWithoutIdle(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    // Every canDo query gets the same answer, which follows offersIdle once a host is registered.
    if (opcode == vst2::audioMasterCanDo) return gTimerHost != nullptr && gTimerHost->offersIdle;
    if (opcode == vst2::audioMasterUpdateDisplay && gTimerHost != nullptr) {
        // The timer thread and the test thread can both call here, so the thread list is only
        // touched under the mutex.
        std::lock_guard<std::mutex> guard(gTimerHost->mutex);
        gTimerHost->displayUpdateThreads.push_back(std::this_thread::get_id());
        return 1;
    }
    return 0;
}

TEST_F(SynthEngineLockTest, DisplayUpdatesAskedForOnTheTimerGoOutAtTheHostsNextRequest) {
    TimerHost host;
    // Registered before the synth is built, so the host queries made during construction already
    // find it.
    gTimerHost = &host;
    {
        IdleHookSynth synth(&hostWithoutIdle);
        // The synth is closed when the inner scope ends, before the global pointer is cleared
        // below.
        const vst2::ClosedAtScopeEnd closing(synth);
        synth.setSampleRate(44100.0f);
        synth.resume();
        char name[64] = {};
        synth.getProgramNameIndexed(0, 0, name);  // the defaults count as loaded from here on
        std::mutex mutex;
        std::condition_variable ran;
        bool hookRan = false;
        // The hook runs on the idle timer's thread; it asks for a display update and then wakes
        // the waiting test.
        synth.hook = [&] {
            synth.requestDisplayUpdate();
            std::lock_guard<std::mutex> guard(mutex);
            hookRan = true;
            ran.notify_all();
        };
        {
            // Updates sent while the engine was being set up are cleared, so only the hook's
            // request is counted.
            std::lock_guard<std::mutex> guard(host.mutex);
            host.displayUpdateThreads.clear();
        }
        host.offersIdle = false;
        synth.startTimers();
        // The hook opcode is appended to the idle command queue, and the timer started on the line
        // before picks it up.
        synth.pushIdleCommand(IdleHookSynth::kHookOpcode, 0, 0, nullptr, nullptr,
                              CmdBuffer_c::kAppend);
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait gives up after ten seconds, so a timer that never runs fails the test
            // instead of hanging it.
            ASSERT_TRUE(ran.wait_for(lock, std::chrono::seconds(10), [&] { return hookRan; }));
        }
        {
            std::lock_guard<std::mutex> guard(host.mutex);
            // The update is still held back here, because no host request has come in since the
            // hook asked for it.
            EXPECT_TRUE(host.displayUpdateThreads.empty());
        }
        // The next host request sends the held update out, so the only recorded thread must be
        // this test's own.
        synth.dispatcher(vst2::effGetProgram, 0, 0, nullptr, 0.0f);
        std::lock_guard<std::mutex> guard(host.mutex);
        EXPECT_EQ(host.displayUpdateThreads,
                  (std::vector<std::thread::id>{std::this_thread::get_id()}));
    }
    // Cleared once the synth is gone, so the callback does not reach a host that has left scope.
    gTimerHost = nullptr;
}

}  // namespace
