// Which parts listen to a channel and accept a note, and system messages.
#include <gtest/gtest.h>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/small_engine.h"

namespace {

using engine_test::SmallEngine;

// Part 0 keeps its unchanged channel and hears all sixteen, while part 1, set to 3, hears only
// channel 3. Channel 99 is limited to 15, which part 1 does not hear.
TEST(SynthMidiTest, Channel16HearsEveryChannelAndOthersOnlyTheirOwn) {
    SmallEngine engine;
    engine.open();
    engine.setPartSetting(1, SynGloIns_c::kChannel, 3);
    for (int c = 0; c < 16; ++c) {
        EXPECT_TRUE(engine.partListensToChannel(c, 0));
        EXPECT_EQ(engine.partListensToChannel(c, 1), c == 3);
    }
    EXPECT_TRUE(engine.partListensToChannel(99, 0));  // the channel is limited to 0..15
    EXPECT_FALSE(engine.partListensToChannel(99, 1));
    EXPECT_TRUE(engine.partListensToChannel(3, 1));
}

// One note and whether part 2 should accept it.
struct AcceptCase {
    int key;
    int velocity;
    int channel;
    bool accepted;
};

class PartAcceptsNoteTest : public testing::TestWithParam<AcceptCase> {};

// Part 2 takes keys 36..60 and velocities 10..100 on channel 5. The cases hit each bound, one step
// past each bound, and a wrong channel.
TEST_P(PartAcceptsNoteTest, KeyAndVelocityWindowsAreInclusive) {
    SmallEngine engine;
    engine.open();
    engine.setPartSetting(2, SynGloIns_c::kChannel, 5);
    engine.setPartSetting(2, SynGloIns_c::kLowestKey, 36);
    engine.setPartSetting(2, SynGloIns_c::kHighestKey, 60);
    engine.setPartSetting(2, SynGloIns_c::kLowestVelocity, 10);
    engine.setPartSetting(2, SynGloIns_c::kHighestVelocity, 100);
    const NoteC_c note(GetParam().key, GetParam().velocity, GetParam().channel);
    EXPECT_EQ(engine.partAcceptsNote(2, note), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartAcceptsNoteTest,
                         testing::Values(AcceptCase{36, 10, 5, true}, AcceptCase{60, 100, 5, true},
                                         AcceptCase{35, 50, 5, false}, AcceptCase{61, 50, 5, false},
                                         AcceptCase{40, 9, 5, false}, AcceptCase{40, 101, 5, false},
                                         AcceptCase{40, 50, 4, false}));

// A song position message leaves the sounding voice in place, and only the 0xFF reset empties the
// voice table. AudioThreadScope covers the note and both messages.
TEST(SynthMidiTest, OnlySystemResetChangesAnything) {
    SmallEngine engine;
    engine.open();
    AudioThreadScope audioThread;
    engine.noteOn(0, NoteC_c(60, 100, 0), NoteC_c(60, 100, 0));
    const uint8_t songPosition[3] = {0xF2, 1, 2};
    engine.handleSystemMessage(songPosition);
    EXPECT_EQ(engine.voiceTable().usedCount(), 1);
    const uint8_t reset[3] = {0xFF, 0, 0};
    engine.handleSystemMessage(reset);
    EXPECT_EQ(engine.voiceTable().usedCount(), 0);
}

}  // namespace
