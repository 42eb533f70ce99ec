// Controller values and notes that reach the audio thread while another
// thread writes a parameter, as a host's automation thread does beside the
// render: a controller value that meets the write of its sound or of the
// settings every sound shares is written at the start of the next block,
// after the values before it; a note-on that meets a write into its pad,
// from the host or from a click in the editor, starts at the next block with
// its note-off after it; and a write of the
// shared settings (Master Volume, a groove's switch) holds none of the pads,
// so every note of a groove on pad 1 sounds beside it. The host's writes
// come through the plug-in record's setParameter on a thread of their own and
// stop inside their reaction, holding what the write holds, until the test
// has rendered what it needs: the overlap is certain, not left to luck.
#include "tests/instrument/values_beside_writes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "support/realtime_check.h"

namespace {

using namespace beside_writes;

// The controller's switch, the host write it meets, and how the test reads
// the switch.
struct SwitchCase {
    const char* name;
    Part_c* (*owner)(Vintrel_c&);
    int parameter;
    int part;
    int hostWrite;  // the id the other thread writes
};

Part_c* firstInsertOwner(Vintrel_c& plugin) {
    return &plugin.soundSettings();
}
Part_c* kitGrooveOwner(Vintrel_c& plugin) {
    return &plugin.groovePlayer(0);
}

class ControllerBesideWriteTest : public ValuesBesideWritesTest,
                                  public testing::WithParamInterface<SwitchCase> {};

// 127 before the write, then 127 and 0 while another thread's write holds
// what the controller's write must have: the value after the next block is
// 0, every time.
TEST_P(ControllerBesideWriteTest, ALastValueMeetingAWriteIsWrittenAtTheNextBlock) {
    const SwitchCase& c = GetParam();
    Part_c* owner = c.owner(plugin());
    assign(kSwitchController, c.part, stress_test::tableId(plugin(), owner, c.parameter));
    RealtimeCheck check;
    EXPECT_EQ(roundsEndingAtZero(c.hostWrite, [&] { return owner->getValue(c.part, c.parameter); }),
              kTries);
    EXPECT_TRUE(plugin().keptControllerValues().empty());
    EXPECT_TRUE(check.clean()) << check.report();
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ControllerBesideWriteTest,
    testing::Values(SwitchCase{"PadInsertBesidePadPan", &firstInsertOwner, P::kEffectOn, kPad,
                               param_id::padStrip(kPad, param_id::kPadPan)},
                    SwitchCase{"KitGrooveBesideMasterVolume", &kitGrooveOwner, M::kOnOff, 0,
                               param_id::kMasterVolume}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

// A controller's write passed on by a value link to a switch another
// thread's write holds waits as the controller's own value does: 127 then 0
// leave the linked switch at 0 after the next block, every time.
struct LinkedCase {
    const char* name;
    SwitchCase source;
    Part_c* (*linkedOwner)(Vintrel_c&);
    int linkedParameter;
};

class LinkedBesideWriteTest : public ValuesBesideWritesTest,
                              public testing::WithParamInterface<LinkedCase> {};

TEST_P(LinkedBesideWriteTest, ALinkedValueMeetingAWriteIsWrittenAtTheNextBlock) {
    const LinkedCase& c = GetParam();
    Part_c* owner = c.source.owner(plugin());
    Part_c* linkedOwner = c.linkedOwner(plugin());
    const int source = stress_test::tableId(plugin(), owner, c.source.parameter);
    const int linked = stress_test::tableId(plugin(), linkedOwner, c.linkedParameter);
    ASSERT_GE(linked, 0);
    assign(kSwitchController, c.source.part, source);
    plugin().linkParameters(source, linked, false);
    // 1 while both switches are on, 0 once both are off, -1 while they differ.
    const auto on = [&] {
        const int both = linkedOwner->getValue(kPad, c.linkedParameter) +
                         owner->getValue(c.source.part, c.source.parameter);
        return both == 1 ? -1 : both / 2;
    };
    RealtimeCheck check;
    EXPECT_EQ(roundsEndingAtZero(c.source.hostWrite, on), kTries);
    EXPECT_TRUE(plugin().keptControllerValues().empty());
    EXPECT_TRUE(check.clean()) << check.report();
}

// Each source's own guard is free; the write held is that of its link.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkedBesideWriteTest,
    testing::Values(LinkedCase{"PadInsertToKitGrooveBesideMasterVolume",
                               {"", &firstInsertOwner, P::kEffectOn, kPad, param_id::kMasterVolume},
                               &kitGrooveOwner,
                               M::kOnOff},
                    LinkedCase{"KitGrooveToPadInsertBesidePadPan",
                               {"", &kitGrooveOwner, M::kOnOff, 0,
                                param_id::padStrip(kPad, param_id::kPadPan)},
                               &firstInsertOwner,
                               P::kEffectOn}),
    [](const testing::TestParamInfo<LinkedCase>& info) { return info.param.name; });

// The note-off comes in the same block, after the note-on: both wait, and
// play in their order at the next block.
TEST_F(ValuesBesideWritesTest, ANoteMeetingAWriteIntoItsPadStartsAtTheNextBlock) {
    plugin().soundSettings().setValue(kPad, P::kGeneratorType, 1);
    const auto key = static_cast<uint8_t>(padKey());
    renderBlock(kFrames);
    plugin().padNotes.clear();
    RealtimeCheck check;
    // The blocks count as they end: the next block is counted as this one.
    const int nextBlock = plugin().readyBlocks + 1;
    {
        HeldWrite write(plugin(), param_id::padStrip(kPad, param_id::kPadPan), 0.25f);
        send({{10, 0x90, key, 100}, {100, 0x80, key, 0}});
        renderBlock(kFrames);
    }
    renderBlock(kFrames);
    const std::vector<PadNote> expected = {{true, nextBlock}, {false, nextBlock}};
    EXPECT_EQ(plugin().padNotes, expected);
    EXPECT_TRUE(check.clean()) << check.report();
}

// The editor's ways of playing pad 1, each through the opcode its control
// sends: the trigger pad, the pad map's audition and the current sound's
// audition (at its zone's root key, which is not the pad's trigger key).
struct ClickCase {
    const char* name;
    int tag;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class PadClickBesideWriteTest : public ValuesBesideWritesTest,
                                public testing::WithParamInterface<ClickCase> {
protected:
    void click(int velocity) {
        NoteC_c note(60, velocity, 0);
        plugin().handleOpcode(Synth::kOpcodeAudition, GetParam().tag, 0, &note);
    }
};

// Pressed and released in the window, then another thread's write into pad 1
// begins and is held across the block that takes the click: the note waits,
// and sounds once, with its release after it, in the block after.
TEST_P(PadClickBesideWriteTest, APadClickedBesideAWriteIntoItsSoundSoundsAtTheNextBlock) {
    plugin().soundSettings().setValue(kPad, P::kGeneratorType, 1);
    renderBlock(kFrames);
    plugin().padNotes.clear();
    RealtimeCheck check;
    // The blocks count as they end: the next block is counted as this one.
    const int nextBlock = plugin().readyBlocks + 1;
    click(100);
    click(0);
    {
        HeldWrite write(plugin(), param_id::padStrip(kPad, param_id::kPadPan), 0.25f);
        renderBlock(kFrames);
    }
    renderBlock(kFrames);
    const std::vector<PadNote> expected = {{true, nextBlock}, {false, nextBlock}};
    EXPECT_EQ(plugin().padNotes, expected);
    EXPECT_TRUE(check.clean()) << check.report();
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PadClickBesideWriteTest,
    testing::Values(ClickCase{"TriggerPad", param_id::kFirstPadNotesOn + kPad},
                    ClickCase{"PadMapAudition", param_id::kFirstPadKey + kPad},
                    ClickCase{"CurrentSoundAudition", param_id::kCurrentSoundNotesOn}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// The kit groove plays pad 1 on every 32nd while, from another thread, the
// host moves Master Volume and the editor switches a loop's groove on: each
// write stays inside its reaction for 16 blocks, longer than a 32nd lasts.
TEST_F(ValuesBesideWritesTest, EveryGrooveNoteOfPadOneSoundsBesideWritesOfTheSharedSettings) {
    plugin().soundSettings().setValue(kPad, P::kGeneratorType, 1);
    MIDIPlayer_c& groove = plugin().groovePlayer(0);
    groove.clearEvents();
    constexpr int kThirtySecond = M::kTicksPerQuarter / 8;
    for (int i = 0; i < 32; ++i) {
        groove.addEvent(i * kThirtySecond, 0x90, 0, padKey(), 100);
        groove.addEvent(i * kThirtySecond + kThirtySecond / 2, 0x80, 0, padKey(), 0);
    }
    groove.computeLoopLength(1);
    groove.setActive(true);
    const int loopSwitch = stress_test::tableId(plugin(), &plugin().groovePlayer(1), M::kOnOff);
    ASSERT_GE(loopSwitch, 0);
    const struct {
        int index;
        float value;
        Writer writer;
    } writes[] = {
        {param_id::kMasterVolume, 0.2f, Writer::Host}, {loopSwitch, 1.0f, Writer::Editor},
        {param_id::kMasterVolume, 0.8f, Writer::Host}, {loopSwitch, 1.0f, Writer::Editor},
        {param_id::kMasterVolume, 0.5f, Writer::Host},
    };
    renderBlock(kFrames);
    plugin().padNotes.clear();
    plugin().grooveNotes = 0;
    RealtimeCheck check;
    int notesBesideWrites = 0;
    for (const auto& w : writes) {
        HeldWrite write(plugin(), w.index, w.value, w.writer);
        const int before = plugin().grooveNotes;
        for (int b = 0; b < 16; ++b) renderBlock(kFrames);
        notesBesideWrites += plugin().grooveNotes - before;
    }
    ASSERT_GT(notesBesideWrites, 0);
    int started = 0;
    for (const PadNote& n : plugin().padNotes) started += n.on ? 1 : 0;
    EXPECT_EQ(started, plugin().grooveNotes);
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
