// MIDI to the host: controllers through the assignments only while "MIDI CC
// Mode" sends, notes always; the 'Y' commands of the block send them on the
// audio thread without allocating.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"
#include "support/realtime_check.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;
using Message = std::array<uint8_t, 4>;

// Values that setMode stores in the "MIDI CC Mode" setting. With 0 the tests expect no controller
// message at all, and with 1 controllers pass through the assignments.
constexpr int kReceiveOnly = 0;
constexpr int kReceiveAndSend = 1;

// Two assignments: part 2's entry 40 on channel 3 controller 7 and on
// channel 0 controller 1; the value is x scaled to 0..127.
class AssignedSynth : public TestSynth {
public:
    AssignedSynth() : TestSynth(scriptedHostCallback, instrumentCounts()) {}
    // Gives the k-th assignment of a parameter. Only part 2's entry 40 has any, and k above 1
    // returns false, so each call for it yields two messages. The value rounds x × 127: x = 1
    // gives 127.5, which truncates to 127, and x = 0 gives 0.
    bool controllerForParameter(int part, int entry, int k, float x, ControllerSend* out) override {
        if (part != 2 || entry != 40 || k > 1) return false;
        *out = {k == 0 ? 3 : 0, k == 0 ? 7 : 1, static_cast<int>(x * 127.0f + 0.5f)};
        return true;
    }
    // Assignment i goes to channel i % 16 and controller (20 + i) % 128 with value i, so i = 2
    // becomes 0xB2 22 2. Indices from `assignments` on return false.
    bool controllerForAssignment(int i, ControllerSend* out) override {
        if (i >= assignments) return false;
        *out = {i % 16, (20 + i) % 128, i};
        return true;
    }
    // Only entry 40 can be inverted, and only while the flag is set. The parameter test expects an
    // inverted x = 0 to send 127.
    bool isParameterInverted(int entry) const override { return entry == 40 && inverted; }
    int assignments = 3;
    bool inverted = false;
};

class SynthMidiOutputTest : public synth_test::ReadySynthTest<AssignedSynth> {
protected:
    void setMode(int mode) {
        synth.synthSettings().getParaSet()->setValue(0, SynGlo_c::kMidiCcMode, mode);
    }
};

TEST_F(SynthMidiOutputTest, ReceiveOnlySendsNotesButNoControllers) {
    setMode(kReceiveOnly);
    synth.sendControllerToHost(2, 7, 100);
    synth.sendAllControllers();
    synth.sendParameterAsController(2, 40);
    synth.sendNoteToHost(NoteC_c(60, 100, 4), true);
    synth.sendNoteToHost(NoteC_c(60, 0, 4), false);
    // 0x94 and 0x84 are note-on and note-off on channel 4. The three controller calls before them
    // add nothing, and the two events count 32 bytes.
    EXPECT_EQ(host.midiSent, (std::vector<Message>{{0x94, 60, 100, 0}, {0x84, 60, 0, 0}}));
    EXPECT_EQ(host.midiEventBytes, 32);
}

TEST_F(SynthMidiOutputTest, ReceiveAndSendSendsEveryAssignmentOfTheParameter) {
    setMode(kReceiveAndSend);
    synth.sendParameterAsController(2, 40);  // the entry is not in the table: x = 0
    synth.inverted = true;
    synth.sendParameterAsController(2, 40);
    synth.sendParameterAsController(1, 40);  // no assignment of part 1
    EXPECT_EQ(host.midiSent,
              (std::vector<Message>{
                  {0xB3, 7, 0, 0}, {0xB0, 1, 0, 0}, {0xB3, 7, 127, 0}, {0xB0, 1, 127, 0}}));
}

// Three assignments give three messages. With 500 assignments the send stops after 128.
TEST_F(SynthMidiOutputTest, AllControllersUpToTheFirstFreeAssignment) {
    setMode(kReceiveAndSend);
    synth.sendAllControllers();
    EXPECT_EQ(host.midiSent,
              (std::vector<Message>{{0xB0, 20, 0, 0}, {0xB1, 21, 1, 0}, {0xB2, 22, 2, 0}}));
    host.midiSent.clear();
    synth.assignments = 500;
    synth.sendAllControllers();
    EXPECT_EQ(host.midiSent.size(), 128u);
}

// Channel 99 becomes 15 (0xBF), controller 300 becomes 127 and value -4 becomes 0.
TEST_F(SynthMidiOutputTest, OutsideValuesAreLimitedToMidi) {
    setMode(kReceiveAndSend);
    synth.sendControllerToHost(99, 300, -4);
    synth.sendNoteToHost(NoteC_c(60, 100, 0), true);
    EXPECT_EQ(host.midiSent, (std::vector<Message>{{0xBF, 127, 0, 0}, {0x90, 60, 100, 0}}));
}

TEST_F(SynthMidiOutputTest, QueuedSendsRunInTheBlockWithoutAllocating) {
    setMode(kReceiveAndSend);
    std::vector<std::vector<float>> buffers(synth.channelCount(), std::vector<float>(64));
    std::vector<float*> outputs;
    for (auto& b : buffers) outputs.push_back(b.data());
    synth.processReplacing(nullptr, outputs.data(), 64);  // 'Y' is taken from now on
    // The -1, -1 command sends every assignment, three here, and the 2, 40 command sends two more,
    // so the one block sends five messages.
    synth.pushAudioCommand('Y', -1, -1, nullptr, nullptr, CmdBuffer_c::kAppendOnce);
    synth.pushAudioCommand('Y', 2, 40, nullptr, nullptr, CmdBuffer_c::kAppend);
    RealtimeCheck check;
    // The block runs on a thread of its own while RealtimeCheck is active, and the check must come
    // back clean.
    std::thread audio([&] { synth.processReplacing(nullptr, outputs.data(), 64); });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(host.midiSent.size(), 5u);
}

}  // namespace
