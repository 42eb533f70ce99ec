// The engine's voice operations: note starts with the "NotesOn" display and
// the editor's note display, muting, the choke settings, stopping and
// freeing voices, and the reset of every voice, which only the audio thread
// (or a thread holding it out) may run.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/small_engine.h"

namespace {

using engine_test::SmallEngine;
// The setting indices come from SynGloIns_c, so the tests read and write part settings with the
// same numbers the engine uses.
constexpr int kChoke = SynGloIns_c::kChoke;
constexpr int kMute = SynGloIns_c::kMute;
constexpr int kNotesOn = SynGloIns_c::kNotesOn;

// Stands in for the editor and records what the engine pushes to it: each refreshed parameter
// index, each shown note with its on flag, key and velocity, and how often the note displays were
// reset. The other overrides do nothing.
class RecordingEditor : public SynthEditor_i {
public:
    void parameterChanged(int index, int) override { refreshed.push_back(index); }
    void requestFullRefresh() override {}
    void applyControlColor(int) override {}
    void toggleBackFrame() override {}
    bool onWheel(int) override { return false; }
    void idle() override {}
    void showNote(bool on, const NoteC_c& note) override {
        shown.push_back({on, note.key, note.velocity});
    }
    void resetNoteDisplays() override { ++displayResets; }

    struct Shown {
        bool on;
        int key;
        int velocity;
        // Defaulted equality lets EXPECT_EQ compare a recorded note with an expected one field by
        // field.
        bool operator==(const Shown&) const = default;
    };
    std::vector<int> refreshed;
    std::vector<Shown> shown;
    int displayResets = 0;
};

class SynthVoicesTest : public testing::Test {
protected:
    // Every test starts from an engine that has already been opened.
    void SetUp() override { engine.open(); }

    // Runs on the audio thread, as every note start does.
    int noteOn(int part, int key, int channel = 0) {
        // For the length of the call, the scope marks the calling thread as the audio thread,
        // which note starts need.
        AudioThreadScope audioThread;
        // Returns the voice index the engine gave the note, or -1 when no voice started, as the
        // mute and all-stopping tests expect.
        return engine.noteOn(part, NoteC_c(key, 100, channel), NoteC_c(key, 100, channel));
    }
    void playNote(int part, int key) {
        AudioThreadScope audioThread;
        engine.playNote(part, NoteC_c(key, 100, 0), NoteC_c(key, 100, 0));
    }
    // Reads the state straight from the voice table's slot, so tests can see released, stopping
    // and free voices.
    int state(int voice) { return engine.voiceTable().getSlot(voice)->state; }

    // The tests below use parts 0 to 5 and voices 0 to 7 of this engine.
    SmallEngine engine{{6, 8, 1}};
};

TEST_F(SynthVoicesTest, ANoteStartShowsTheVoiceCountAndTheNote) {
    RecordingEditor editor;
    engine.setEditor(&editor);
    // Until this display is set up, a note start refreshes nothing; the next test checks that
    // case.
    engine.setVoiceDisplay(40, 2);
    // Voices are taken in index order here: the first note gets voice 0 and the second gets voice
    // 1.
    EXPECT_EQ(noteOn(3, 60), 0);
    EXPECT_EQ(noteOn(3, 62), 1);
    EXPECT_EQ(engine.partSetting(3, kNotesOn), 2);
    // Each note start in part 3 refreshes index 46 once, so two starts record it twice.
    EXPECT_EQ(editor.refreshed, (std::vector<int>{46, 46}));
    EXPECT_EQ(editor.shown.back(), (RecordingEditor::Shown{true, 62, 100}));
    EXPECT_EQ(engine.part(3).getLastKey(0), 62);
    EXPECT_EQ(engine.voice(1).starts, 1);
    EXPECT_EQ(engine.voice(1).getProgramSlot(), 3);
    // Detaching before the local editor is destroyed leaves the engine holding no pointer to it.
    engine.setEditor(nullptr);
}

TEST_F(SynthVoicesTest, NoDisplayIsRefreshedBeforeTheInstrumentSetsItUp) {
    RecordingEditor editor;
    engine.setEditor(&editor);
    noteOn(0, 60);
    EXPECT_TRUE(editor.refreshed.empty());
    engine.setEditor(nullptr);
}

TEST_F(SynthVoicesTest, AMutedPartDropsItsNotes) {
    engine.setPartSetting(2, kMute, 1);
    // A muted part starts no voice: the call gives -1, the table stays empty and the last key
    // stays -1.
    EXPECT_EQ(noteOn(2, 60), -1);
    EXPECT_EQ(engine.voiceTable().usedCount(), 0);
    EXPECT_EQ(engine.part(2).getLastKey(0), -1);
}

TEST_F(SynthVoicesTest, ASecondNoteAtPolyphonyOneRestartsTheVoiceKeepingItsLevel) {
    // With polyphony 1, the part's second note reuses voice 0 instead of taking a new one.
    engine.part(0).setPolyphony(1);
    noteOn(0, 60);
    EXPECT_FALSE(engine.voice(0).lastKeepLevel);
    // The first start passes keep-level false and the restart passes true, so the level is not
    // dropped between the two notes.
    noteOn(0, 64);
    EXPECT_EQ(engine.voice(0).starts, 2);
    EXPECT_TRUE(engine.voice(0).lastKeepLevel);
    EXPECT_EQ(engine.part(0).getVoiceCount(), 1);
}

TEST_F(SynthVoicesTest, LoweredPolyphonyFreesTheSurplusAtTheNextNote) {
    // Eight notes in part 0 take all eight voices.
    for (int k = 0; k < 8; ++k) noteOn(0, 40 + k);
    engine.part(0).setPolyphony(2);
    // Lowering the polyphony changes nothing by itself; the surplus is freed when the next note
    // starts, leaving 2 voices and NotesOn at 2.
    noteOn(0, 70);
    EXPECT_EQ(engine.part(0).getVoiceCount(), 2);
    EXPECT_EQ(engine.partSetting(0, kNotesOn), 2);
    EXPECT_TRUE(engine.countsAgreeWithTable());
}

TEST_F(SynthVoicesTest, WithEveryVoiceStoppingANoteDoesNotSound) {
    // Part 1 takes all eight voices. Stopping voices still hold their slots, so right after the
    // stop part 0 finds no voice.
    for (int k = 0; k < 8; ++k) noteOn(1, 40 + k);
    {
        AudioThreadScope audioThread;
        engine.stopPartVoices(1);
    }
    EXPECT_EQ(noteOn(0, 60), -1);
    EXPECT_EQ(engine.part(0).getLastKey(0), -1);
}

TEST_F(SynthVoicesTest, ANoteEndReleasesOneVoiceAndShowsTheKeyReleased) {
    RecordingEditor editor;
    engine.setEditor(&editor);
    noteOn(0, 60);
    // The same key struck twice takes voices 0 and 1, and one note-off releases only voice 0.
    noteOn(0, 60);
    {
        AudioThreadScope audioThread;
        engine.noteOff(0, NoteC_c(60, 64, 0));
    }
    EXPECT_EQ(state(0), VoiceSlot::kReleased);
    EXPECT_EQ(state(1), VoiceSlot::kPlaying);
    EXPECT_EQ(engine.voice(0).releases, 1);
    // The note-off carried velocity 64, but the display is told key 60 went off with velocity 0.
    EXPECT_EQ(editor.shown.back(), (RecordingEditor::Shown{false, 60, 0}));
    engine.setEditor(nullptr);
}

// One choke scenario, checked against the six single-voice parts.
struct ChokeCase {
    const char* name;
    int part;                   // the part that plays
    int choke;                  // its "Choke" value
    std::vector<int> groupOf;   // "Choke" of parts 0..5 other than the player (-1: keep)
    std::vector<bool> stopped;  // whether each part's voice was stopped
};

class ChokeTest : public SynthVoicesTest, public testing::WithParamInterface<ChokeCase> {};

// Every part sounds one voice; then one part plays with its "Choke" setting.
TEST_P(ChokeTest, StopsTheChokedParts) {
    const ChokeCase& c = GetParam();
    // Part p plays key 50+p, so voice p belongs to part p, which the per-part checks below rely
    // on.
    for (int p = 0; p < 6; ++p) {
        if (c.groupOf[p] >= 0) engine.setPartSetting(p, kChoke, c.groupOf[p]);
        noteOn(p, 50 + p);
    }
    // Overrides whatever groupOf gave the player itself.
    engine.setPartSetting(c.part, kChoke, c.choke);
    playNote(c.part, 80);
    for (int p = 0; p < 6; ++p) {
        // A choked voice moves to stopping and is damped exactly once; every other voice keeps its
        // state and is not damped.
        EXPECT_EQ(state(p) == VoiceSlot::kStopping, c.stopped[p]) << "part " << p;
        EXPECT_EQ(engine.voice(p).damps, c.stopped[p] ? 1 : 0) << "part " << p;
    }
    // The new note takes voice 6, the first slot after the six sounding voices.
    EXPECT_EQ(engine.voiceTable().getSlot(6)->key, 80);
    EXPECT_TRUE(engine.countsAgreeWithTable());
}

// From the cases: Choke 0 stops nothing, 1 stops the player's own voice, 2 stops the previous part
// (part 0 wraps round to 5) and 3 stops the next part (part 5 wraps round to 0). From 4 on, it
// stops the other parts with the same value. For example, in GroupOne part 1 plays with 4, which
// stops parts 0, 3 and 5 but not part 2, which has 5. The lambda makes each case's name its test
// suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChokeTest,
    testing::Values(
        ChokeCase{"None", 2, 0, {0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false}},
        ChokeCase{"Me", 2, 1, {0, 0, 0, 0, 0, 0}, {false, false, true, false, false, false}},
        ChokeCase{"PreviousOfFirstIsLast",
                  0,
                  2,
                  {0, 0, 0, 0, 0, 0},
                  {false, false, false, false, false, true}},
        ChokeCase{"NextOfLastIsFirst",
                  5,
                  3,
                  {0, 0, 0, 0, 0, 0},
                  {true, false, false, false, false, false}},
        ChokeCase{"GroupOne", 1, 4, {4, 0, 5, 4, 0, 4}, {true, false, false, true, false, true}},
        // Groups "6" .. "9" choke each other as "1" .. "5" do.
        ChokeCase{"GroupSix", 4, 9, {9, 9, 12, 0, 0, 9}, {true, true, false, false, false, true}},
        ChokeCase{
            "GroupNine", 3, 12, {12, 11, 12, 0, 0, 0}, {true, false, true, false, false, false}}),
    [](const testing::TestParamInfo<ChokeCase>& info) { return std::string(info.param.name); });

TEST_F(SynthVoicesTest, AStoppedVoiceStillCountsUntilItReportsItsEnd) {
    // Set so that a single 64-frame render brings the voice to its end.
    engine.voice(0).lifeFrames = 64;
    noteOn(0, 60);
    {
        AudioThreadScope audioThread;
        engine.stopVoice(0);
    }
    // After stopVoice, both the count and NotesOn stay at 1; only the voice's end report frees the
    // slot and lowers them.
    EXPECT_EQ(engine.part(0).getVoiceCount(), 1);
    EXPECT_EQ(engine.partSetting(0, kNotesOn), 1);
    engine.renderParts(64);
    EXPECT_EQ(state(0), VoiceSlot::kFree);
    EXPECT_EQ(engine.part(0).getVoiceCount(), 0);
    EXPECT_EQ(engine.partSetting(0, kNotesOn), 0);
}

TEST_F(SynthVoicesTest, ReleasingPartNotesReleasesOnlyThatPartsPlayingVoices) {
    // Voices 0 and 2 belong to part 0, and voice 1 belongs to part 1.
    noteOn(0, 60);
    noteOn(1, 61);
    noteOn(0, 62);
    {
        AudioThreadScope audioThread;
        engine.releasePartNotes(0);
    }
    EXPECT_EQ(state(0), VoiceSlot::kReleased);
    EXPECT_EQ(state(1), VoiceSlot::kPlaying);
    EXPECT_EQ(state(2), VoiceSlot::kReleased);
}

TEST_F(SynthVoicesTest, ReleasingAllNotesResetsTheNoteDisplays) {
    RecordingEditor editor;
    engine.setEditor(&editor);
    noteOn(0, 60);
    noteOn(4, 61);
    {
        AudioThreadScope audioThread;
        engine.releaseAllNotes();
    }
    // kAnyChannel counts playing voices on every channel.
    EXPECT_EQ(engine.voiceTable().countPlaying(PolyNoteTable_c::kAnyChannel), 0);
    // The displays are reset once for the whole release, not once per voice.
    EXPECT_EQ(editor.displayResets, 1);
    engine.setEditor(nullptr);
}

TEST_F(SynthVoicesTest, ResetAllVoicesLeavesEverySlotFreeEveryCountZeroAndNoQueuedNoteStart) {
    // Five notes in parts 0, 1, 2, 0 and 1 take voices 0 to 4.
    for (int k = 0; k < 5; ++k) noteOn(k % 3, 40 + k);
    // A queued note start; the reset must keep it from starting a voice later.
    engine.pushAudioCommand('Q', 1, 0, nullptr, nullptr, CmdBuffer_c::kAppend);
    {
        AudioThreadScope audioThread;
        engine.resetAllVoices();
    }
    for (int v = 0; v < 8; ++v) EXPECT_EQ(state(v), VoiceSlot::kFree);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(engine.part(p).getVoiceCount(), 0);
    EXPECT_EQ(engine.voiceTable().usedCount(), 0);
    CmdRecord record;
    // The pop succeeds, so the record stays in the queue, and its code of 0 shows it no longer
    // starts a note.
    ASSERT_TRUE(engine.audioQueue().pop(&record));
    EXPECT_EQ(record.code, 0);
}

// The table's one writer is the audio thread: a reset asked for elsewhere,
// outside the loading hand-over, waits for the next block.
TEST_F(SynthVoicesTest, AResetFromAnotherThreadRunsAtTheNextBlock) {
    noteOn(0, 60);
    // The lambda runs on a thread that is not the audio thread, so the reset is deferred: voice 0
    // still plays until the next render.
    std::thread([&] { engine.resetAllVoices(); }).join();
    EXPECT_EQ(state(0), VoiceSlot::kPlaying);
    // Even a 16-frame block runs the deferred reset.
    engine.renderParts(16);
    EXPECT_EQ(state(0), VoiceSlot::kFree);
    EXPECT_EQ(engine.part(0).getVoiceCount(), 0);
}

TEST_F(SynthVoicesTest, ReleasingPartVoicesFromAnotherThreadRunsAtTheNextBlock) {
    noteOn(2, 60);
    noteOn(3, 61);
    // The release is deferred in the same way, and part 3's voice is left alone.
    std::thread([&] { engine.releasePartVoices(2); }).join();
    EXPECT_EQ(engine.part(2).getVoiceCount(), 1);
    engine.renderParts(16);
    EXPECT_EQ(engine.part(2).getVoiceCount(), 0);
    EXPECT_EQ(engine.part(3).getVoiceCount(), 1);
    // Voice 0 was part 2's note.
    EXPECT_EQ(state(0), VoiceSlot::kFree);
}

TEST_F(SynthVoicesTest, ResumeResetsEveryVoiceInsideTheHandOver) {
    noteOn(0, 60);
    noteOn(5, 61);
    // resume resets every voice without an AudioThreadScope, because the hand-over allows it.
    engine.resume();
    EXPECT_EQ(engine.voiceTable().usedCount(), 0);
    EXPECT_EQ(engine.part(5).getVoiceCount(), 0);
}

TEST_F(SynthVoicesTest, AResetSkipsAnEmptyPartSlotAndStillResetsTheTable) {
    noteOn(0, 60);
    noteOn(4, 61);
    // Removing part 2 leaves an empty slot between the parts; the reset has to step over it.
    engine.removePart(2);
    {
        AudioThreadScope audioThread;
        engine.resetAllVoices();
    }
    EXPECT_EQ(engine.voiceTable().usedCount(), 0);
    EXPECT_EQ(engine.part(4).getVoiceCount(), 0);
    EXPECT_EQ(engine.part(4).getLastKey(0), -1);  // parts after the gap were reset too
}

TEST_F(SynthVoicesTest, PartIndicesAreClampedForNoteStarts) {
    // Part 99 is clamped to the last part, 5, and part -3 to part 0.
    EXPECT_EQ(noteOn(99, 60), 0);
    EXPECT_EQ(engine.part(5).getVoiceCount(), 1);
    EXPECT_EQ(noteOn(-3, 61), 1);
    EXPECT_EQ(engine.part(0).getVoiceCount(), 1);
}

}  // namespace
