// The instrument as a host drives it while a question waits for its answer:
// on the audio thread a controller chooses "Clear All" among the controller
// assignments while notes play, the idle path asks whether to clear them,
// and the answer comes only once the host's threads have read and written
// its whole project several times over. The host is served while the
// question is open (no request of it waits for the engine lock), nothing
// races (the ThreadSanitizer build runs it too) and every sample stays
// finite.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/vintrel.h"
#include "platform/os/presenter.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/aeffect.h"
#include "tests/instrument/stress_instance.h"

namespace {

using namespace stress_test;

constexpr int kFrames = 256;
// The host's rounds while the question is open, before it is answered.
constexpr int kRoundsWhileAsked = 3;
// The host's threads and the audio thread go on until the question is
// answered, however slowly the machine brings it; the bound only ends a run
// whose question never came (a failure, not a hang).
constexpr auto kLongestRun = std::chrono::seconds(120);
constexpr auto kLongestAnswerWait = std::chrono::seconds(60);

bool runOver(std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start > kLongestRun;
}

// Answers its first question Yes once the host has served kRoundsWhileAsked
// rounds on its other threads since it was asked (the question may come on
// the idle timer's thread or inside a request of the host, whose idle tick
// drains the queue); every box is counted, none is shown. The controller is
// moved until the question comes, so a second command can reach the idle
// path while the first is being asked or after it: a question asked while
// one is open, or after it was answered, is answered No at once, as a user
// would close a box that asks again, so no thread the host needs waits on it.
class LateAnswer : public vintrel::os::Presenter_i {
public:
    LateAnswer() { vintrel::os::setPresenter(this); }
    ~LateAnswer() override { vintrel::os::setPresenter(nullptr); }
    void showError(const std::string&, const std::string&) override { errors.fetch_add(1); }
    bool askYesNo(const std::string&, const std::string&) override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (asker_ != std::thread::id{}) return false;
        asker_ = std::this_thread::get_id();
        const bool served = changed_.wait_for(
            lock, kLongestAnswerWait, [this] { return roundsElsewhere_ >= kRoundsWhileAsked; });
        answered_ = true;
        changed_.notify_all();
        return served;
    }
    std::string choosePath(const vintrel::os::ChooserRequest&) override { return {}; }

    // A host thread's side: one more round done; true while the question
    // waits to be asked or answered.
    bool roundDone() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (asker_ != std::thread::id{} && asker_ != std::this_thread::get_id()) ++roundsElsewhere_;
        changed_.notify_all();
        return !answered_;
    }
    bool answeredAfterRounds() {
        std::lock_guard<std::mutex> lock(mutex_);
        return answered_ && roundsElsewhere_ >= kRoundsWhileAsked;
    }
    bool answered() {
        std::lock_guard<std::mutex> lock(mutex_);
        return answered_;
    }
    bool asked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return asker_ != std::thread::id{};
    }
    std::atomic<int> errors{0};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread::id asker_;
    int roundsElsewhere_ = 0;
    bool answered_ = false;
};

// The audio thread: a note on pad 0 in every block, "Clear All" chosen by a
// controller once; false when a sample was not finite.
bool renderWhileAsked(Instance& instance, int key, LateAnswer& presenter) {
    Vintrel_c& plugin = *instance.plugin;
    HostOutputs outputs(kFrames);
    ECS2_c& assignments = plugin.controllerAssignments();
    const float clearAll = static_cast<float>(ECS2_c::kCommandClearAll) / 5.0f;
    bool finite = true;
    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; !presenter.answered() && !runOver(start); ++block) {
        vst2::VstMidiEvent note = {};
        note.type = vst2::kVstMidiType;
        note.byteSize = sizeof note;
        note.midiData[0] = static_cast<char>(block % 2 == 0 ? 0x90 : 0x80);
        note.midiData[1] = static_cast<char>(key);
        note.midiData[2] = 100;
        vst2::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst2::VstEvent*>(&note);
        plugin.dispatcher(vst2::effProcessEvents, 0, 0, &events, 0.0f);
        // A controller write on the audio thread that meets a host thread's
        // write into the same part is dropped, as a block skips a part being
        // written: the controller is moved again until the question comes.
        if (block % 64 == 8 && !presenter.asked()) {
            writeAsController(plugin, &assignments, 0, ECS2_c::kMode, clearAll);
        }
        if (!instance.render(outputs, kFrames)) finite = false;
    }
    return finite;
}

TEST(InstrumentQuestionStressTest, TheHostIsServedWhileAQuestionWaitsForItsAnswer) {
    vintrel::testing::SettingsSandbox sandbox;
    LateAnswer presenter;
    Instance instance(&timerHost, kFrames);
    Vintrel_c& plugin = *instance.plugin;
    ASSERT_TRUE(plugin.idleTimerRunning());
    ASSERT_GE(tableId(plugin, &plugin.controllerAssignments(), ECS2_c::kMode), 0);
    plugin.soundSettings().setValue(0, VintrelGloIns_c::kGeneratorType, 1);
    std::vector<uint8_t> bank = instance.chunk(false);
    std::vector<uint8_t> program = instance.chunk(true);
    ASSERT_FALSE(bank.empty());
    ASSERT_FALSE(program.empty());
    const int key = plugin.partSetting(0, SynGloIns_c::kTrigger);

    std::atomic<bool> finite{false};
    std::thread audio([&] { finite = renderWhileAsked(instance, key, presenter); });
    // Two threads of the host: one saves and restores the whole project,
    // the other restores the current sound's program. (One thread reads:
    // the bytes a read hands out stay valid only until the next read.)
    std::atomic<bool> served{true};
    auto hostRounds = [&](bool wholeProject) {
        const auto start = std::chrono::steady_clock::now();
        while (!runOver(start)) {
            const bool ok = wholeProject
                                ? !instance.chunk(false).empty() && instance.apply(bank, false) > 0
                                : instance.apply(program, true) > 0;
            if (!ok) served = false;
            if (!presenter.roundDone()) return;
        }
    };
    std::thread reading([&] { hostRounds(false); });
    hostRounds(true);
    reading.join();
    audio.join();
    // Every request had the lock at once: none waited for the question.
    EXPECT_EQ(plugin.engineLockTimeOuts(), 0u);
    EXPECT_TRUE(presenter.answeredAfterRounds());
    EXPECT_TRUE(served.load());
    EXPECT_TRUE(finite.load());
    EXPECT_EQ(presenter.errors.load(), 0);
}

}  // namespace
