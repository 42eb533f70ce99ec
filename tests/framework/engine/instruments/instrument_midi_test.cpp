// What an instrument does with each MIDI message: the octave fold, mono
// last-note priority, the sustain pedal, pitch bend, the controllers, RPN 0,
// pressure, and the idle records it posts.
#include <gtest/gtest.h>

#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/small_engine.h"

namespace {

using engine_test::SmallEngine;

class InstrumentMidiTest : public testing::Test {
protected:
    void SetUp() override { engine.open(); }

    // Handles one message in part p at once, as its block would.
    void send(uint8_t status, uint8_t data1, uint8_t data2, int part = 0, bool window = true) {
        const uint8_t bytes[3] = {status, data1, data2};
        AudioThreadScope audioThread;
        engine.part(part).handleMidiMessage(bytes, window);
    }
    // Keys of the part's voices in state playing, by voice index.
    std::vector<int> playingKeys(int part = 0) {
        std::vector<int> keys;
        for (int v = 0; v < engine.voiceTable().voiceCount(); ++v) {
            int p = -1;
            int key = -1;
            // getPlayingNote is false for voices that are not playing, so released and stopping
            // voices are left out.
            if (engine.voiceTable().getPlayingNote(v, &p, &key) && p == part) keys.push_back(key);
        }
        return keys;
    }
    // Empties the idle queue and returns what was in it. Tests call it once before acting, to drop
    // earlier records.
    std::vector<CmdRecord> drainIdleQueue() {
        std::vector<CmdRecord> records;
        CmdRecord r;
        while (engine.idleQueue().pop(&r)) records.push_back(r);
        return records;
    }

    // Four parts and eight voices; the reset test loops over parts 0 to 3.
    SmallEngine engine{{4, 8, 1}};
};

struct FoldCase {
    int key;
    int transpose;
    int sounds;
};

class OctaveFoldTest : public InstrumentMidiTest, public testing::WithParamInterface<FoldCase> {};

TEST_P(OctaveFoldTest, KeysSoundFoldedInto0To120) {
    engine.part(0).setTranspose(GetParam().transpose);
    EXPECT_EQ(engine.part(0).soundingKey(GetParam().key), GetParam().sounds);
    send(0x90, static_cast<uint8_t>(GetParam().key), 100);
    EXPECT_EQ(playingKeys(), (std::vector<int>{GetParam().sounds}));
}

// Keys above 120 drop an octave: 125 gives 113 and 121 gives 109, while 120 stays. Transpose is
// applied first: 5 - 7 = -2 rises to 10, and 100 + 30 = 130 drops to 118.
INSTANTIATE_TEST_SUITE_P(Cases, OctaveFoldTest,
                         testing::Values(FoldCase{125, 0, 113}, FoldCase{121, 0, 109},
                                         FoldCase{120, 0, 120}, FoldCase{0, 0, 0},
                                         FoldCase{5, -7, 10}, FoldCase{100, 30, 118}));

TEST_F(InstrumentMidiTest, MonoReleasingTheLastKeyBringsBackTheOneBefore) {
    engine.part(0).setPolyphony(1);
    // In mono, key 64 takes the voice from 60. Releasing 64 brings 60 back with its own velocity,
    // 70, not 110.
    send(0x90, 60, 70);
    send(0x90, 64, 110);
    EXPECT_EQ(playingKeys(), (std::vector<int>{64}));
    send(0x80, 64, 0);
    EXPECT_EQ(playingKeys(), (std::vector<int>{60}));
    NoteC_c note;
    engine.voiceTable().getVoiceNote(0, &note);
    EXPECT_EQ(note.velocity, 70);  // its stored velocity
}

TEST_F(InstrumentMidiTest, MonoTheKeyBroughtBackKeepsItsChannel) {
    engine.part(0).setPolyphony(1);
    // 0x92 is channel 2 and 0x95 is channel 5; the note-off for 64 comes on channel 5.
    send(0x92, 60, 70);
    send(0x95, 64, 110);
    send(0x85, 64, 0);
    ASSERT_EQ(playingKeys(), (std::vector<int>{60}));
    NoteC_c note;
    engine.voiceTable().getVoiceNote(0, &note);
    EXPECT_EQ(note.channel, 2);
    EXPECT_EQ(note.velocity, 70);
}

TEST_F(InstrumentMidiTest, MonoReleasingAnEarlierKeyRestartsNothing) {
    engine.part(0).setPolyphony(1);
    send(0x90, 60, 70);
    send(0x90, 64, 110);
    const int starts = engine.voice(0).starts;
    // Key 60 is not sounding, so releasing it changes nothing and the voice is not restarted.
    send(0x80, 60, 0);
    EXPECT_EQ(playingKeys(), (std::vector<int>{64}));
    EXPECT_EQ(engine.voice(0).starts, starts);
}

// No note start asks for it: the velocity a legato note would take.
TEST_F(InstrumentMidiTest, LegatoVelocityIsTheLowestPressedKeysOrElseTheNotesOwn) {
    engine.part(0).setPolyphony(1);
    const NoteC_c next(70, 30, 0);
    // With no key pressed, the note keeps its own velocity, 30. With 64 and 60 pressed, the lowest
    // key, 60, gives 70. After 60 is released, 64 gives 110.
    EXPECT_EQ(engine.part(0).legatoVelocity(next), 30);
    send(0x90, 64, 110);
    send(0x90, 60, 70);
    EXPECT_EQ(engine.part(0).legatoVelocity(next), 70);
    send(0x80, 60, 0);
    EXPECT_EQ(engine.part(0).legatoVelocity(next), 110);
    send(0x80, 64, 0);
    EXPECT_EQ(engine.part(0).legatoVelocity(next), 30);
}

TEST_F(InstrumentMidiTest, TheSustainPedalHoldsNoteOffsUntilItGoesUp) {
    send(0x90, 60, 100);
    send(0xB0, 64, 32);  // 32 is already down
    EXPECT_TRUE(engine.part(0).isSustainDown(0));
    send(0x80, 60, 0);
    EXPECT_EQ(playingKeys(), (std::vector<int>{60}));
    EXPECT_EQ(engine.part(0).heldCount(), 1);
    // 31 lifts the pedal, so 32 is the lowest value that counts as down.
    send(0xB0, 64, 31);
    EXPECT_TRUE(playingKeys().empty());
    EXPECT_EQ(engine.part(0).heldCount(), 0);
}

// The held list takes 16 note-offs. Once it is full, the next note-off releases at once even
// though the pedal is down.
TEST_F(InstrumentMidiTest, AFullHeldListReleasesAtOnce) {
    send(0xB0, 64, 127);
    for (int k = 0; k < 16; ++k) send(0x80, static_cast<uint8_t>(30 + k), 0);  // 2 x 8 voices
    EXPECT_EQ(engine.part(0).heldCount(), 16);
    send(0x90, 60, 100);
    send(0x80, 60, 0);
    EXPECT_TRUE(playingKeys().empty());
}

TEST_F(InstrumentMidiTest, ReceiveSustainOffReleasesTheHeldNotes) {
    send(0xB0, 64, 127);
    send(0x90, 60, 100);
    send(0x80, 60, 0);
    // Turning sustain reception off releases the held notes and lifts the pedal.
    engine.part(0).setReceiveSustain(false);
    EXPECT_TRUE(playingKeys().empty());
    EXPECT_FALSE(engine.part(0).isSustainDown(0));
}

struct BendCase {
    int value;
    float target;
};

class PitchBendTest : public InstrumentMidiTest, public testing::WithParamInterface<BendCase> {};

TEST_P(PitchBendTest, FourteenBitsMapOntoMinusOneToOne) {
    // data1 carries the low 7 bits and data2 the high 7. The centre, 0x2000, gives 0; 0x1000 gives
    // -0.5; 0x0000 gives -1; and 0x3FFF gives 1.
    send(0xE0, static_cast<uint8_t>(GetParam().value & 0x7F),
         static_cast<uint8_t>(GetParam().value >> 7));
    EXPECT_FLOAT_EQ(engine.part(0).controllers().target(ControllerTicks::kPitchBend),
                    GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchBendTest,
                         testing::Values(BendCase{0x2000, 0.0f}, BendCase{0x0000, -1.0f},
                                         BendCase{0x3FFF, 1.0f}, BendCase{0x1000, -0.5f}));

TEST_F(InstrumentMidiTest, Rpn0SetsPartZerosBendRangeUpAndLinksDown) {
    engine.setPartSetting(0, SynGloIns_c::kPitchBendDown, 7);
    // The messages arrive in part 2. Controllers 101 and 100, both at 0, select RPN 0, and data
    // entry 6 sets part 0's range up to 12. The earlier down value of 7 becomes -1.
    send(0xB0, 101, 0, 2);
    send(0xB0, 100, 0, 2);
    send(0xB0, 6, 12, 2);
    EXPECT_EQ(engine.partSetting(0, SynGloIns_c::kPitchBendUp), 12);
    EXPECT_EQ(engine.partSetting(0, SynGloIns_c::kPitchBendDown), -1);
}

TEST_F(InstrumentMidiTest, AnotherMessageAbandonsAHalfReceivedRpn) {
    send(0xB0, 101, 0);
    EXPECT_FALSE(engine.part(0).rpnComplete());
    // Only the first of the RPN pair has arrived, and the channel pressure message in between
    // abandons it.
    send(0xD0, 10, 0);
    EXPECT_TRUE(engine.part(0).rpnComplete());
    send(0xB0, 100, 5);  // starts a new pair: RPN 5, incomplete
    send(0xB0, 6, 12);
    // The bend range up stays at 2, the value it had before, because RPN 5 is not RPN 0.
    EXPECT_EQ(engine.partSetting(0, SynGloIns_c::kPitchBendUp), 2);
}

struct ControllerCase {
    int controller;
    int value;
    float want;
};

class ControllerTest : public InstrumentMidiTest,
                       public testing::WithParamInterface<ControllerCase> {
protected:
    // Reads the value that the controller number should set. 1, 2, 4 and 11 set smoothed targets,
    // 7 and 10 set volume and pan, and any other number sets general controller number minus 16,
    // so 16 reads index 0 and 19 reads index 3.
    float read() {
        const Instrument_c& p = engine.part(0);
        switch (GetParam().controller) {
            case 1:
                return p.controllers().target(ControllerTicks::kModWheel);
            case 2:
                return p.controllers().target(ControllerTicks::kBreath);
            case 4:
                return p.controllers().target(ControllerTicks::kFoot);
            case 7:
                return p.getVolume();
            case 10:
                return p.getPan();
            case 11:
                return p.controllers().target(ControllerTicks::kExpression);
            default:
                return *p.generalController(GetParam().controller - 16);
        }
    }
};

TEST_P(ControllerTest, SetsItsValue) {
    send(0xB0, static_cast<uint8_t>(GetParam().controller), static_cast<uint8_t>(GetParam().value));
    EXPECT_FLOAT_EQ(read(), GetParam().want);
}

// Pan maps 0..127 onto -1..1, with 64 at 0. Volume reads 0 at 127 and -1 at 0. Foot and expression
// give 0 at 0. General controller 16 at 127 gives 1, and 19 at 0 gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, ControllerTest,
                         testing::Values(ControllerCase{10, 64, 0.0f},
                                         ControllerCase{10, 127, 1.0f},
                                         ControllerCase{10, 0, -1.0f}, ControllerCase{7, 127, 0.0f},
                                         ControllerCase{7, 0, -1.0f}, ControllerCase{1, 127, 1.0f},
                                         ControllerCase{2, 127, 1.0f}, ControllerCase{4, 0, 0.0f},
                                         ControllerCase{11, 0, 0.0f}, ControllerCase{16, 127, 1.0f},
                                         ControllerCase{19, 0, -1.0f}));

TEST_F(InstrumentMidiTest, DataBytesAreMaskedTo7Bits) {
    // The high bit is dropped from both bytes, leaving controller 10 at 127.
    send(0xB0, 10 | 0x80, 127 | 0x80);
    EXPECT_FLOAT_EQ(engine.part(0).getPan(), 1.0f);
}

TEST_F(InstrumentMidiTest, ANoteOnWithVelocity0IsANoteOff) {
    send(0x90, 60, 100);
    send(0x90, 60, 0);
    EXPECT_TRUE(playingKeys().empty());
}

TEST_F(InstrumentMidiTest, AKeyStruckTwiceAndReleasedOnceLeavesOneVoice) {
    send(0x90, 60, 100);
    send(0x90, 60, 100);
    send(0x80, 60, 0);
    EXPECT_EQ(playingKeys(), (std::vector<int>{60}));
    EXPECT_EQ(engine.part(0).getVoiceCount(), 2);  // the released one still sounds
}

TEST_F(InstrumentMidiTest, TheWindowAppliesOnlyWithTheWindowFlag) {
    engine.setPartSetting(0, SynGloIns_c::kLowestKey, 36);
    engine.setPartSetting(0, SynGloIns_c::kHighestKey, 60);
    // The key window is 36 to 60. Key 20 is outside it, so it is dropped only when the window flag
    // is set.
    send(0x90, 20, 100, 0, true);
    EXPECT_TRUE(playingKeys().empty());
    send(0x90, 20, 100, 0, false);
    EXPECT_EQ(playingKeys(), (std::vector<int>{20}));
}

TEST_F(InstrumentMidiTest, ControllersFrom123ReleaseEveryNote) {
    send(0x90, 60, 100);
    send(0x90, 62, 100);
    // Controller 123 is the MIDI all-notes-off message.
    send(0xB0, 123, 0);
    EXPECT_TRUE(playingKeys().empty());
}

TEST_F(InstrumentMidiTest, KeyPressureReachesTheVoiceOfThatKey) {
    send(0x90, 60, 100);
    send(0x90, 62, 100);
    // Pressure 127 reads 1.0, but only on voice 1, which plays key 62.
    send(0xA0, 62, 127);
    EXPECT_FLOAT_EQ(engine.voice(1).getKeyPressure(), 1.0f);
    EXPECT_FLOAT_EQ(engine.voice(0).getKeyPressure(), 0.0f);
}

TEST_F(InstrumentMidiTest, ChannelPressureReachesEveryVoiceOfThePart) {
    send(0x90, 60, 100);
    // This note goes to part 1 and takes voice 1, so part 0's channel pressure does not reach it.
    send(0x90, 62, 100, 1);
    send(0xD0, 127, 0);
    EXPECT_FLOAT_EQ(engine.voice(0).getChannelPressure(), 1.0f);
    EXPECT_FLOAT_EQ(engine.voice(1).getChannelPressure(), 0.0f);
    engine.part(0).setReceiveAftertouch(false);
    // While aftertouch reception is off, the part reports 0; turning it back on shows the stored
    // pressure again.
    EXPECT_FLOAT_EQ(engine.part(0).getVoicePressure(), 0.0f);
    engine.part(0).setReceiveAftertouch(true);
    EXPECT_FLOAT_EQ(engine.part(0).getVoicePressure(), 1.0f);
}

TEST_F(InstrumentMidiTest, TheModWheelPostsItsRawValue) {
    drainIdleQueue();
    send(0xB0, 1, 90);
    const std::vector<CmdRecord> records = drainIdleQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, '[');
    EXPECT_EQ(records[0].first, 0);
    EXPECT_EQ(records[0].second, 90);
    // Turning mod wheel reception off sets its target back to 0.
    engine.part(0).setReceiveModWheel(false);
    EXPECT_FLOAT_EQ(engine.part(0).controllers().target(ControllerTicks::kModWheel), 0.0f);
}

// Every listening part hears a program change, but only one idle record is
// posted: the current part's when it listens, else the first listener's.
TEST_F(InstrumentMidiTest, AProgramChangePostsOneRecordPerMessage) {
    engine.setPartSetting(0, SynGloIns_c::kChannel, 3);
    drainIdleQueue();
    // queueMidi only queues the message; renderParts then handles it within the block. 0xC5 is on
    // channel 5, which part 0, listening on 3, does not hear.
    engine.queueMidi(0, 0xC5, 9, 0);
    engine.renderParts(64);
    const std::vector<CmdRecord> records = drainIdleQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 'M');
    EXPECT_EQ(records[0].first, 1);  // part 0 listens on 3 only
    EXPECT_EQ(records[0].second, 9);
}

TEST_F(InstrumentMidiTest, ABankSelectPostsOneRecordFromTheCurrentPart) {
    drainIdleQueue();
    // Controller 32 is the bank select LSB and 0 is the MSB. Both carry 4, yet only one record is
    // posted.
    engine.queueMidi(0, 0xB0, 32, 4);
    engine.queueMidi(0, 0xB0, 0, 4);
    engine.renderParts(64);
    const std::vector<CmdRecord> records = drainIdleQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 'N');
    EXPECT_EQ(records[0].first, 0);
    EXPECT_EQ(records[0].second, 4);
}

TEST_F(InstrumentMidiTest, ADisabledPartIgnoresMidi) {
    // A part that is not active plays no note.
    engine.part(0).setActive(false);
    send(0x90, 60, 100);
    EXPECT_TRUE(playingKeys().empty());
}

TEST_F(InstrumentMidiTest, SystemResetLeavesEverySlotFreeAndNoQueuedNoteStart) {
    send(0x90, 60, 100);
    send(0x90, 61, 100, 1);
    // A queued note start; the reset must cancel it.
    engine.pushAudioCommand('Q', 2, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
    // A system reset (0xFF) sent to part 3 frees every voice of every part.
    send(0xFF, 0, 0, 3);
    for (int v = 0; v < engine.voiceTable().voiceCount(); ++v) {
        EXPECT_EQ(engine.voiceTable().getSlot(v)->state, VoiceSlot::kFree);
    }
    for (int p = 0; p < 4; ++p) EXPECT_EQ(engine.part(p).getVoiceCount(), 0);
    CmdRecord record;
    ASSERT_TRUE(engine.audioQueue().pop(&record));
    EXPECT_EQ(record.code, 0);  // cancelled
}

}  // namespace
