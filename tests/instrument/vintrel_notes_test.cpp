// Note routing of the opened instrument: a note reaches every sound on its
// channel whose trigger key it plays, "Map 35 to 84" lets key 84 play the
// pads' key 35, the editor is told of played sounds and slices without the
// audio thread ever waiting, hosts get key names, and keys show as note names
// or numbers.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/base/params/parameter.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/pool/pool_test_support.h"
#include "support/realtime_check.h"

namespace {

using graph_test::OpenedInstrument;

// Fixture that opens the instrument in SetUp; its helpers read and write per-sound part settings,
// send host notes, and read what the voices, the idle queue and the key names report.
class VintrelNotesTest : public OpenedInstrument {
protected:
    void SetUp() override { open(); }
    int channelOf(int sound) { return instrument->partSetting(sound, SynGloIns_c::kChannel); }
    int triggerOf(int sound) { return instrument->partSetting(sound, SynGloIns_c::kTrigger); }
    void setTrigger(int sound, int key) {
        instrument->partSettings().setValue(sound, SynGloIns_c::kTrigger, key);
    }
    // Asks only whether the sound would take a note of this key at velocity 100 on the sound's own
    // channel, so no voice is started.
    bool accepts(int sound, int key) {
        return instrument->partAcceptsNote(sound, NoteC_c(key, 100, channelOf(sound)));
    }
    // A host note through the engine's routing, started in the next block.
    void hostNote(int key, int velocity, int channel) {
        // A note-on status byte is 0x90 plus the channel, so channel 9 gives 0x99; the fourth byte
        // stays zero, and the message is routed at offset 0.
        const uint8_t bytes[4] = {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                                  static_cast<uint8_t>(velocity), 0};
        instrument->routeMidiMessage(0, bytes);
    }
    // Takes the first voice found for the sound on any key and channel and returns the key that
    // voice plays, or -1 when the sound has no voice.
    int soundingKey(int sound) {
        const int voice = instrument->voiceTable().findVoice(sound, PolyNoteTable_c::kAnyKey,
                                                             PolyNoteTable_c::kAnyChannel);
        if (voice < 0) return -1;
        NoteC_c note;
        instrument->voiceTable().getVoiceNote(voice, &note);
        return note.key;
    }
    // Fails the test if the instrument gives no name for the key, but still returns whatever text
    // the record holds.
    std::string keyName(int channel, int key) {
        vst2::MidiKeyName record;
        record.thisKeyNumber = key;
        EXPECT_TRUE(instrument->getMidiKeyName(channel, &record));
        return record.keyName;
    }
    // The buffer starts zeroed, so a parameter that writes nothing reads back as an empty string.
    std::string displayOf(Parameter_c* p) {
        char text[64] = {};
        p->getDisplayText(text, sizeof text);
        return text;
    }
    // Writes a 500-frame WAV whose every sample is 8000 and loads it into zone 0 of the sound; a
    // failed ASSERT here ends only this helper.
    void loadSample(int sound) {
        const std::string path = files / "pad.wav";
        vintrel::testing::writeFileText(path,
                                        pool_fixtures::wavOf(std::vector<int16_t>(500, 8000)));
        ASSERT_TRUE(instrument->samplePool().loadSampleIntoZone(sound, 0, path.c_str()));
    }
    // The idle records of one code, in queue order: (first, second).
    std::vector<std::pair<int, int>> idleRecords(uint8_t code) {
        std::vector<std::pair<int, int>> out;
        CmdRecord record;
        while (instrument->idleQueue().pop(&record)) {
            if (record.code == code) out.emplace_back(record.first, record.second);
            record.releaseOwned();
        }
        return out;
    }
    vintrel::testing::TempFolder files;
};

constexpr int kFirstSlice = Vintrel_c::kFirstSliceSound;

// Pad 0 answers to 35 and sound 47 to 82 without any setup; slice 5 is given key 41 here and takes
// that key only, not 42.
TEST_F(VintrelNotesTest, PadsAndSlicesAnswerToTheirTriggerKeysOnly) {
    setTrigger(kFirstSlice + 5, 41);
    EXPECT_TRUE(accepts(0, 35));
    EXPECT_FALSE(accepts(0, 36));
    EXPECT_TRUE(accepts(47, 82));
    EXPECT_TRUE(accepts(kFirstSlice + 5, 41));
    EXPECT_FALSE(accepts(kFirstSlice + 5, 42));
    // Another channel is not heard, whatever the key.
    EXPECT_FALSE(instrument->partAcceptsNote(0, NoteC_c(35, 100, (channelOf(0) + 1) % 16)));
}

// A slice also set to key 35 does not take key 84 under the mapping, while the sound set to key 84
// takes it whether the mapping is on or off.
TEST_F(VintrelNotesTest, KeyEightyFourPlaysThePadsKeyThirtyFiveWhenMapped) {
    setTrigger(kFirstSlice, 35);
    const int soundOn84 = kFirstSlice + 48;
    setTrigger(soundOn84, 84);
    sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 2);  // "Kick 1" sounds on
    instrument->noteSwitches().setValue(0, SysGloVintrel_c::kMap35To84, 1);
    EXPECT_TRUE(accepts(0, 84));
    EXPECT_FALSE(accepts(kFirstSlice, 84));
    EXPECT_TRUE(accepts(soundOn84, 84));
    // The note waits for the next block, so the 64 frames rendered after it are what start pad 0,
    // which then plays key 35, not 84.
    hostNote(84, 100, channelOf(0));
    renderBlock(64);
    EXPECT_EQ(soundingKey(0), 35);
    instrument->noteSwitches().setValue(0, SysGloVintrel_c::kMap35To84, 0);
    EXPECT_FALSE(accepts(0, 84));
    EXPECT_TRUE(accepts(soundOn84, 84));
}

// Pads 0 and 1 now share key 35 and pad 2 does not; one note of 35 gives a voice to each of the
// first two and none to the third.
TEST_F(VintrelNotesTest, TwoPadsOnOneKeyBothSound) {
    setTrigger(1, 35);
    for (int pad : {0, 1, 2}) sounds().setValue(pad, VintrelGloIns_c::kGeneratorType, 2);
    hostNote(35, 100, channelOf(0));
    renderBlock(64);
    EXPECT_EQ(soundingKey(0), 35);
    EXPECT_EQ(soundingKey(1), 35);
    EXPECT_EQ(soundingKey(2), -1);
}

// Each note-on with note selection on leaves an "O sound 0" record, and a note-off leaves an "X
// sound key" pair, 38 then -38; a note-off for key 50 leaves nothing. Each record must appear
// exactly once, in any order.
TEST_F(VintrelNotesTest, NotesTellTheEditorWhatPlays) {
    idleRecords('O');
    instrument->noteSwitches().setValue(0, SysGloVintrel_c::kNoteSelectsPad, 1);
    const int slice = kFirstSlice + 2;
    const int channel = channelOf(slice);
    setTrigger(slice, 38);
    instrument->noteOn(4, NoteC_c(39, 100, channelOf(4)), NoteC_c(39, 100, channelOf(4)));
    instrument->noteOn(slice, NoteC_c(38, 100, channel), NoteC_c(38, 100, channel));
    instrument->noteOff(slice, NoteC_c(38, 0, channel));
    instrument->noteOff(slice, NoteC_c(50, 0, channel));  // not its key: no mark
    CmdRecord record;
    std::vector<std::string> seen;
    while (instrument->idleQueue().pop(&record)) {
        seen.push_back(std::string(1, static_cast<char>(record.code)) + " " +
                       std::to_string(record.first) + " " + std::to_string(record.second));
        record.releaseOwned();
    }
    const std::vector<std::string> expected = {"O 4 0", "O " + std::to_string(slice) + " 0",
                                               "X " + std::to_string(slice) + " 38",
                                               "X " + std::to_string(slice) + " -38"};
    for (const std::string& e : expected)
        EXPECT_EQ(std::count(seen.begin(), seen.end(), e), 1)
            << e << " in " << ::testing::PrintToString(seen);
}

// A full idle queue loses the editor's marks, never a note, and the audio
// thread never waits for it.
TEST_F(VintrelNotesTest, AFullIdleQueueDropsRecordsWithoutWaiting) {
    const int slice = kFirstSlice;
    const int channel = channelOf(slice);
    // The check is read once the audio thread has joined, and it must report that the thread's
    // calls stayed clean.
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        // Each pass pushes records for a note-on and a note-off, and there are three times as many
        // passes as kEngineCapacity, so the queue must refuse some.
        for (int i = 0; i < 3 * CmdBuffer_c::kEngineCapacity; ++i) {
            instrument->noteOn(slice, NoteC_c(36, 100, channel), NoteC_c(36, 100, channel));
            instrument->noteOff(slice, NoteC_c(36, 0, channel));
        }
        // A last note-on is left sounding, so the dropped records can be shown not to have cost a
        // note.
        instrument->noteOn(slice, NoteC_c(36, 100, channel), NoteC_c(36, 100, channel));
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_GT(instrument->idleQueue().refusedFromAudioThread(), 0u);
    EXPECT_EQ(soundingKey(slice), 36);
}

// Channels 0, 9 and 15 are spot-checked across all 128 keys.
TEST_F(VintrelNotesTest, AFreshInstrumentNamesNoKey) {
    for (int channel : {0, 9, 15})
        for (int key = 0; key < 128; ++key) EXPECT_EQ(keyName(channel, key), "- - -") << key;
}

// Sound 0 names its trigger key only once it has a sample, and sound 3 names key 38 once its
// generator type is set. Key 37 and the next channel stay unnamed, and a null record is refused.
TEST_F(VintrelNotesTest, KeysAreNamedByTheFirstSoundThatPlaysThem) {
    const int channel = channelOf(0);
    sounds().setText(0, VintrelGloIns_c::kProgramName, "Deep Kick");
    loadSample(0);
    EXPECT_EQ(keyName(channel, triggerOf(0)), "Deep Kick");
    sounds().setText(3, VintrelGloIns_c::kProgramName, "Synth Snare");
    sounds().setValue(3, VintrelGloIns_c::kGeneratorType, 3);
    EXPECT_EQ(keyName(channel, 38), "Synth Snare");
    EXPECT_EQ(keyName(channel, 37), "- - -");
    EXPECT_EQ(keyName((channel + 1) % 16, 38), "- - -");
    EXPECT_FALSE(instrument->getMidiKeyName(channel, nullptr));
}

// With display type 0, the trigger and map-key texts differ from their plain numbers. Type 1 with
// applyNoteDisplay makes them equal to the numbers and changes the base note's text.
TEST_F(VintrelNotesTest, KeysShowAsNoteNamesUnlessNumbersAreChosen) {
    Vintrel_c& v = *instrument;
    Parameter_c* base = v.soundVoice(0)->sampler().getParameter(7, SamKQ_c::kBaseNote);
    Parameter_c* trigger = v.partSettings().getParameter(7, SynGloIns_c::kTrigger);
    Parameter_c* mapKey = v.padMapper().getParameter(0, PadMapper_c::keyParameter(47, 3));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(mapKey, nullptr);
    ASSERT_EQ(v.systemSettings().getValue(0, SysGlo_c::kNoteDisplayType), 0);
    const std::string keyOfPad7 = std::to_string(triggerOf(7));
    EXPECT_NE(displayOf(trigger), keyOfPad7);
    EXPECT_NE(displayOf(mapKey), std::to_string(v.padMapper().mapKey(3, 47)));
    const std::string baseAsName = displayOf(base);
    v.systemSettings().setValue(0, SysGlo_c::kNoteDisplayType, 1);
    // Changing the setting alone is not what is tested; the displays are read only after this
    // call.
    v.applyNoteDisplay();
    EXPECT_EQ(displayOf(trigger), keyOfPad7);
    EXPECT_EQ(displayOf(mapKey), std::to_string(v.padMapper().mapKey(3, 47)));
    EXPECT_NE(displayOf(base), baseAsName);
}

}  // namespace
