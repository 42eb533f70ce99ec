// What our host records of a plug-in's calls back: audioMasterAutomate calls
// and the MIDI events sent back, counted from the start or the last clear,
// seen from a small plug-in of the test's own that sends them as it renders.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_events.h"
#include "tools/host_session.h"

namespace {

vst2::HostCallback host = nullptr;
vst2::AEffect fakeEffect;

intptr_t fakeDispatcher(vst2::AEffect*, int32_t, int32_t, intptr_t, void*, float) {
    return 0;
}

// Each block: one automation call, then a controller and a note-on in one
// event list, with a system-exclusive event that is no MIDI message.
void fakeProcess(vst2::AEffect* effect, float**, float** outputs, int32_t frames) {
    host(effect, vst2::audioMasterAutomate, 3, 0, nullptr, 0.5f);
    vst2::VstMidiEvent controller;
    controller.midiData[0] = static_cast<char>(0xB1);
    controller.midiData[1] = 20;
    controller.midiData[2] = 64;
    vst2::VstMidiEvent note;
    note.midiData[0] = static_cast<char>(0x90);
    note.midiData[1] = 36;
    note.midiData[2] = 100;
    vst2::VstMidiSysexEvent sysex;
    struct {
        int32_t numEvents = 3;
        intptr_t reserved = 0;
        vst2::VstEvent* events[3];
    } list;
    list.events[0] = reinterpret_cast<vst2::VstEvent*>(&controller);
    list.events[1] = reinterpret_cast<vst2::VstEvent*>(&sysex);
    list.events[2] = reinterpret_cast<vst2::VstEvent*>(&note);
    host(effect, vst2::audioMasterProcessEvents, 0, 0, &list, 0.0f);
    for (int c = 0; c < 2; ++c) std::memset(outputs[c], 0, sizeof(float) * frames);
}

vst2::AEffect* fakeEntry(vst2::HostCallback callback) {
    host = callback;
    fakeEffect = vst2::AEffect{};
    fakeEffect.dispatcher = fakeDispatcher;
    fakeEffect.processReplacing = fakeProcess;
    fakeEffect.numOutputs = 2;
    return &fakeEffect;
}

TEST(HostSessionRecordTest, CountsAutomateCallsAndKeepsTheMidiSentBackUntilCleared) {
    tools::HostSession session;
    ASSERT_TRUE(session.start(fakeEntry, 44100.0f, 64));
    EXPECT_EQ(session.automateCalls(), 0);
    EXPECT_EQ(session.midiEventsSent(), 0);
    session.schedule({}, 3 * 64);
    while (session.renderBlock()) {
    }
    EXPECT_EQ(session.automateCalls(), 3);
    EXPECT_EQ(session.midiEventsSent(), 6);
    const std::vector<tools::SentMidi> sent = session.midiSent();
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0], (tools::SentMidi{0xB1, 20, 64}));
    EXPECT_EQ(sent[1], (tools::SentMidi{0x90, 36, 100}));
    session.clearHostRecord();
    EXPECT_EQ(session.automateCalls(), 0);
    EXPECT_TRUE(session.midiSent().empty());
    session.stop();
}

}  // namespace
