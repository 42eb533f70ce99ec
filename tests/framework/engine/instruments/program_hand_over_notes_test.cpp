// Notes that meet a part's program install: while another thread holds the
// part's program hand-over, the audio thread starts no note on the part (it
// would read the sets being rewritten) but still ends the part's notes, so
// none hangs; and no other part's note takes a voice the held part played
// last, whose modules the install recalculates.
#include <gtest/gtest.h>

#include <thread>

#include "framework/engine/instruments/program_hand_over.h"
#include "framework/engine/instruments/small_engine.h"

namespace {

using engine_test::EngineSizes;
using engine_test::SmallEngine;

constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
constexpr int kFrames = 64;

class ProgramHandOverNotesTest : public testing::Test {
protected:
    void SetUp() override { engine.open(); }
    // One message for one part and a block, on a thread of its own: the
    // test's thread holds the hand-over, so the audio thread is another.
    void playOnAudioThread(int part, uint8_t status, uint8_t key) {
        std::thread audio([this, part, status, key] {
            const uint8_t bytes[3] = {status, key, 100};
            engine.part(part).queueMidiEvent(0, bytes);
            engine.renderParts(kFrames);
        });
        audio.join();
    }
    int starts() {
        int n = 0;
        for (int v = 0; v < engine.sizes().voices; ++v) n += engine.voice(v).starts;
        return n;
    }

    SmallEngine engine{EngineSizes{2, 2, 1, false, 1, 0}};
};

TEST_F(ProgramHandOverNotesTest, ANoteOnDuringThePartsInstallIsDropped) {
    {
        ProgramHandOver install(&engine.part(0));
        playOnAudioThread(0, kNoteOn, 60);
        EXPECT_EQ(starts(), 0);
        EXPECT_EQ(engine.part(0).getVoiceCount(), 0);
    }
    // Its note-off finds nothing to end; the next note plays.
    playOnAudioThread(0, kNoteOff, 60);
    playOnAudioThread(0, kNoteOn, 62);
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(engine.countsAgreeWithTable());
}

TEST_F(ProgramHandOverNotesTest, ANoteOffDuringThePartsInstallEndsTheNote) {
    playOnAudioThread(0, kNoteOn, 60);
    ASSERT_EQ(engine.voice(0).starts, 1);
    {
        ProgramHandOver install(&engine.part(0));
        playOnAudioThread(0, kNoteOff, 60);
    }
    EXPECT_EQ(engine.voice(0).releases, 1);
    EXPECT_TRUE(engine.countsAgreeWithTable());
}

TEST_F(ProgramHandOverNotesTest, AnotherPartsNoteLeavesTheVoicesTheInstalledPartPlayedLast) {
    // Part 0's note ends and frees voice 0, which keeps part 0's modules.
    engine.voice(0).lifeFrames = kFrames;
    playOnAudioThread(0, kNoteOn, 60);
    playOnAudioThread(0, kNoteOff, 60);
    ASSERT_EQ(engine.voiceTable().usedCount(), 0);
    {
        ProgramHandOver install(&engine.part(0));
        playOnAudioThread(1, kNoteOn, 64);
    }
    EXPECT_EQ(engine.voice(0).starts, 1);
    EXPECT_EQ(engine.voice(1).starts, 1);
    EXPECT_EQ(engine.part(1).getVoiceCount(), 1);
}

}  // namespace
