// The idle path: error boxes and part changes raised on the audio thread run
// at the next idle tick, records the audio thread passes on reach the idle
// side, the engine's opcodes and the vendor-specific mouse wheel.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/parts/part.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"
#include "platform/os/recording_trace_sink.h"
#include "platform/os/scripted_presenter.h"
#include "support/realtime_check.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

// A four-character code, first character in the highest byte.
constexpr int32_t code4(const char (&text)[5]) {
    // Each character is shifted into its own byte, first character highest. The shifts go through
    // uint32_t so they stay unsigned before the result is cast back to int32_t.
    return static_cast<int32_t>(
        (static_cast<uint32_t>(text[0]) << 24) | (static_cast<uint32_t>(text[1]) << 16) |
        (static_cast<uint32_t>(text[2]) << 8) | static_cast<uint32_t>(text[3]));
}
// vendorSpecific must see exactly these two codes as its first two arguments before it passes a
// wheel value to the editor.
constexpr int32_t kVendor = code4("stCA");
constexpr int32_t kWheel = code4("Whee");

// Copies the text into a heap array whose ownership moves into postErrorBox through the
// unique_ptr.
std::unique_ptr<char[]> heapText(const char* text) {
    auto copy = std::make_unique<char[]>(std::strlen(text) + 1);
    std::strcpy(copy.get(), text);
    return copy;
}

// Records where its change handling ran.
class WatchedPart : public Part_c {
public:
    // Notes the thread each change ran on, so a test can check that a deferred change arrived off
    // the audio thread.
    void parameterChanged(int slot, int param) override {
        changes.push_back({slot, param, isAudioThread()});
    }
    struct Change {
        int slot;
        int param;
        bool onAudioThread;
        // The defaulted equality lets a test compare a whole list of changes in one expectation.
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
};

class WheelEditor : public SynthEditor_i {
public:
    void parameterChanged(int, int) override {}
    void requestFullRefresh() override {}
    void applyControlColor(int) override {}
    // Counts the swaps, so the test can see opcode 51 reach the editor.
    void toggleBackFrame() override { ++backFrameSwaps; }
    // Keeps every wheel value it receives and reports it handled.
    bool onWheel(int value) override {
        wheels.push_back(value);
        return true;
    }
    void idle() override {}
    void showNote(bool, const NoteC_c&) override {}
    void resetNoteDisplays() override {}
    std::vector<int> wheels;
    int backFrameSwaps = 0;
};

// Records the preset steps of the opcode table.
class IdleSynth : public TestSynth {
public:
    IdleSynth() : TestSynth(scriptedHostCallback, instrumentCounts()) {}
    // Puts the direction into one int. A forward step records the part number and a backward step
    // records -1000 - part, so a backward step of part 9 records -1009.
    void stepPartPresetFile(int part, bool forward) override {
        steps.push_back(forward ? part : -1000 - part);
    }
    std::vector<int> steps;
};

// The fixture supplies a ready IdleSynth as synth, and the presenter collects the error boxes that
// the idle path shows.
class SynthIdleTest : public synth_test::ReadySynthTest<IdleSynth> {
protected:
    vintrel::testing::ScriptedPresenter presenter;
};

TEST_F(SynthIdleTest, AnErrorRaisedOnTheAudioThreadShowsOnTheIdlePath) {
    std::unique_ptr<char[]> message = heapText("format mismatch");
    std::thread audio([&] {
        // For its lifetime the scope marks this thread as the audio thread, so postErrorBox queues
        // the box instead of showing it.
        AudioThreadScope audioThread;
        synth.postErrorBox("Load Error", std::move(message));
    });
    audio.join();
    EXPECT_TRUE(presenter.errors.empty());
    synth.idleTick();
    // The box shows only at the idle tick. The presenter stores the caption and the text joined by
    // a bar.
    EXPECT_EQ(presenter.errors, (std::vector<std::string>{"Load Error|format mismatch"}));
    // A second tick finds the queue drained, so the box is shown just once.
    synth.idleTick();
    EXPECT_EQ(presenter.errors.size(), 1u);
}

// The leak check of the sanitizer build shows that every refused message is
// freed; the idle side traces how many were refused.
TEST_F(SynthIdleTest, RefusedErrorsAreFreedAndCountedOnTheIdleSide) {
    vintrel::testing::RecordingTraceSink trace;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        // The thousand posts are meant to outrun the queue, and the test requires at least one
        // refusal.
        for (int i = 0; i < 1000; ++i) synth.postErrorBox("Load Error", heapText("lost"));
    });
    audio.join();
    // The count is read before the tick. Every accepted box shows at that tick, so shown plus
    // refused makes 1000.
    const unsigned refused = synth.idleQueue().refusedFromAudioThread();
    EXPECT_GT(refused, 0u);
    synth.idleTick();
    EXPECT_EQ(presenter.errors.size(), 1000u - refused);
    // The tick writes exactly one trace line, and that line names the refused count.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find(std::to_string(refused) + " command records refused"),
              std::string::npos);
    synth.idleTick();
    EXPECT_EQ(trace.lines.size(), 1u);  // nothing new refused, nothing traced
}

TEST_F(SynthIdleTest, APartChangeDeferredFromTheAudioThreadRunsAtTheIdleTick) {
    WatchedPart part;
    // check.clean() must hold for what ran on the audio thread; report() explains any failure.
    RealtimeCheck check;
    bool queued = false;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        queued = synth.deferParameterChange(&part, 12, 345);
        synth.deferParameterChange(&part, 12, 345);  // the same change once
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_TRUE(queued);
    EXPECT_TRUE(part.changes.empty());
    synth.idleTick();
    // The change was deferred twice but ran once, at the tick, off the audio thread, with slot 12
    // and value 345.
    EXPECT_EQ(part.changes, (std::vector<WatchedPart::Change>{{12, 345, false}}));
    // A null part and a value of 40000 are both refused, so neither is queued.
    EXPECT_FALSE(synth.deferParameterChange(nullptr, 1, 2));
    EXPECT_FALSE(synth.deferParameterChange(&part, 1, 40000));
}

TEST_F(SynthIdleTest, AudioRecordsOfTheIdlePathArePassedOnByTheBlock) {
    // The 'O' record pushed to the audio queue is handed on to the idle side by the next render,
    // which leaves the audio queue empty. Only the idle tick applies it and sets part 7.
    renderOnce();
    synth.pushAudioCommand('O', 7, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
    renderOnce();
    EXPECT_EQ(synth.audioQueue().count(), 0);
    EXPECT_EQ(synth.getCurrentPart(), 0);
    synth.idleTick();
    EXPECT_EQ(synth.getCurrentPart(), 7);
}

TEST_F(SynthIdleTest, RecordsPushedDuringTheDrainRunInTheSameTick) {
    synth.pushIdleCommand(200, 3, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
    synth.pushIdleCommand('O', 4, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
    // One tick drains both records, so the 'O' record behind the 200 still sets part 4, and the
    // queue ends empty.
    synth.idleTick();
    EXPECT_EQ(synth.getCurrentPart(), 4);
    EXPECT_EQ(synth.idleQueue().count(), 0);
}

// code is the opcode and part and value are its arguments. answer is the table's reply and steps
// are the preset steps it recorded.
struct OpcodeCase {
    int code;
    int part;
    int value;
    bool answer;
    std::vector<int> steps;  // forward: the part; backward: -1000 - part
};

class SynthOpcodeTest : public SynthIdleTest, public testing::WithParamInterface<OpcodeCase> {};

TEST_P(SynthOpcodeTest, TheEngineTableAnswersAndStepsPresets) {
    // Current part 9 is the part that the arrow keys and opcode 16 step, so their backward steps
    // read -1009 whatever part the case passes.
    synth.setCurrentPart(9);
    const OpcodeCase& c = GetParam();
    EXPECT_EQ(synth.handleOpcode(c.code, c.part, c.value, nullptr), c.answer);
    EXPECT_EQ(synth.steps, c.steps);
    // Every opcode leaves the host call depth back at zero.
    EXPECT_EQ(synth.hostCallDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SynthOpcodeTest,
    testing::Values(OpcodeCase{5, 2, 267, true, {-1009}},  // 267 mod 256 = 11, left arrow
                    OpcodeCase{5, 2, 13, true, {9}},       // right arrow
                    OpcodeCase{5, 2, 12, false, {}}, OpcodeCase{5, 2, -245, true, {-1009}},
                    OpcodeCase{15, 3, 0, true, {3}}, OpcodeCase{16, -1, 0, true, {-1009}},
                    OpcodeCase{51, 0, 0, true, {}}, OpcodeCase{62, 0, 0, true, {}},
                    OpcodeCase{63, 0, 0, true, {}}, OpcodeCase{64, 0, 0, true, {}},
                    OpcodeCase{91, 0, 0, true, {}}, OpcodeCase{90, 0, 0, false, {}},
                    OpcodeCase{200, 0, 0, false, {}}));

TEST_F(SynthIdleTest, TheVendorOpcodeCarriesTheEditorsWheel) {
    // Without an editor the wheel has nowhere to go, so the answer is 0.
    EXPECT_EQ(synth.vendorSpecific(kVendor, kWheel, nullptr, 3.0f), 0);  // no editor yet
    WheelEditor editor;
    synth.setEditor(&editor);
    EXPECT_EQ(synth.vendorSpecific(kVendor, kWheel, nullptr, -2.0f), 1);
    // Changing the last character of either code answers 0, and the editor records nothing.
    EXPECT_EQ(synth.vendorSpecific(code4("stCB"), kWheel, nullptr, 5.0f), 0);
    EXPECT_EQ(synth.vendorSpecific(kVendor, code4("Whex"), nullptr, 5.0f), 0);
    EXPECT_EQ(editor.wheels, (std::vector<int>{-2}));
    // Opcode 51 toggles the editor's back frame.
    EXPECT_TRUE(synth.handleOpcode(51, -1, 0, nullptr));
    EXPECT_EQ(editor.backFrameSwaps, 1);
    // The editor is a local, so it is detached before it goes out of scope.
    synth.setEditor(nullptr);
}

TEST_F(SynthIdleTest, TheEditorsCallsCountAsHostCalls) {
    // Editor calls nest: each enter raises the host call depth by one and each leave lowers it,
    // starting from whatever depth the fixture left.
    const int before = synth.hostCallDepth();
    synth.enterEditorCall();
    synth.enterEditorCall();
    EXPECT_EQ(synth.hostCallDepth(), before + 2);
    synth.leaveEditorCall();
    synth.leaveEditorCall();
    EXPECT_EQ(synth.hostCallDepth(), before);
}

TEST_F(SynthIdleTest, TheHostsIdleCallRunsATick) {
    synth.pushIdleCommand('O', 5, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
    // fxIdle runs one idle tick, which applies the queued part change, and answers 1.
    EXPECT_EQ(synth.fxIdle(), 1);
    EXPECT_EQ(synth.getCurrentPart(), 5);
}

}  // namespace

namespace {

// Answers a fixed value when polled.
class PolledInstrument : public Instrument_c {
public:
    explicit PolledInstrument(float answer) : Instrument_c(2), answer_(answer) {}
    // Returns its fixed answer whatever value it is asked about.
    float polledValue(float) override { return answer_; }

private:
    float answer_;
};

}  // namespace

TEST_F(SynthIdleTest, PollingAsksTheOtherPartsInOrderForTheFirstValueThatCounts) {
    std::vector<Instrument_c*>& parts = synth.parts();
    // The fixture's own parts are saved here and put back before the local instruments go out of
    // scope.
    Instrument_c* const kept[] = {parts[0], parts[1], parts[2], parts[3]};
    PolledInstrument asker(0.9f), faint(-0.0005f), first(-0.25f), second(0.5f);
    parts[0] = &asker;
    parts[1] = &faint;
    parts[2] = &first;
    parts[3] = &second;
    // Asked from part 0, part 1's -0.0005 does not count, so part 2's -0.25 is taken ahead of part
    // 3's 0.5. Asked from part 2, the scan starts again at part 0 and takes its 0.9.
    EXPECT_FLOAT_EQ(synth.pollOtherParts(0, 1.0f), -0.25f);
    EXPECT_FLOAT_EQ(synth.pollOtherParts(2, 1.0f), 0.9f);
    for (int i = 0; i < 4; ++i) parts[i] = kept[i];
    // With the fixture's parts back, no part gives a value that counts, and the result is 0.
    EXPECT_FLOAT_EQ(synth.pollOtherParts(0, 1.0f), 0.0f);
}
