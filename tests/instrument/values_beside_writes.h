// The instrument and the writes of another thread that the tests of values
// and notes reaching the audio thread beside such writes share: the host's
// writes come through the plug-in record's setParameter on a thread of their
// own and stop inside their reaction, holding what the write holds, until
// the test has rendered what it needs: the overlap is certain, not left to
// luck.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/midi/controller_test_support.h"
#include "instrument/grooves/midi_player.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "support/pause_once.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/instrument/stress_instance.h"

namespace beside_writes {

using P = VintrelGloIns_c;
using M = MIDIPlayer_c;

inline constexpr int kFrames = 256;
inline constexpr int kPad = 0;
inline constexpr int kTries = 100;
inline constexpr int kSwitchController = 20;

// What the audio thread did with pad 1's notes, in order.
struct PadNote {
    bool on;
    int block;
    bool operator==(const PadNote&) const = default;
};

inline void PrintTo(const PadNote& n, std::ostream* os) {
    *os << (n.on ? "on" : "off") << " in block " << n.block;
}

// The instrument with a stop inside every other thread's parameter reaction
// (while a pause is set) and a record of pad 1's notes and of the groove's
// notes for it.
class WatchedVintrel : public graph_test::TestVintrel {
public:
    // Room for every note a test plays: the audio thread records them.
    WatchedVintrel(int stereo, int mono, vst2::HostCallback host)
        : TestVintrel(stereo, mono, host) {
        padNotes.reserve(1024);
        sentControllers.reserve(1024);
    }
    void parameterChanged(int n, Part_c* owner, int p) override {
        if (!isAudioThread()) {
            if (PauseOnce* pause = this->pause.load()) (*pause)();
        } else if (n == markerPad && atMarker) {
            atMarker();
        }
        TestVintrel::parameterChanged(n, owner, p);
    }
    // Inside a program's install, once its sets hold the new program.
    void partProgramChanged(int n) override {
        if (!isAudioThread()) {
            if (PauseOnce* pause = installPause.load()) (*pause)();
        }
        TestVintrel::partProgramChanged(n);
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
    void sendControllerToHost(int channel, int controller, int value) override {
        if (sentControllers.size() < sentControllers.capacity())
            sentControllers.push_back({channel, controller, value});
        TestVintrel::sendControllerToHost(channel, controller, value);
    }
    void playGrooveMessage(int frame, const uint8_t* m) override {
        if ((m[0] & 0xF0) == 0x90 && m[2] > 0 && m[1] == partSetting(kPad, SynGloIns_c::kTrigger))
            ++grooveNotes;
        TestVintrel::playGrooveMessage(frame, m);
    }

    std::atomic<PauseOnce*> pause{nullptr};
    std::atomic<PauseOnce*> installPause{nullptr};
    // Run by the audio thread when a write it makes reaches markerPad: a
    // test moves that pad between two events of one block to act exactly
    // there, in the middle of the block. Set and cleared between blocks.
    int markerPad = -1;
    std::function<void()> atMarker;
    std::vector<PadNote> padNotes;
    // The controllers sent back to the host: channel, number and value.
    std::vector<std::array<int, 3>> sentControllers;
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
    // Lets the write go on without waiting for its end, as the audio thread
    // may in the middle of a block; letGo then waits for the end.
    void goOn() {
        if (goneOn_) return;
        goneOn_ = true;
        pause_.letGo();
    }
    void letGo() {
        if (!thread_.joinable()) return;
        goOn();
        thread_.join();
        plugin_.pause.store(nullptr);
    }

private:
    WatchedVintrel& plugin_;
    PauseOnce pause_;
    bool goneOn_ = false;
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

}  // namespace beside_writes
