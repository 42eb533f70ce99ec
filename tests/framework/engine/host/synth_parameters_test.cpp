// The parameter interface of the plug-in object: an index reaches a part's
// parameter through the table, the host and the editor read and write through
// it, links pass values on once, the current part moves, and the engine
// reacts to changes of its own settings.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"
#include "framework/engine/instruments/instrument.h"
#include "platform/os/presenter.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

// Table entries of these tests.
constexpr int kVeloLo = 7;      // per-part "Velo Lo" of the current part, named
constexpr int kMute = 8;        // per-part "Mute" of the current part
constexpr int kSolo = 9;        // per-part "Solo" of the current part
constexpr int kCcMode = 11;     // synth-global "MIDI CC Mode"
constexpr int kKeyboard = 12;   // synth-global "keyboard"
constexpr int kTune = 20;       // synth-global "Glo Tune"
constexpr int kMasterVol = 21;  // synth-global "Master Vol"
constexpr int kUnfilled = 100;  // an entry the table never defines
// Passed as the part of an entry, it makes the entry act on whichever part setCurrentPart chose,
// as the solo test relies on.
constexpr int kCurrent = -1;
constexpr int kNoSelect = 1000;  // part 0 without selecting it

// Counts the error boxes instead of showing them.
class CountingPresenter : public vintrel::os::Presenter_i {
public:
    // Joins caption and text with ": ", the exact form the preset-load test compares.
    void showError(const std::string& caption, const std::string& text) override {
        errors.push_back(caption + ": " + text);
    }
    // Answers no to every question and returns an empty path.
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::string choosePath(const vintrel::os::ChooserRequest&) override { return {}; }
    std::vector<std::string> errors;
};

class ParameterSynth : public TestSynth {
public:
    ParameterSynth() : TestSynth(scriptedHostCallback, instrumentCounts()) {}
    // allocated() makes a second open return early, so the entries and name groups are defined
    // only once.
    void open() override {
        if (allocated()) return;
        TestSynth::open();
        auto& table = parameterTable();
        // Velo Lo has a name and kCurrent as its part. Mute and Solo follow the same current part.
        table[kVeloLo].define(kVeloLo, "Velo Lo", 1, kCurrent, 0, &partSettings(),
                              SynGloIns_c::kLowestVelocity, 0, 0);
        table[kMute].define(kMute, "Mute", 0, kCurrent, 0, &partSettings(), SynGloIns_c::kMute, 0,
                            0);
        table[kSolo].define(kSolo, "Solo", 0, kCurrent, 0, &partSettings(), SynGloIns_c::kSolo, 0,
                            0);
        defineGlobal(kCcMode, "MIDI CC Mode", SynGlo_c::kMidiCcMode);
        defineGlobal(kKeyboard, "keyboard", SynGlo_c::kKeyboard);
        defineGlobal(kTune, "Glo Tune", SynGlo_c::kGloTune);
        defineGlobal(kMasterVol, "Master Vol", SynGlo_c::kMasterVol);
        // The naming-group test relies on these two groups. Editing a part in 0..47 writes the
        // display of every part in that range, editing part 60 writes only part 60's display, and
        // part 49 belongs to neither group.
        addNameGroup(4779, 0, 48, 1, 2);
        addNameGroup(5000, 51, 435, 0, 2);
    }
    // Counts the queued records with the given code without consuming them. Everything is popped
    // into kept and then pushed back in the same order.
    int audioRecords(uint8_t code) {
        std::vector<CmdRecord> kept;
        CmdRecord record;
        int n = 0;
        while (audioQueue().pop(&record)) {
            if (record.code == code) ++n;
            kept.push_back(record);
        }
        for (const CmdRecord& r : kept) audioQueue().push(&r, CmdBuffer_c::kAppend);
        return n;
    }
    // Empties the audio queue and returns its records in pop order. Tests call it first to discard
    // whatever earlier steps queued.
    std::vector<CmdRecord> drainAudio() {
        std::vector<CmdRecord> out;
        CmdRecord record;
        while (audioQueue().pop(&record)) out.push_back(record);
        return out;
    }

private:
    // Each global entry is bound to synthSettings and the given setting id, with kNoSelect as its
    // part.
    void defineGlobal(int index, const char* name, int id) {
        parameterTable()[index].define(index, name, 0, kNoSelect, 0, &synthSettings(), id, 0, 0);
    }
};

class SynthParametersTest : public synth_test::ReadySynthTest<ParameterSynth> {
protected:
    int partValue(int part, int id) { return synth.partSettings().getValue(part, id); }
    // Reads the text that the naming groups write into a part's global display. It stays empty
    // while no group has named that part.
    std::string display(int part) {
        std::string text;
        synth.partSettings().getTextString(part, SynGloIns_c::kGlobalDisplay, text);
        return text;
    }
};

// With a stride of 5600, index 5607 is entry 7 on part 1. The value 1.0 stores 127 there, and part
// 0 keeps its value.
TEST_F(SynthParametersTest, IndexBeyondTheStrideAddressesTheEntryOnThatPart) {
    const int before = partValue(0, SynGloIns_c::kLowestVelocity);
    synth.setParameter(5600 + kVeloLo, 1.0f);
    EXPECT_EQ(partValue(1, SynGloIns_c::kLowestVelocity), 127);
    EXPECT_EQ(partValue(0, SynGloIns_c::kLowestVelocity), before);
}

// Indices 4500 and 5575 read "hidden", 5576 through 5599 read "reserved", and 5607 wraps to entry
// 7 of part 1. An entry the table never defines gets "-" as both label and display.
TEST_F(SynthParametersTest, NamesAndLabelsByIndexRange) {
    struct Case {
        int index;
        const char* name;
    };
    const Case cases[] = {{kVeloLo, "Velo Lo"}, {5600 + kVeloLo, "Velo Lo"}, {4500, "hidden"},
                          {5575, "hidden"},     {5576, "reserved"},          {5599, "reserved"}};
    for (const Case& c : cases) {
        char text[Synth::kHostTextLength] = {};
        synth.getParameterName(c.index, text);
        EXPECT_STREQ(text, c.name) << c.index;
    }
    char label[Synth::kHostTextLength] = {};
    synth.getParameterLabel(kUnfilled, label);
    EXPECT_STREQ(label, "-");
    synth.getParameterDisplay(kUnfilled, label);
    EXPECT_STREQ(label, "-");
}

// A part count of -1 keeps the engine from opening. After that, index 3's name reads
// "uninitialized" and its label "---".
TEST_F(SynthParametersTest, AnEngineThatCannotOpenIsUninitialized) {
    SynthCounts counts = instrumentCounts();
    counts.partCount = -1;
    TestSynth broken(scriptedHostCallback, counts);
    char text[Synth::kHostTextLength] = {};
    broken.getParameterName(3, text);
    EXPECT_STREQ(text, "uninitialized");
    broken.getParameterLabel(3, text);
    EXPECT_STREQ(text, "---");
}

// Every pair of a negative, reserved, past-the-last-part or largest index with a value below 0,
// above 1, NaN or infinite must leave getParameter between 0 and 1. A NaN written to Velo Lo must
// not move part 0's stored value, which the test expects to be 1.
TEST_F(SynthParametersTest, OutsideIndicesAndValuesStayInBounds) {
    const float values[] = {-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    const int indices[] = {-1, -5600, 5576, 5599, 5600 * 435 + kVeloLo, 2147483647};
    for (int index : indices) {
        for (float v : values) {
            synth.setParameter(index, v);
            synth.setParameterAutomated(index, v);
            EXPECT_GE(synth.getParameter(index), 0.0f);
            EXPECT_LE(synth.getParameter(index), 1.0f);
        }
    }
    synth.setParameter(kVeloLo, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(partValue(0, SynGloIns_c::kLowestVelocity), 1);
}

// An index names part × stride + entry: one past the last part is not the
// last part's, and a value that is no number is no value at all.
TEST_F(SynthParametersTest, IndexPastTheLastPartOrAValueThatIsNoNumberChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int index;
        float value;
        int part;
    };
    // Parts run 0..434, so 435 × 5600 + 7 is one past the last part. Each case watches the part
    // its index would reach, or the last part for indices past the end.
    const Case cases[] = {
        {"one part past the last", 435 * 5600 + kVeloLo, 1.0f, 434},
        {"largest index", 2147483647, 1.0f, 434},
        {"not a number", kVeloLo, nan, 0},
        {"not a number on a part", 3 * 5600 + kVeloLo, nan, 3},
    };
    // Clears the audio queue so that the 'Y' count afterwards sees only what these cases queue.
    synth.drainAudio();
    for (const Case& c : cases) {
        // Each case starts from 60, so a write through either call would show.
        synth.partSettings().getParaSet()->setValue(c.part, SynGloIns_c::kLowestVelocity, 60);
        synth.setParameter(c.index, c.value);
        synth.applyParameter(c.index, c.value);
        EXPECT_EQ(partValue(c.part, SynGloIns_c::kLowestVelocity), 60) << c.what;
    }
    EXPECT_EQ(synth.audioRecords('Y'), 0);
    // The last part itself is still reachable: 434 × 5600 + 7 sets its Velo Lo to 127.
    synth.setParameter(434 * 5600 + kVeloLo, 1.0f);
    EXPECT_EQ(partValue(434, SynGloIns_c::kLowestVelocity), 127);
}

// The link from Glo Tune to Master Vol runs both ways, yet one write fires Master Vol's callback
// only once. The value is compared within 0.05, not exactly.
TEST_F(SynthParametersTest, TwoWayLinkSetsTheOtherOnceAndStops) {
    int callbacks = 0;
    synth.parameterTable()[kMasterVol].callback = [&](int, Part_c*, int) { ++callbacks; };
    synth.linkParameters(kTune, kMasterVol, true);
    synth.setParameter(kTune, 0.25f);
    EXPECT_NEAR(synth.getNormalizedParameter(kMasterVol), 0.25f, 0.05f);
    EXPECT_EQ(callbacks, 1);
}

// Three entries share tag 1 and one does not. A refresh runs the shared callback once and the own
// callback once, and the next part's refresh runs the shared one again.
TEST_F(SynthParametersTest, RefreshRunsAnOperationSharedByATagOnce) {
    int shared = 0;
    int own = 0;
    auto& table = synth.parameterTable();
    for (int index : {kCcMode, kKeyboard, kTune}) {
        table[index].callback = [&](int, Part_c*, int) { ++shared; };
        table[index].callbackTag = 1;
    }
    table[kMasterVol].callback = [&](int, Part_c*, int) { ++own; };
    synth.refreshPart(0);
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(own, 1);
    synth.refreshPart(1);
    EXPECT_EQ(shared, 2);
}

TEST_F(SynthParametersTest, StepAtTheTopOfTheRangeStaysThere) {
    synth.setParameterAutomated(kVeloLo, 1.0f);
    synth.stepParameter(kVeloLo, true);
    EXPECT_FLOAT_EQ(synth.getNormalizedParameter(kVeloLo), 1.0f);
}

// 300 is kept as the current part, but the kEditIns setting stores 64 for it. The kEdited flag
// moves to part 300 and leaves part 0.
TEST_F(SynthParametersTest, CurrentPartBeyondEditInsRangeStores64) {
    synth.setCurrentPart(300);
    EXPECT_EQ(synth.getCurrentPart(), 300);
    EXPECT_EQ(synth.synthSettings().getValue(0, SynGlo_c::kEditIns), 64);
    EXPECT_EQ(partValue(300, SynGloIns_c::kEdited), 1);
    EXPECT_EQ(partValue(0, SynGloIns_c::kEdited), 0);
}

// A block runs first because sends queued before the first block are dropped, as the next test
// shows. Moving the mode to 1 must then queue exactly one 'Y' with -1, -1, the send of every
// assignment.
TEST_F(SynthParametersTest, ControllerModeFromReceiveOnlyToSendQueuesOneSendOfAll) {
    renderOnce();
    synth.drainAudio();
    synth.setParameterAutomated(kCcMode, 0.0f);
    EXPECT_EQ(synth.audioRecords('Y'), 1);  // the host write's own send
    synth.drainAudio();
    synth.setParameterAutomated(kCcMode, 1.0f);
    const std::vector<CmdRecord> records = synth.drainAudio();
    int all = 0;
    // Each bool adds 0 or 1, so this counts the records that match.
    for (const CmdRecord& r : records) all += r.code == 'Y' && r.first == -1 && r.second == -1;
    EXPECT_EQ(all, 1);
}

TEST_F(SynthParametersTest, ControllerSendsBeforeTheFirstBlockAreDropped) {
    synth.setParameterAutomated(kCcMode, 0.0f);
    synth.setParameterAutomated(kCcMode, 1.0f);
    EXPECT_EQ(synth.audioRecords('Y'), 0);
}

// The value 60100 must queue one 'Q' note-on for key 60 at velocity 100, while 200000 and 250000
// must queue nothing.
TEST_F(SynthParametersTest, KeyboardValuePlaysKeyAndVelocity) {
    struct Case {
        int value;
        bool plays;
    };
    for (const Case c : {Case{60100, true}, Case{200000, false}, Case{250000, false}}) {
        synth.drainAudio();
        synth.synthSettings().getParaSet()->setValue(0, SynGlo_c::kKeyboard, c.value);
        synth.parameterChanged(0, &synth.synthSettings(), SynGlo_c::kKeyboard);
        const std::vector<CmdRecord> records = synth.drainAudio();
        ASSERT_EQ(records.size(), c.plays ? 1u : 0u) << c.value;
        if (!c.plays) continue;
        EXPECT_EQ(records[0].code, 'Q');
        EXPECT_EQ(records[0].midi[0], 0x90);
        EXPECT_EQ(records[0].midi[1], 60);
        EXPECT_EQ(records[0].midi[2], 100);
    }
}

// Part 2 is muted before any solo. Soloing parts 3 and 5 mutes every other part of the first
// eight, and unsoloing 5, then 3, brings back only part 2's mute.
TEST_F(SynthParametersTest, SoloThenUnsoloBringsBackTheEarlierMutes) {
    renderOnce();
    synth.partSettings().getParaSet()->setValue(2, SynGloIns_c::kMute, 1);
    synth.setCurrentPart(3);
    synth.setParameterAutomated(kSolo, 1.0f);
    synth.setCurrentPart(5);
    synth.setParameterAutomated(kSolo, 1.0f);
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(partValue(p, SynGloIns_c::kMute), p == 3 || p == 5 ? 0 : 1) << p;
    }
    synth.setParameterAutomated(kSolo, 0.0f);
    synth.setCurrentPart(3);
    synth.setParameterAutomated(kSolo, 0.0f);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(partValue(p, SynGloIns_c::kMute), p == 2 ? 1 : 0) << p;
}

// Each part gets a different Velo Lo, 1 + p % 100, so a display shows whose value it carries.
TEST_F(SynthParametersTest, NamingGroupsComposeForTheirRanges) {
    for (int p = 0; p < 435; ++p) {
        synth.partSettings().getParaSet()->setValue(p, SynGloIns_c::kLowestVelocity, 1 + p % 100);
    }
    synth.setCurrentPart(5);
    synth.setParameterAutomated(kVeloLo, 0.5f);
    for (int p = 0; p < 48; ++p) {
        const int v = partValue(p, SynGloIns_c::kLowestVelocity);
        // rfind from position 0 matches only at the start, so this checks that the display begins
        // with the value.
        EXPECT_EQ(display(p).rfind(std::to_string(v), 0), 0u) << p << " " << display(p);
    }
    // Editing part 5 names no part outside 0..47, so parts 48 and 60 stay empty.
    EXPECT_EQ(display(48), "");
    EXPECT_EQ(display(60), "");

    synth.setCurrentPart(60);
    synth.setParameterAutomated(kVeloLo, 0.25f);
    EXPECT_EQ(display(60).rfind(std::to_string(partValue(60, SynGloIns_c::kLowestVelocity)), 0),
              0u);
    EXPECT_EQ(display(61), "");

    // Editing part 49, which is in neither group, leaves its own display empty and part 0's
    // unchanged.
    const std::string pad0 = display(0);
    synth.setCurrentPart(49);
    synth.setParameterAutomated(kVeloLo, 0.75f);
    EXPECT_EQ(display(49), "");
    EXPECT_EQ(display(0), pad0);
}

// A group beyond the second is dropped, so the count stays 2.
TEST_F(SynthParametersTest, AThirdNamingGroupIsIgnored) {
    synth.addNameGroup(1, 0, 435, 0, 3);
    EXPECT_EQ(synth.nameGroups().count(), 2);
}

TEST_F(SynthParametersTest, PushedNotesFollowPadVelocityAndTheWindowFlag) {
    struct Case {
        int padVelocity;
        int velocity;
        bool window;
        uint8_t code;
        uint8_t status;
        uint8_t sent;
    };
    // The cases pair pad velocity 1 with the window flag and 0 without it. The first kind gives
    // 'Q' with the velocity kept, 0 turned into a note-off and 300 limited to 127. The second kind
    // gives 'X' with a nonzero velocity sent as 127.
    const Case cases[] = {{1, 0, true, 'Q', 0x80, 0},
                          {1, 40, true, 'Q', 0x90, 40},
                          {0, 40, false, 'X', 0x90, 127},
                          {0, 0, false, 'X', 0x80, 0},
                          {1, 300, true, 'Q', 0x90, 127}};
    for (const Case& c : cases) {
        synth.drainAudio();
        synth.systemSettings().getParaSet()->setValue(0, SysGlo_c::kPadVelocity, c.padVelocity);
        NoteC_c note;
        note.key = 20;
        note.velocity = c.velocity;  // unclamped: the push limits it
        note.channel = 0;
        // pushNoteCommand must report success, and the record must name part 4 as its first field.
        ASSERT_TRUE(synth.pushNoteCommand(4, note, c.window));
        const std::vector<CmdRecord> records = synth.drainAudio();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].code, c.code);
        EXPECT_EQ(records[0].first, 4);
        EXPECT_EQ(records[0].midi[0], c.status);
        EXPECT_EQ(records[0].midi[2], c.sent);
    }
}

// The counting presenter replaces the boxes for this test, and setPresenter(nullptr) clears it
// again before boxes goes out of scope.
TEST_F(SynthParametersTest, PresetLoadRaisedOnTheAudioThreadGoesToTheIdlePathAndItsBox) {
    CountingPresenter boxes;
    vintrel::os::setPresenter(&boxes);
    synth.partSettings().setText(4, SynGloIns_c::kPresetLoadPath, "/nowhere/preset.fxp");
    {
        AudioThreadScope audio;
        // Under AudioThreadScope the change is not loaded here. Instead it queues one 'L' record
        // for part 4 and the path setting on the idle queue, and no box opens.
        synth.parameterChanged(4, &synth.partSettings(), SynGloIns_c::kPresetLoadPath);
    }
    EXPECT_TRUE(boxes.errors.empty());
    CmdRecord record;
    ASSERT_TRUE(synth.idleQueue().pop(&record));
    EXPECT_EQ(record.code, 'L');
    EXPECT_EQ(record.first, 4);
    EXPECT_EQ(record.second, SynGloIns_c::kPresetLoadPath);
    // The idle side reads the file; one that cannot be read is reported by
    // the next idle tick, never by a box opened inside the reaction.
    synth.parameterChanged(record.first, static_cast<Part_c*>(record.data), record.second);
    EXPECT_TRUE(boxes.errors.empty());
    synth.idleTick();
    EXPECT_EQ(boxes.errors,
              std::vector<std::string>{"Load Error: This preset could not be loaded!"});
    vintrel::os::setPresenter(nullptr);
}

// Keeps what the engine routes to it.
class RecordingPart : public Instrument_c {
public:
    // Records each event's offset and status byte and reports the event as queued.
    RecordingPart() : Instrument_c(2) {}
    bool queueMidiEvent(int offset, const uint8_t* bytes) override {
        received.push_back({offset, bytes[0]});
        return true;
    }
    std::vector<std::pair<int, int>> received;  // offset, status
};

TEST_F(SynthParametersTest, HostEventsReachThePartsListeningOnTheirChannel) {
    RecordingPart parts[4];
    // Part 1, on channel 16, should hear every channel, as in the channel test, while parts 2 and
    // 3 hear only channels 3 and 5.
    const int channels[] = {0, 16, 3, 5};
    for (int p = 0; p < 4; ++p) {
        synth.partSettings().getParaSet()->setValue(p, SynGloIns_c::kChannel, channels[p]);
        synth.parts()[p] = &parts[p];
    }
    vst2::VstMidiEvent note;
    note.deltaFrames = 7;
    note.midiData[0] = static_cast<char>(0x93);
    vst2::VstMidiEvent program;
    program.deltaFrames = 9;
    program.midiData[0] = static_cast<char>(0xC5);
    vst2::VstMidiEvent clock;
    clock.midiData[0] = static_cast<char>(0xF8);
    vst2::VstEvent other;
    other.type = vst2::kVstMidiType + 5;
    // Room for five event pointers: the record's own two and three more.
    struct {
        vst2::VstEvents list;
        vst2::VstEvent* more[3];
    } events;
    // numEvents also counts the entry of another type and the null pointer, and neither of those
    // reaches any part.
    events.list.numEvents = 5;
    events.list.events[0] = reinterpret_cast<vst2::VstEvent*>(&note);
    events.list.events[1] = &other;
    events.more[0] = reinterpret_cast<vst2::VstEvent*>(&program);
    events.more[1] = nullptr;
    events.more[2] = reinterpret_cast<vst2::VstEvent*>(&clock);
    // processEvents returns 1. The note on channel 3 reaches parts 1 and 2, the program change on
    // channel 5 reaches parts 1 and 3, and the clock reaches only part 0.
    EXPECT_EQ(synth.processEvents(&events.list), 1);
    using Got = std::vector<std::pair<int, int>>;
    EXPECT_EQ(parts[0].received, (Got{{0, 0xF8}}));
    EXPECT_EQ(parts[1].received, (Got{{7, 0x93}, {9, 0xC5}}));
    EXPECT_EQ(parts[2].received, (Got{{7, 0x93}}));
    EXPECT_EQ(parts[3].received, (Got{{9, 0xC5}}));
    // Clears the pointers so the synth keeps none pointing to the local parts, which end with this
    // test.
    for (int p = 0; p < 4; ++p) synth.parts()[p] = nullptr;
}

}  // namespace
