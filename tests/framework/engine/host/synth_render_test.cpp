// The engine's own block: host events through processEvents reach the parts,
// the queued commands run first, then the transport parts, every part and
// every send in slices of the engine's block, all without allocating or
// waiting on the audio thread.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"
#include "framework/engine/host/transport_part.h"
#include "framework/engine/instruments/small_engine.h"
#include "support/realtime_check.h"

namespace {

using engine_test::EngineSizes;
using engine_test::SmallEngine;

// MIDI note-on status byte for channel 1.
constexpr uint8_t kNoteOn = 0x90;

// Host buffers of one stereo output.
struct HostBuffers {
    // Samples start at 0.5, so any write by the engine shows up.
    explicit HostBuffers(int frames) : left(frames, 0.5f), right(frames, 0.5f) {}
    float** pointers() { return list; }
    std::vector<float> left;
    std::vector<float> right;
    // Initialised after left and right by declaration order, so it points into their data.
    float* list[2] = {left.data(), right.data()};
};

// A host's event list of up to four MIDI events.
struct HostEvents {
    // The first two pointers go into the list's own events slots and later ones into `more`.
    // numEvents is updated on every add, so the list always counts everything added so far.
    void add(int offset, uint8_t status, uint8_t data1, uint8_t data2) {
        vst2::VstMidiEvent& event = midi[count];
        event.deltaFrames = offset;
        event.midiData[0] = static_cast<char>(status);
        event.midiData[1] = static_cast<char>(data1);
        event.midiData[2] = static_cast<char>(data2);
        auto* pointer = reinterpret_cast<vst2::VstEvent*>(&event);
        if (count < 2) {
            storage.list.events[count] = pointer;
        } else {
            storage.more[count - 2] = pointer;
        }
        storage.list.numEvents = ++count;
    }
    vst2::VstEvents* get() { return &storage.list; }
    int count = 0;
    vst2::VstMidiEvent midi[4];
    // The list's own two places, then two more.
    struct {
        vst2::VstEvents list{};
        vst2::VstEvent* more[2] = {};
    } storage;
};

// A transport part that records what the engine tells it.
class RecordingTransport : public TransportPart_i {
public:
    // Room for what a test records: the audio thread must not allocate.
    RecordingTransport() {
        advances.reserve(64);
        located.reserve(64);
        follows.reserve(64);
    }
    // Gives the engine a plain Part_c to treat as the transport's part, while the overrides below
    // record each call.
    Part_c& transportPart() override { return part; }
    void advance(int frames) override { advances.push_back(frames); }
    void locateSongPosition(int bar, int position) override { located.push_back({bar, position}); }
    void followTransport(bool play) override { follows.push_back(play); }
    void transportStart() override { ++starts; }
    void transportStop() override { ++stops; }

    Part_c part;
    std::vector<int> advances;
    std::vector<std::pair<int, int>> located;
    std::vector<bool> follows;
    int starts = 0;
    int stops = 0;
};

class SynthRenderTest : public synth_test::WithScriptedHost<> {
protected:
    // Opening and resuming first make every block in the tests below a ready block.
    void SetUp() override {
        WithScriptedHost::SetUp();
        engine.open();
        engine.resume();
    }
    SmallEngine engine{EngineSizes{4, 8, 2}, &synth_test::scriptedHostCallback};
};

// The note comes at frame 10 of the first 64-frame block. The voice then renders 54 frames, plus 7
// × 64 = 448, plus 256, which is 758, or 8 × 64 + 256 − 10.
TEST_F(SynthRenderTest, ReadyBlocksOnAFreshThreadAllocateNothingAndAHostNoteStartsAVoice) {
    HostBuffers buffers(256);
    HostEvents events;
    events.add(10, kNoteOn, 60, 100);
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        engine.processEvents(events.get());
        for (int block = 0; block < 8; ++block) {
            engine.processReplacing(nullptr, buffers.pointers(), 64);
        }
        engine.processReplacing(nullptr, buffers.pointers(), 256);
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(engine.voice(0).starts, 1);
    EXPECT_EQ(engine.voice(0).renderedFrames, 8 * 64 + 256 - 10);
    EXPECT_EQ(engine.part(0).getVoiceCount(), 1);
}

TEST_F(SynthRenderTest, QueuedNotesRunBeforeTheParts) {
    HostBuffers buffers(64);
    // The note is queued before the block. It runs before the parts, so the voice renders all 64
    // frames.
    ASSERT_TRUE(engine.pushNoteCommand(2, NoteC_c(50, 90, 0), false));
    engine.processReplacing(nullptr, buffers.pointers(), 64);
    EXPECT_EQ(engine.part(2).getVoiceCount(), 1);
    EXPECT_EQ(engine.voice(0).renderedFrames, 64);  // from the block's first frame
}

// A host block longer than the engine's block renders in slices; an event
// queued for a later slice sounds at its own frame.
struct SliceCase {
    int blockSize;
    int frames;
    int offset;
    std::vector<int> slices;
};

class SynthSliceTest : public SynthRenderTest, public testing::WithParamInterface<SliceCase> {};

TEST_P(SynthSliceTest, LongBlocksRenderInSlicesWithTheirEventsAtTheirFrames) {
    const SliceCase& c = GetParam();
    // The transport sits in slot 3 and records one advance per slice, so `advances` lists the
    // slice lengths.
    RecordingTransport transport;
    engine.setTransportPart(3, &transport);
    engine.setBlockSize(c.blockSize);
    HostBuffers buffers(c.frames);
    HostEvents events;
    events.add(c.offset, kNoteOn, 60, 100);
    engine.processEvents(events.get());
    RealtimeCheck check;
    engine.processReplacing(nullptr, buffers.pointers(), c.frames);
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(transport.advances, c.slices);
    EXPECT_EQ(engine.voice(0).starts, 1);
    EXPECT_EQ(engine.voice(0).renderedFrames, c.frames - c.offset);
    EXPECT_EQ(engine.part(0).queuedEventCount(), 0);
    // Clears the slot before the local transport is destroyed.
    engine.setTransportPart(3, nullptr);
}

// With block 256, 600 frames give 256, 256 and 88, and the note at 599 renders 1 frame. Block 1024
// over 512 frames gives one slice of 512. Blocks of 0 or −5 are still cut at 256, so 300 frames
// give 256 and 44.
INSTANTIATE_TEST_SUITE_P(
    Cases, SynthSliceTest,
    testing::Values(SliceCase{256, 100, 99, {100}}, SliceCase{256, 512, 300, {256, 256}},
                    SliceCase{256, 600, 599, {256, 256, 88}},
                    SliceCase{64, 200, 5, {64, 64, 64, 8}}, SliceCase{1024, 512, 300, {512}},
                    SliceCase{0, 300, 1, {256, 44}}, SliceCase{-5, 300, 290, {256, 44}}));

TEST_F(SynthRenderTest, AnEventBeyondTheHostBlockPlaysAtItsLastFrame) {
    engine.setBlockSize(64);
    HostBuffers buffers(128);
    HostEvents events;
    // The offset 5000 lies past the 128-frame block. The note plays at the last frame, 127, so
    // exactly 1 frame is rendered and nothing stays queued.
    events.add(5000, kNoteOn, 60, 100);
    engine.processEvents(events.get());
    engine.processReplacing(nullptr, buffers.pointers(), 128);
    EXPECT_EQ(engine.voice(0).starts, 1);
    EXPECT_EQ(engine.voice(0).renderedFrames, 1);
    EXPECT_EQ(engine.part(0).queuedEventCount(), 0);
}

TEST_F(SynthRenderTest, AnUnconnectedChannelIsBoundToScratchAndTheOtherStaysTouched) {
    HostBuffers buffers(64);
    // With a null right channel, the engine binds that output to a buffer other than the host's
    // right, while the left keeps the host's pointer.
    float* outputs[2] = {buffers.left.data(), nullptr};
    engine.processReplacing(nullptr, outputs, 64);
    EXPECT_NE(engine.outputPointer(1), nullptr);
    EXPECT_EQ(engine.outputPointer(0), buffers.left.data());
    EXPECT_NE(engine.outputPointer(1), buffers.right.data());
}

TEST_F(SynthRenderTest, NothingRendersUntilTheEngineIsReady) {
    // This engine is never opened. The queued note stays for the first ready block, and the first
    // left sample is written with magnitude 1e-7 instead of being left at 0.5.
    SmallEngine closed{EngineSizes{2, 4, 1}, &synth_test::scriptedHostCallback};
    HostBuffers buffers(64);
    ASSERT_TRUE(closed.pushNoteCommand(0, NoteC_c(50, 90, 0), false));
    closed.processReplacing(nullptr, buffers.pointers(), 64);
    EXPECT_EQ(closed.audioQueue().count(), 1);  // kept for the first ready block
    EXPECT_FLOAT_EQ(std::fabs(buffers.left[0]), 1e-7f);
}

}  // namespace
