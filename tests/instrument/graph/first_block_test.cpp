// The first block a host renders after it opened and resumed an instance: a
// note it sends with that block plays from its offset, and the block carries
// no reset work of its own (open and resume did it before any block ran).
#include <gtest/gtest.h>

#include "opened_instrument.h"
#include "platform/vst2/vst_events.h"

namespace {

using graph_test::OpenedInstrument;

constexpr int kKitChannel = 0;
constexpr int kPadZeroKey = 35;

class FirstBlockTest : public OpenedInstrument {
protected:
    // One note-on at `offset`, as a host's events before its block.
    void sendNoteOn(int offset, int key, int velocity) {
        vst2::VstMidiEvent note;
        note.deltaFrames = offset;
        note.midiData[0] = static_cast<char>(0x90 | kKitChannel);
        note.midiData[1] = static_cast<char>(key);
        note.midiData[2] = static_cast<char>(velocity);
        vst2::VstEvents list;
        list.numEvents = 1;
        list.events[0] = reinterpret_cast<vst2::VstEvent*>(&note);
        instrument->processEvents(&list);
    }
};

TEST_F(FirstBlockTest, ANoteSentWithTheFirstBlockAfterResumeSounds) {
    openWithoutABlock();
    sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 2);  // "Kick 1": no sample needed
    EXPECT_EQ(instrument->queuedAudioCommands(), 0);
    sendNoteOn(0, kPadZeroKey, 100);
    renderBlock(256);
    EXPECT_GT(outputs->peak(0, 256), 0.01f);
    EXPECT_GT(outputs->peak(1, 256), 0.01f);
}

}  // namespace
