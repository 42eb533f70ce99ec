// Kit loads on the idle timer's thread beside the host. A MIDI program change
// loads a performance-set kit there, under the engine lock, and the question
// for a missing sample lets the lock go while it is open. The host's chunk
// read waits for such a load however long it takes and answers the bank; a
// program change that comes while the question is open waits for the box, so
// each kit loads whole, and of several only the last loads; a load whose
// question was open while the host loaded its project stops with a box that
// says so, leaving the project whole; and a pad's or loop's load meanwhile is
// an edit beside the kit, which loads whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/threads/timer.h"
#include "instrument/editing/editor_payloads.h"
#include "platform/vst2/owned_effect.h"
#include "support/host_chunk.h"
#include "support/pause_once.h"
#include "tests/instrument/files/kit_file_fixture.h"
#include "tests/instrument/sounds/loop_sample.h"
#include "tests/instrument/stress_instance.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using namespace std::chrono_literals;
using graph_test::TestVintrel;

// Only against a stalled load: a passing run never waits this long.
constexpr auto kLongestWait = 60s;
constexpr const char* kStoppedCaption = "Kit Load Stopped";

// Counts the kit loads that ended, and holds a load on the idle timer's
// thread at its start while the test asks it to.
class TimerLoadingVintrel : public TestVintrel {
public:
    TimerLoadingVintrel(int stereo, int mono, vst2::HostCallback host)
        : TestVintrel(stereo, mono, host, Idle::kByItsTimer) {}
    int loadFile(Tool::Disk::Path_c path) override {
        PauseOnce* pause = pauseOnTimer.load();
        if (pause != nullptr && Timer_c::isTimerThread()) (*pause)();
        const int loaded = TestVintrel::loadFile(path);
        loadsEnded.fetch_add(1);
        return loaded;
    }
    // The editor's events arrive inside the host's editor idle, under the
    // engine lock, as a window's do.
    void idleEditor() override {
        if (editorEvents) editorEvents();
        TestVintrel::idleEditor();
    }
    std::atomic<PauseOnce*> pauseOnTimer{nullptr};
    std::atomic<int> loadsEnded{0};
    std::function<void()> editorEvents;
};

// Answers from its script on whichever thread asks, and makes the host's
// request `whileAsked` from a thread of its own while the first question is
// open.
class TimerPresenter : public vintrel::testing::ScriptedPresenter {
public:
    void showError(const std::string& caption, const std::string& text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ScriptedPresenter::showError(caption, text);
        shown_.notify_all();
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        std::function<void()> request;
        bool answer = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            answer = ScriptedPresenter::askYesNo(caption, text);
            request = std::move(whileAsked);
            whileAsked = nullptr;
        }
        if (request) std::thread(request).join();
        return answer;
    }
    std::string choosePath(const vintrel::os::ChooserRequest& request) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return ScriptedPresenter::choosePath(request);
    }
    // Whether a box with `caption` was shown, waiting for it only against a
    // stall (a box the idle timer held is shown after its tick).
    bool waitForBox(const std::string& caption) {
        std::unique_lock<std::mutex> lock(mutex_);
        return shown_.wait_for(lock, kLongestWait, [&] { return shownUnlocked(caption); });
    }
    bool shown(const std::string& caption) {
        std::lock_guard<std::mutex> lock(mutex_);
        return shownUnlocked(caption);
    }
    size_t choosersShown() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests.size();
    }

    std::function<void()> whileAsked;

private:
    bool shownUnlocked(const std::string& caption) const {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& box) {
            return box.rfind(caption + "|", 0) == 0;
        });
    }

    std::mutex mutex_;
    std::condition_variable shown_;
};

class TimerKitLoadsTest : public kit_file_test::KitFileFixture {
protected:
    void SetUp() override {
        host = &stress_test::timerHost;
        open();
        ASSERT_TRUE(instrument->idleTimerRunning());
    }
    vst2::OwnedEffect<TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<TimerLoadingVintrel>(stereo, mono, host);
    }
    TimerLoadingVintrel& plugin() { return static_cast<TimerLoadingVintrel&>(*instrument); }

    std::string wav(const std::string& name) {
        const std::string path = files / name;
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(64, 700));
        return path;
    }
    // An instance no timer drives, with pads 0 and 1 playing the given files.
    static vst2::OwnedEffect<TestVintrel> maker(const std::string& pad0, const std::string& pad1) {
        auto made = vst2::makeOwnedEffect<TestVintrel>(8, 8);
        made->open();
        made->setSampleRate(44100.0f);
        made->setBlockSize(256);
        made->negotiate(8, 8);
        made->resume();
        made->samplePool().setText(0, commandOf(0), pad0.c_str());
        made->samplePool().setText(1, commandOf(0), pad1.c_str());
        return made;
    }
    // A kit file of the two pads, saved as `name`.KQ_V_Kit; its path.
    std::string kit(const std::string& name, const std::string& pad0, const std::string& pad1) {
        const std::string path = files / (name + ".KQ_V_Kit");
        EXPECT_TRUE(maker(pad0, pad1)->saveKitFile(path.c_str(), false, true));
        return path;
    }
    // A host project of the two pads and the kit's name.
    static std::vector<uint8_t> project(const std::string& name, const std::string& pad0,
                                        const std::string& pad1) {
        vst2::OwnedEffect<TestVintrel> made = maker(pad0, pad1);
        made->kitSettings().setText(0, KitGlo_c::kKitName, name.c_str());
        void* data = nullptr;
        const int32_t size = made->getChunk(&data, false);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }

    // The host's requests, on the calling thread.
    intptr_t request(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        return instrument->dispatcher(opcode, 0, value, ptr, 0.0f);
    }
    std::vector<uint8_t> bank() { return test_support::hostChunk(instrument->getAeffect()); }
    // MIDI program changes on channel 1 in one event list, and the block
    // that hands them to the idle path.
    void programChanges(std::vector<int> programs) {
        vst2::VstMidiEvent changes[2] = {};
        vst2::VstEvents events{};
        for (size_t i = 0; i < programs.size() && i < 2; ++i) {
            changes[i].type = vst2::kVstMidiType;
            changes[i].byteSize = sizeof changes[i];
            changes[i].deltaFrames = static_cast<int32_t>(i);
            changes[i].midiData[0] = static_cast<char>(0xC0);
            changes[i].midiData[1] = static_cast<char>(programs[i]);
            events.events[i] = reinterpret_cast<vst2::VstEvent*>(&changes[i]);
            events.numEvents = static_cast<int32_t>(i + 1);
        }
        request(vst2::effProcessEvents, 0, &events);
        vst2::AEffect* effect = instrument->getAeffect();
        effect->processReplacing(effect, nullptr, outputs->pointers.data(), 256);
    }
    // Until `count` kit loads ended, bounded only against a stall; then a
    // request that has the engine lock, after the tick that loaded.
    void waitForLoads(int count) {
        const auto start = std::chrono::steady_clock::now();
        while (plugin().loadsEnded.load() < count &&
               std::chrono::steady_clock::now() - start < kLongestWait) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(plugin().loadsEnded.load(), count);
        ASSERT_FALSE(bank().empty());
    }
    std::string kitName() {
        std::string name;
        instrument->kitSettings().getTextString(0, KitGlo_c::kKitName, name);
        return name;
    }
    // The file names pads 0 and 1 play.
    std::vector<std::string> padSamples() {
        std::vector<std::string> names;
        for (int pad = 0; pad < 2; ++pad) {
            const std::string name = instrument->samplePool().getZoneFileName(pad, 0);
            names.push_back(std::filesystem::path(name).filename().string());
        }
        return names;
    }
    void inPerformanceSet(int entry, const std::string& kitFile) {
        instrument->performanceSet()[static_cast<size_t>(entry)] =
            Tool::Disk::Path_c(kitFile.c_str());
    }

    TimerPresenter presenter;
};

// A host takes an empty chunk for "no state". The load is held at its start
// for longer than the read's old bound (shortened here), twice over.
TEST_F(TimerKitLoadsTest, TheHostsChunkReadDuringALongKitLoadAnswersTheLoadedBank) {
    inPerformanceSet(1, kit("Dusty", wav("dusty0.wav"), wav("dusty1.wav")));
    instrument->setLongestWaits(50ms);
    PauseOnce pause;
    plugin().pauseOnTimer = &pause;
    programChanges({1});
    pause.waitUntilInside();

    const unsigned timeOuts = instrument->engineLockTimeOuts();
    std::atomic<bool> answered{false};
    std::vector<uint8_t> read;
    std::thread hostThread([&] {
        read = bank();
        answered = true;
    });
    while (!answered.load() && instrument->engineLockTimeOuts() < timeOuts + 2) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(answered.load());
    pause.letGo();
    hostThread.join();
    plugin().pauseOnTimer = nullptr;

    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read, bank());
    EXPECT_EQ(kitName(), "Dusty");
    EXPECT_EQ(padSamples(), (std::vector<std::string>{"dusty0.wav", "dusty1.wav"}));
}

// Two program changes come in one block: the first kit's load asks where a
// missing sample went, and the host's idle call while the box is open would
// load the second kit under it. The second waits for the box; the answer
// counts for the kit it was asked about, and then the second kit loads whole.
TEST_F(TimerKitLoadsTest, AProgramChangeWaitsWhileALoadsQuestionIsOpen) {
    const std::string missing = wav("attic1.wav");
    inPerformanceSet(1, kit("Attic", wav("attic0.wav"), missing));
    inPerformanceSet(2, kit("Dusty", wav("dusty0.wav"), wav("dusty1.wav")));
    std::filesystem::remove(missing);
    presenter.answers = {true};
    presenter.choices = {wav("found.wav")};
    // The idle call comes once the block has queued both changes.
    std::promise<void> queued;
    std::shared_future<void> bothQueued = queued.get_future().share();
    intptr_t served = 0;
    presenter.whileAsked = [&] {
        if (bothQueued.wait_for(kLongestWait) == std::future_status::ready) {
            served = request(vst2::effIdle);
        }
    };

    programChanges({1, 2});
    queued.set_value();
    waitForLoads(2);
    EXPECT_GT(served, 0);
    EXPECT_EQ(presenter.choosersShown(), 1u);
    EXPECT_EQ(kitName(), "Dusty");
    EXPECT_EQ(padSamples(), (std::vector<std::string>{"dusty0.wav", "dusty1.wav"}));
}

// Three program changes come in two blocks while the editor's question
// whether to unload the groove is open. Each would be a kit's load of its
// own: once the box closes only the last one loads.
TEST_F(TimerKitLoadsTest, OfTheProgramChangesThatWaitedForABoxOnlyTheLastLoads) {
    constexpr int kUnloadGroove = 8;
    inPerformanceSet(2, kit("Dusty", wav("dusty0.wav"), wav("dusty1.wav")));
    inPerformanceSet(3, kit("Crisp", wav("crisp0.wav"), wav("crisp1.wav")));
    inPerformanceSet(4, kit("Lofty", wav("lofty0.wav"), wav("lofty1.wav")));
    plugin().editorEvents = [&] { instrument->handleOpcode(kUnloadGroove, -1, 0, nullptr); };
    presenter.answers = {false};
    presenter.whileAsked = [&] {
        programChanges({2, 3});
        programChanges({4});
        request(vst2::effIdle);
        EXPECT_EQ(plugin().loadsEnded.load(), 0);
    };

    request(vst2::effEditIdle);
    plugin().editorEvents = nullptr;
    waitForLoads(1);
    request(vst2::effIdle);
    EXPECT_EQ(plugin().loadsEnded.load(), 1);
    EXPECT_EQ(kitName(), "Lofty");
    EXPECT_EQ(padSamples(), (std::vector<std::string>{"lofty0.wav", "lofty1.wav"}));
}

// The host loads its project while the first kit's question is open: that
// load cannot wait (the host's requests go on while a box is open). The kit
// load stops where it is, says so, and the project stands whole.
TEST_F(TimerKitLoadsTest, ALoadWhoseQuestionOutlivedItsStateStopsWithABoxThatSaysSo) {
    const std::string missing = wav("attic1.wav");
    inPerformanceSet(1, kit("Attic", wav("attic0.wav"), missing));
    std::vector<uint8_t> loaded = project("Live", wav("live0.wav"), wav("live1.wav"));
    ASSERT_FALSE(loaded.empty());
    std::filesystem::remove(missing);
    presenter.answers = {true};
    presenter.choices = {wav("found.wav")};
    intptr_t served = 0;
    presenter.whileAsked = [&] {
        served = request(vst2::effSetChunk, static_cast<intptr_t>(loaded.size()), loaded.data());
    };

    programChanges({1});
    waitForLoads(1);
    EXPECT_GT(served, 0);
    EXPECT_EQ(presenter.choosersShown(), 0u);
    ASSERT_EQ(kitName(), "Live");
    ASSERT_EQ(padSamples(), (std::vector<std::string>{"live0.wav", "live1.wav"}));
    EXPECT_EQ(bank(), loaded);
    EXPECT_TRUE(presenter.waitForBox(kStoppedCaption));
}

// The editor's "Clear Pads" while the kit's question is open empties every
// pad the load had begun to fill: like another kit's load, it leaves the load
// nothing to finish, so the load stops and says so rather than ending as a
// loaded kit of empty pads.
TEST_F(TimerKitLoadsTest, ALoadWhosePadsWereClearedMeanwhileStopsWithABoxThatSaysSo) {
    constexpr int kClearPads = 9;
    const std::string missing = wav("attic1.wav");
    inPerformanceSet(1, kit("Attic", wav("attic0.wav"), missing));
    std::filesystem::remove(missing);
    plugin().editorEvents = [&] { instrument->handleOpcode(kClearPads, -1, 0, nullptr); };
    presenter.answers = {true, true};
    presenter.choices = {wav("found.wav")};
    presenter.whileAsked = [&] { request(vst2::effEditIdle); };

    programChanges({1});
    waitForLoads(1);
    plugin().editorEvents = nullptr;
    EXPECT_EQ(presenter.choosersShown(), 0u);
    EXPECT_EQ(padSamples(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(presenter.waitForBox(kStoppedCaption));
}

// The edits the person makes in the editor while a kit load's question is
// open: each hands a part of the state over, beside the kit.
enum class Edit { kPadLoad, kPadPreviewRestored, kLoopLoad };

struct EditMeanwhile {
    const char* name;
    Edit edit;
};

class KitLoadBesideAnEditTest : public TimerKitLoadsTest,
                                public testing::WithParamInterface<EditMeanwhile> {
protected:
    template <typename Item>
    void send(int list, const std::string& path, int code) {
        Item item;
        item.path = path;
        GUI::LibrarianEvent<Item> event(list, item, code);
        instrument->handleEditorData(-1, &event);
    }
    // A pad file whose sample is `sample`.
    std::string padFile(const std::string& sample) {
        const std::string path = files / "snare.KQ_V_Pad";
        EXPECT_TRUE(maker(sample, "")->savePadFile(0, path.c_str(), false, false, false));
        return path;
    }
    std::string loopFile(const std::string& sample) {
        const std::string path = files / "groove.KQ_V_Loop";
        vst2::OwnedEffect<TestVintrel> made = maker("", "");
        EXPECT_TRUE(instrument_test::loadLoopSample(*made, sample, 5));
        EXPECT_TRUE(made->saveLoopFile(5, path.c_str(), false, false));
        return path;
    }
    // The editor's events of the edit, and the file name the edited pad or
    // loop then plays.
    std::function<void()> editorEvents(Edit edit, std::string* played) {
        using Tool::Search::LibrarianLoopItem_c;
        using Tool::Search::LibrarianPadItem_c;
        switch (edit) {
            case Edit::kPadLoad:
                *played = "snare.wav";
                return [this, file = padFile(wav("snare.wav"))] {
                    send<LibrarianPadItem_c>(kEditedPad, file, GUI::kLibrarianLoad);
                };
            case Edit::kPadPreviewRestored:
                *played = "";
                return [this, file = padFile(wav("snare.wav"))] {
                    send<LibrarianPadItem_c>(kEditedPad, file, GUI::kLibrarianPreview);
                    send<LibrarianPadItem_c>(kEditedPad, file, GUI::kLibrarianRestore);
                };
            case Edit::kLoopLoad:
                *played = "groove.wav";
                return [this, file = loopFile(files / "groove.wav")] {
                    send<LibrarianLoopItem_c>(0, file, GUI::kLibrarianLoad);
                };
        }
        return nullptr;
    }
    std::string playedAfterEdit(Edit edit) {
        if (edit != Edit::kLoopLoad)
            return fileName(instrument->samplePool().getZoneFileName(kEditedPad, 0));
        std::string text;
        instrument->loopSlicer(0).getTextString(0, WaveSlicer_c::kFilename, text);
        return fileName(text);
    }
    static std::string fileName(const std::string& path) {
        return std::filesystem::path(path).filename().string();
    }
    static constexpr int kEditedPad = 5;
};

// The question for a missing sample is open on the idle timer's thread while
// the editor loads a pad or a loop: the answer counts, the kit loads whole,
// and the edit stands beside it.
TEST_P(KitLoadBesideAnEditTest, AKitLoadWhoseQuestionOutlivedAnEditLoadsWhole) {
    const std::string missing = wav("attic1.wav");
    inPerformanceSet(1, kit("Attic", wav("attic0.wav"), missing));
    std::filesystem::remove(missing);
    std::string played;
    plugin().editorEvents = editorEvents(GetParam().edit, &played);
    presenter.answers = {true};
    presenter.choices = {wav("found.wav")};
    presenter.whileAsked = [&] { request(vst2::effEditIdle); };

    programChanges({1});
    waitForLoads(1);
    plugin().editorEvents = nullptr;
    request(vst2::effIdle);
    EXPECT_EQ(presenter.choosersShown(), 1u);
    EXPECT_EQ(kitName(), "Attic");
    EXPECT_EQ(padSamples(), (std::vector<std::string>{"attic0.wav", "found.wav"}));
    EXPECT_EQ(playedAfterEdit(GetParam().edit), played);
    EXPECT_FALSE(presenter.shown(kStoppedCaption));
}

INSTANTIATE_TEST_SUITE_P(Editor, KitLoadBesideAnEditTest,
                         testing::Values(EditMeanwhile{"PadLoad", Edit::kPadLoad},
                                         EditMeanwhile{"PadPreviewRestored",
                                                       Edit::kPadPreviewRestored},
                                         EditMeanwhile{"LoopLoad", Edit::kLoopLoad}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
