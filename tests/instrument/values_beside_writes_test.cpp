// Controller values and notes that reach the audio thread while another
// thread writes a parameter, as a host's automation thread does beside the
// render: a controller value that meets the write of its sound or of the
// settings every sound shares is written at the start of the next block,
// after the values before it; a note-on that meets a write into its pad
// starts at the next block with its note-off after it; and a write of the
// shared settings (Master Volume, a groove's switch) holds none of the pads,
// so every note of a groove on pad 1 sounds beside it. The host's writes
// come through the plug-in record's setParameter on a thread of their own and
// stop inside their reaction, holding what the write holds, until the test
// has rendered what it needs: the overlap is certain, not left to luck.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/midi/controller_test_support.h"
#include "instrument/grooves/midi_player.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "platform/os/recording_trace_sink.h"
#include "support/pause_once.h"
#include "support/realtime_check.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/instrument/stress_instance.h"

namespace {

using P = VintrelGloIns_c;
using M = MIDIPlayer_c;

constexpr int kFrames = 256;
constexpr int kPad = 0;
constexpr int kTries = 100;
constexpr int kSwitchController = 20;

// What the audio thread did with pad 1's notes, in order.
struct PadNote {
    bool on;
    int block;
    bool operator==(const PadNote&) const = default;
};

// The instrument with a stop inside every other thread's parameter reaction
// (while a pause is set) and a record of pad 1's notes and of the groove's
// notes for it.
class WatchedVintrel : public graph_test::TestVintrel {
public:
    // Room for every note a test plays: the audio thread records them.
    WatchedVintrel(int stereo, int mono, vst2::HostCallback host)
        : TestVintrel(stereo, mono, host) {
        padNotes.reserve(1024);
    }
    void parameterChanged(int n, Part_c* owner, int p) override {
        if (!isAudioThread()) {
            if (PauseOnce* pause = this->pause.load()) (*pause)();
        }
        TestVintrel::parameterChanged(n, owner, p);
    }
    int noteOn(int part, NoteC_c note, NoteC_c received) override {
        const int voice = TestVintrel::noteOn(part, note, received);
        if (part == kPad && voice >= 0) padNotes.push_back({true, readyBlocks});
        return voice;
    }
    void noteOff(int part, NoteC_c note) override {
        if (part == kPad) padNotes.push_back({false, readyBlocks});
        TestVintrel::noteOff(part, note);
    }
    void playGrooveMessage(int frame, const uint8_t* m) override {
        if ((m[0] & 0xF0) == 0x90 && m[2] > 0 && m[1] == partSetting(kPad, SynGloIns_c::kTrigger))
            ++grooveNotes;
        TestVintrel::playGrooveMessage(frame, m);
    }

    std::atomic<PauseOnce*> pause{nullptr};
    std::vector<PadNote> padNotes;
    int grooveNotes = 0;
};

// How another thread writes: the host's automation through the plug-in
// record, or the editor's write of a control the host does not see.
enum class Writer { Host, Editor };

// A parameter write from a thread of its own, held inside its reaction from
// construction until letGo.
class HeldWrite {
public:
    HeldWrite(WatchedVintrel& plugin, int index, float value, Writer writer = Writer::Host)
        : plugin_(plugin) {
        plugin_.pause.store(&pause_);
        thread_ = std::thread([this, index, value, writer] {
            vst2::AEffect* effect = plugin_.getAeffect();
            if (writer == Writer::Host) {
                effect->setParameter(effect, index, value);
            } else {
                plugin_.setParameterAutomated(index, value);
            }
        });
        pause_.waitUntilInside();
    }
    ~HeldWrite() { letGo(); }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;
    void letGo() {
        if (!thread_.joinable()) return;
        pause_.letGo();
        thread_.join();
        plugin_.pause.store(nullptr);
    }

private:
    WatchedVintrel& plugin_;
    PauseOnce pause_;
    std::thread thread_;
};

struct Midi {
    int offset;
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
};

class ValuesBesideWritesTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override {
        host = &stress_test::idleHost;
        open();
        plugin().setCurrentPart(kPad);
        ASSERT_EQ(plugin().renderBlockSize(), kFrames);
    }
    vst2::OwnedEffect<graph_test::TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<WatchedVintrel>(stereo, mono, host);
    }
    WatchedVintrel& plugin() { return static_cast<WatchedVintrel&>(*instrument); }
    // The host's events for the next block, through the dispatcher.
    void send(std::initializer_list<Midi> messages) {
        for (const Midi& m : messages) {
            vst2::VstMidiEvent event{};
            event.type = vst2::kVstMidiType;
            event.byteSize = sizeof event;
            event.deltaFrames = m.offset;
            event.midiData[0] = static_cast<char>(m.status);
            event.midiData[1] = static_cast<char>(m.data1);
            event.midiData[2] = static_cast<char>(m.data2);
            vst2::VstEvents events{};
            events.numEvents = 1;
            events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
            plugin().dispatcher(vst2::effProcessEvents, 0, 0, &events, 0.0f);
        }
    }
    void assign(int controller, int part, int id) {
        ASSERT_GE(id, 0);
        plugin().controllerAssignments().setAssignment(
            controller - kSwitchController,
            controller_test::activeAssignment(controller, part, id, 0));
    }
    int padKey() { return plugin().partSetting(kPad, SynGloIns_c::kTrigger); }
    // kTries rounds of the controller at 127 before another thread's write,
    // then at 127 and 0 while that write holds what the controller's write
    // must have: how many rounds ended with value() at 0 after the next block.
    template <class Value>
    int roundsEndingAtZero(int hostWrite, Value value) {
        int endedOff = 0;
        for (int t = 0; t < kTries; ++t) {
            send({{0, 0xB0, kSwitchController, 127}});
            renderBlock(kFrames);
            if (value() != 1) {
                ADD_FAILURE() << "round " << t << " did not start at 1";
                return endedOff;
            }
            {
                HeldWrite write(plugin(), hostWrite, static_cast<float>(t % 2));
                send({{10, 0xB0, kSwitchController, 127}, {100, 0xB0, kSwitchController, 0}});
                renderBlock(kFrames);
            }
            renderBlock(kFrames);
            if (value() == 0) ++endedOff;
        }
        return endedOff;
    }
};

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

// More values than the store holds meet a write that lasts three blocks:
// those past its capacity are lost, counted, and traced by the next idle
// tick; the values kept are written in order once the write has ended.
TEST_F(ValuesBesideWritesTest, ValuesAFullStoreRefusesAreCountedAndTraced) {
    MIDIPlayer_c& groove = plugin().groovePlayer(0);
    assign(kSwitchController, 0, stress_test::tableId(plugin(), &groove, M::kOnOff));
    constexpr int kPerBlock = 100;
    constexpr int kBlocks = 3;
    send({{0, 0xB0, kSwitchController, 0}});
    renderBlock(kFrames);
    ASSERT_EQ(groove.getValue(0, M::kOnOff), 0);
    const unsigned refusedBefore = plugin().keptControllerValues().refused();
    vintrel::testing::RecordingTraceSink trace;
    {
        HeldWrite write(plugin(), param_id::kMasterVolume, 0.5f);
        for (int b = 0; b < kBlocks; ++b) {
            for (int i = 0; i < kPerBlock; ++i) {
                const auto value = static_cast<uint8_t>(i % 2 == 1 ? 127 : 0);
                send({{i, 0xB0, kSwitchController, value}});
            }
            renderBlock(kFrames);
        }
        EXPECT_EQ(plugin().keptControllerValues().count(), ControllerValueStore::kCapacity);
    }
    constexpr unsigned kRefused = kPerBlock * kBlocks - ControllerValueStore::kCapacity;
    EXPECT_EQ(plugin().keptControllerValues().refused() - refusedBefore, kRefused);
    plugin().idleTick();
    const std::string expected = std::to_string(kRefused) + " controller values refused";
    int traced = 0;
    for (const std::string& line : trace.lines) traced += line.find(expected) != std::string::npos;
    EXPECT_EQ(traced, 1);
    renderBlock(kFrames);
    EXPECT_TRUE(plugin().keptControllerValues().empty());
    // The last value kept was the 256th: a 127.
    EXPECT_EQ(groove.getValue(0, M::kOnOff), 1);
}

// A controller write that meets another thread's write is Busy only while
// the store keeps it for the next block; one the full store refuses is lost,
// and says so.
TEST_F(ValuesBesideWritesTest, AWriteTheFullStoreRefusesIsNotMade) {
    MIDIPlayer_c& groove = plugin().groovePlayer(0);
    const int id = stress_test::tableId(plugin(), &groove, M::kOnOff);
    ASSERT_GE(id, 0);
    HeldWrite write(plugin(), param_id::kMasterVolume, 0.5f);
    AudioThreadScope audioThread;
    const auto writeSwitch = [&](float value) {
        return plugin().setLinkedParameter(id, &groove, 0, M::kOnOff, value);
    };
    for (int i = 0; i < ControllerValueStore::kCapacity; ++i)
        ASSERT_EQ(writeSwitch(static_cast<float>(i % 2)), Synth::WriteResult::Busy) << i;
    EXPECT_EQ(writeSwitch(1.0f), Synth::WriteResult::NotMade);
    EXPECT_EQ(plugin().keptControllerValues().count(), ControllerValueStore::kCapacity);
}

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
