// The host's audio-thread entries run marked as audio-thread calls, so that
// nothing they reach waits: the event list always, a parameter write when
// the host makes it on the thread that renders.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"

namespace {

using synth_test::ReadySynthTest;
using synth_test::TestSynth;

// Records, at each routed MIDI message and each applied parameter, whether that call ran marked as
// the audio thread, then passes the call on unchanged.
class MarkWatchingSynth : public TestSynth {
public:
    MarkWatchingSynth()
        : TestSynth(&synth_test::scriptedHostCallback, synth_test::instrumentCounts()) {}
    void routeMidiMessage(int offset, const uint8_t* message) override {
        routedOnAudioThread.push_back(isAudioThread());
        TestSynth::routeMidiMessage(offset, message);
    }
    void applyParameter(int index, float value) override {
        appliedOnAudioThread.push_back(isAudioThread());
        TestSynth::applyParameter(index, value);
    }
    std::vector<bool> routedOnAudioThread;
    std::vector<bool> appliedOnAudioThread;
};

using SynthAudioThreadMarkTest = ReadySynthTest<MarkWatchingSynth>;

// A note-on (status 0x90) for key 60 at velocity 100, sent through the host's event list from the
// test thread.
TEST_F(SynthAudioThreadMarkTest, TheEventListRunsAsAnAudioThreadCall) {
    vst2::VstMidiEvent note{};
    note.type = vst2::kVstMidiType;
    note.byteSize = sizeof note;
    note.midiData[0] = static_cast<char>(0x90);
    note.midiData[1] = 60;
    note.midiData[2] = 100;
    vst2::VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<vst2::VstEvent*>(&note);
    synth.processEvents(&events);
    // The test thread is not marked, so a routed call that reads true shows processEvents set the
    // mark itself, and the next line checks that the mark is gone once the call returns.
    EXPECT_EQ(synth.routedOnAudioThread, (std::vector<bool>{true}));
    EXPECT_FALSE(isAudioThread());
}

// renderOnce makes the new thread the rendering thread, so its parameter write is marked; the same
// write from the test thread afterwards is not.
TEST_F(SynthAudioThreadMarkTest, AParameterWriteOnTheRenderingThreadIsAnAudioThreadCall) {
    std::thread audioThread([this] {
        renderOnce();
        synth.setParameter(0, 0.5f);
    });
    audioThread.join();
    synth.setParameter(0, 0.25f);
    EXPECT_EQ(synth.appliedOnAudioThread, (std::vector<bool>{true, false}));
}

}  // namespace
