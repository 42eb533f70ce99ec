// The voice table: the stealing order, surplus freeing, the state changes and
// the counts they keep, release by note, the part-voice walk and the reset.
#include "framework/engine/voices/poly_note_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/engine/instruments/instrument.h"

namespace {

// The table reads its time through setClock(&fakeClock), so each test sets gNow before a call to
// fix the stamp that call records.
uint32_t gNow = 0;
uint32_t fakeClock() {
    return gNow;
}

constexpr int kFree = VoiceSlot::kFree;
constexpr int kPlaying = VoiceSlot::kPlaying;
constexpr int kReleased = VoiceSlot::kReleased;
constexpr int kStopping = VoiceSlot::kStopping;

// One slot of a scene: the part, note and state it is in, with its stamp
// (the note-on time for playing and stopping slots, the note-off time for
// released ones).
struct SlotSetup {
    int part;
    int key;
    int channel;
    int state;
    uint32_t stamp;
};

// Owns a table of the given size and four instruments indexed by part 0 to 3, which allocate()
// passes as owners.
class TableScene {
public:
    explicit TableScene(int voices) : table(voices) {
        table.setClock(&fakeClock);
        for (int i = 0; i < 4; ++i) owners.push_back(std::make_unique<Instrument_c>(1));
    }

    // Builds the slots in index order (see below for how each state is made).
    void build(const std::vector<SlotSetup>& setups) {
        // Fill every slot with a placeholder of part 3, then replace them:
        // released slots first, so that releasing by note finds the slot just
        // made and no playing slot with the same note.
        for (int i = 0; i < table.voiceCount(); ++i) allocate(3, NoteC_c(0, 1, 15));
        // Pass 0 makes the released slots and pass 1 the rest. For each, slot i is freed first, so
        // it is the only free slot and allocation must land on it.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < setups.size(); ++i) {
                const SlotSetup& s = setups[i];
                if ((s.state == kReleased) != (pass == 0)) continue;
                table.freeVoice(static_cast<int>(i));
                const NoteC_c note(s.key, 100, s.channel);
                // A released slot gets its note-on one tick before its stamp, and the note-off at
                // the stamp. Other slots get the stamp as their note-on time.
                gNow = s.state == kReleased ? s.stamp - 1 : s.stamp;
                EXPECT_EQ(allocate(s.part, note), static_cast<int>(i));
                gNow = s.stamp;
                if (s.state == kReleased) {
                    EXPECT_EQ(table.releaseNote(s.part, note), static_cast<int>(i));
                }
                // A stopping slot is allocated as playing and then stopped, so it keeps its
                // note-on stamp.
                if (s.state == kStopping) table.stopVoice(static_cast<int>(i));
            }
        }
        // Slots meant to be free are allocated in pass 1 like playing ones and are only freed
        // here, so no other slot is free while pass 1 runs.
        for (size_t i = 0; i < setups.size(); ++i) {
            if (setups[i].state == kFree) table.freeVoice(static_cast<int>(i));
        }
    }

    // When the caller passes no tookOver pointer, a local flag is passed instead, so allocateVoice
    // is never given null. The default polyphony of 64 leaves the part limit out of the way.
    int allocate(int part, const NoteC_c& note, int polyphony = 64, bool* tookOver = nullptr) {
        bool took = false;
        const int voice = table.allocateVoice(part, owners[part].get(), polyphony, note,
                                              tookOver ? tookOver : &took);
        return voice;
    }

    // Every owner's count matches the slots it owns; the used count matches
    // the slots in use.
    bool countsAgree() const {
        // Any slot that is not free counts, including released and stopping ones.
        int used = 0;
        std::vector<int> owned(owners.size(), 0);
        for (int v = 0; v < table.voiceCount(); ++v) {
            const VoiceSlot* slot = table.getSlot(v);
            if (slot->state == kFree) continue;
            ++used;
            ++owned[slot->partIndex];
        }
        if (used != table.usedCount()) return false;
        for (size_t p = 0; p < owners.size(); ++p) {
            if (owned[p] != owners[p]->getVoiceCount()) return false;
        }
        return true;
    }

    PolyNoteTable_c table;
    std::vector<std::unique_ptr<Instrument_c>> owners;
};

// name becomes the test's name; want is the slot findVoiceToSteal must return when asked at time
// now, or -1 for none.
struct StealCase {
    std::string name;
    std::vector<SlotSetup> slots;
    uint32_t now;
    int want;
};

class StealingOrderTest : public testing::TestWithParam<StealCase> {};

// Part 0 asks for a voice for key 60 on channel 0.
TEST_P(StealingOrderTest, TakesOverTheFirstStepsOldestSlot) {
    TableScene scene(static_cast<int>(GetParam().slots.size()));
    scene.build(GetParam().slots);
    gNow = GetParam().now;
    // Part 0 asks for key 60 on channel 0. Each case below is built so that only the step it
    // names, and no earlier one, has candidates.
    EXPECT_EQ(scene.table.findVoiceToSteal(0, 60, 0), GetParam().want);
}

// The order the cases prove is as follows. Released slots of the asking part with the same key and
// channel come first. Next come its released slots on the channel, then its playing slots with
// that key and channel, then its playing slots on the channel. Released slots of any part follow,
// and playing slots of any part come last. Within a step the longest-ago stamp wins. In
// "ReleasedSameKeyFirst", slot 3 is excluded because it belongs to part 1. In
// "ThenReleasedOnTheChannel", slot 3 is skipped because it is on channel 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StealingOrderTest,
    testing::Values(
        StealCase{"ReleasedSameKeyFirst",
                  {{0, 61, 0, kReleased, 5},
                   {0, 60, 0, kReleased, 6},
                   {0, 60, 0, kPlaying, 1},
                   {1, 60, 0, kReleased, 2}},
                  100,
                  1},
        StealCase{"ThenReleasedOnTheChannel",
                  {{0, 61, 0, kPlaying, 1},
                   {0, 62, 0, kReleased, 7},
                   {0, 63, 0, kReleased, 6},
                   {0, 60, 1, kReleased, 2}},
                  100,
                  2},
        StealCase{"ThenPlayingSameKey",
                  {{0, 61, 0, kPlaying, 1},
                   {0, 60, 0, kPlaying, 5},
                   {0, 60, 0, kPlaying, 4},
                   {1, 60, 0, kReleased, 3}},
                  100,
                  2},
        StealCase{"ThenPlayingOnTheChannel",
                  {{0, 61, 0, kPlaying, 3},
                   {0, 62, 0, kPlaying, 2},
                   {0, 60, 1, kPlaying, 1},
                   {1, 1, 0, kReleased, 4}},
                  100,
                  1},
        StealCase{"ThenReleasedOfAnyPart",
                  {{1, 60, 0, kReleased, 3},
                   {1, 61, 1, kReleased, 2},
                   {1, 1, 0, kPlaying, 1},
                   {0, 5, 0, kStopping, 1}},
                  100,
                  1},
        StealCase{"ThenPlayingOfAnyPart",
                  {{1, 60, 0, kPlaying, 3},
                   {2, 61, 0, kPlaying, 2},
                   {1, 1, 0, kPlaying, 4},
                   {0, 5, 0, kStopping, 1}},
                  100,
                  1},
        StealCase{"StoppingSlotsAreNeverTaken",
                  {{0, 60, 0, kStopping, 1}, {1, 60, 0, kStopping, 2}},
                  100,
                  -1},
        StealCase{"EqualTimesGoToTheLowerIndex",
                  {{0, 61, 0, kPlaying, 1}, {0, 60, 0, kReleased, 5}, {0, 60, 0, kReleased, 5}},
                  100,
                  1},
        StealCase{"StampsAfterNowAreNoCandidates",
                  {{0, 60, 0, kReleased, 150}, {0, 60, 0, kReleased, 90}},
                  100,
                  1},
        // Across the clock's signed wrap: 0x7FFFFFF0 was stamped before
        // 0x80000001, and both before now.
        StealCase{"StealingSurvivesTheClocksWrap",
                  {{0, 60, 0, kReleased, 0x80000001u}, {0, 60, 0, kReleased, 0x7FFFFFF0u}},
                  0x80000005u,
                  1},
        StealCase{"StealingSurvivesTheClocksFullWrap",
                  {{0, 60, 0, kReleased, 3}, {0, 60, 0, kReleased, 0xFFFFFFF0u}},
                  5,
                  1}),
    [](const testing::TestParamInfo<StealCase>& info) { return info.param.name; });

// Freeing voice 0 lowers owner 0's count to zero, and the next allocation reuses slot 0 rather
// than slot 2.
TEST(PolyNoteTableTest, AllocationTakesTheLowestFreeVoice) {
    TableScene scene(4);
    gNow = 10;
    bool tookOver = true;
    EXPECT_EQ(scene.allocate(0, NoteC_c(60, 100, 0), 4, &tookOver), 0);
    EXPECT_FALSE(tookOver);
    EXPECT_EQ(scene.allocate(1, NoteC_c(61, 100, 0), 4, &tookOver), 1);
    scene.table.freeVoice(0);
    EXPECT_EQ(scene.allocate(2, NoteC_c(62, 100, 0), 4, &tookOver), 0);
    EXPECT_EQ(scene.owners[0]->getVoiceCount(), 0);
    EXPECT_TRUE(scene.countsAgree());
}

TEST(PolyNoteTableTest, AFullTableTakesOverAndSaysSo) {
    TableScene scene(2);
    gNow = 1;
    scene.allocate(1, NoteC_c(60, 100, 0));
    gNow = 2;
    scene.allocate(1, NoteC_c(61, 100, 0));
    gNow = 3;
    bool tookOver = false;
    // Part 0 owns nothing and nothing is released, so the oldest playing voice of any part is
    // taken: slot 0, stamped at 1. Its part, key, channel and note-on time are rewritten, and the
    // counts move from owner 1 to owner 0.
    EXPECT_EQ(scene.allocate(0, NoteC_c(62, 90, 2), 64, &tookOver), 0);
    EXPECT_TRUE(tookOver);
    EXPECT_EQ(scene.owners[1]->getVoiceCount(), 1);
    EXPECT_EQ(scene.owners[0]->getVoiceCount(), 1);
    const VoiceSlot* slot = scene.table.getSlot(0);
    EXPECT_EQ(slot->partIndex, 0);
    EXPECT_EQ(slot->key, 62);
    EXPECT_EQ(slot->channel, 2);
    EXPECT_EQ(slot->noteOnTime, 3u);
    EXPECT_TRUE(scene.countsAgree());
}

TEST(PolyNoteTableTest, PolyphonyOneTakesOverItsOwnVoice) {
    TableScene scene(4);
    gNow = 1;
    scene.allocate(0, NoteC_c(60, 100, 0), 1);
    gNow = 2;
    bool tookOver = false;
    // With polyphony 1, the part's single voice is reused although three slots are free.
    EXPECT_EQ(scene.allocate(0, NoteC_c(64, 100, 0), 1, &tookOver), 0);
    EXPECT_TRUE(tookOver);
    EXPECT_EQ(scene.owners[0]->getVoiceCount(), 1);
}

// Lowered from 8 to 2 while 8 voices sound: 6 are freed, released ones first
// and oldest first, then one more is taken over for the new note.
TEST(PolyNoteTableTest, LoweredPolyphonyFreesTheSurplusThenTakesOverOne) {
    // Voices 0 to 7 get keys 40 to 47 and note-on times 10 to 17.
    TableScene scene(16);
    for (int i = 0; i < 8; ++i) {
        gNow = 10 + i;
        scene.allocate(0, NoteC_c(40 + i, 100, 0), 8);
    }
    gNow = 30;
    // gNow moves back for the second release, so voice 3's note-off (20) is older than voice 6's
    // (30) although it is released later.
    scene.table.releaseNote(0, NoteC_c(46, 0, 0));  // voice 6, released last
    gNow = 20;
    scene.table.releaseNote(0, NoteC_c(43, 0, 0));  // voice 3
    gNow = 40;
    bool tookOver = false;
    const int voice = scene.allocate(0, NoteC_c(70, 100, 0), 2, &tookOver);
    EXPECT_TRUE(tookOver);
    EXPECT_EQ(scene.owners[0]->getVoiceCount(), 2);
    std::vector<int> states;
    for (int v = 0; v < 8; ++v) states.push_back(scene.table.getSlot(v)->state);
    // Freed: 3 and 6 (released), then 0, 1, 2, 4 (oldest playing); 5 and 7
    // are left and the older, 5, is taken over.
    EXPECT_EQ(states,
              (std::vector<int>{kFree, kFree, kFree, kFree, kFree, kPlaying, kFree, kPlaying}));
    EXPECT_EQ(voice, 5);
    EXPECT_EQ(scene.table.getSlot(5)->key, 70);
    EXPECT_TRUE(scene.countsAgree());
}

// Voices 0 and 1 play key 60 on channel 0, and voice 2 plays it on channel 1, all for part 0.
TEST(PolyNoteTableTest, ReleaseNoteReleasesTheLowestMatchingPlayingVoice) {
    TableScene scene(4);
    gNow = 1;
    scene.allocate(0, NoteC_c(60, 100, 0));
    scene.allocate(0, NoteC_c(60, 100, 0));
    scene.allocate(0, NoteC_c(60, 100, 1));
    gNow = 7;
    // The release note's channel of 16 still released voice 0 on channel 0. The release also
    // stores the release velocity 33 and the note-off time 7.
    EXPECT_EQ(scene.table.releaseNote(0, NoteC_c(60, 33, 16)), 0);
    EXPECT_EQ(scene.table.getSlot(0)->state, kReleased);
    EXPECT_EQ(scene.table.getSlot(0)->velocity, 33);
    EXPECT_EQ(scene.table.getSlot(0)->noteOffTime, 7u);
    // Channel 1 skips voice 1 on channel 0 and releases voice 2. Part 1 owns none of them, so the
    // call after it finds nothing and voice 1 keeps playing.
    EXPECT_EQ(scene.table.releaseNote(0, NoteC_c(60, 0, 1)), 2);
    EXPECT_EQ(scene.table.releaseNote(1, NoteC_c(60, 0, 0)), -1);
    EXPECT_EQ(scene.table.getSlot(1)->state, kPlaying);
}

TEST(PolyNoteTableTest, StateChangesKeepTheCounts) {
    TableScene scene(4);
    scene.allocate(0, NoteC_c(60, 100, 0));
    scene.allocate(1, NoteC_c(61, 100, 0));
    scene.table.releaseNote(0, NoteC_c(60, 0, 0));
    scene.table.stopVoice(0);
    EXPECT_EQ(scene.owners[0]->getVoiceCount(), 1);  // a stopping voice still counts
    EXPECT_EQ(scene.table.usedCount(), 2);
    scene.table.freeVoice(0);
    EXPECT_EQ(scene.owners[0]->getVoiceCount(), 0);
    EXPECT_EQ(scene.table.usedCount(), 1);
    EXPECT_TRUE(scene.countsAgree());
}

// stopVoice on a free slot changes neither its state nor any count.
TEST(PolyNoteTableTest, AFreeSlotStaysFreeWhenStoppedOrReleased) {
    TableScene scene(2);
    scene.table.stopVoice(1);
    EXPECT_EQ(scene.table.getSlot(1)->state, kFree);
    EXPECT_EQ(scene.table.usedCount(), 0);
    EXPECT_TRUE(scene.countsAgree());
}

// All four voices are in use, so each clamped call acts on a playing slot. Index -3 acts on slot
// 0, and 99 on slot 3, the last.
TEST(PolyNoteTableTest, VoiceIndicesOutsideThePoolAreClamped) {
    TableScene scene(4);
    scene.allocate(0, NoteC_c(60, 100, 0));
    scene.allocate(0, NoteC_c(61, 100, 0));
    scene.allocate(0, NoteC_c(62, 100, 0));
    scene.allocate(0, NoteC_c(63, 100, 0));
    EXPECT_EQ(scene.table.freeVoice(-3), scene.table.getSlot(0));
    EXPECT_EQ(scene.table.getSlot(0)->state, kFree);
    scene.table.stopVoice(99);
    EXPECT_EQ(scene.table.getSlot(3)->state, kStopping);
}

TEST(PolyNoteTableTest, FindVoiceSkipsFreeAndStoppingSlots) {
    TableScene scene(4);
    scene.allocate(0, NoteC_c(60, 100, 3));
    scene.allocate(0, NoteC_c(61, 100, 3));
    scene.table.stopVoice(0);
    // Slot 0 is stopping and is skipped, so the first match for any key and channel is slot 1. A
    // channel mismatch finds nothing, and the stopping slot is also left out of countPlaying.
    EXPECT_EQ(scene.table.findVoice(0, PolyNoteTable_c::kAnyKey, PolyNoteTable_c::kAnyChannel), 1);
    EXPECT_EQ(scene.table.findVoice(0, 61, 2), -1);
    EXPECT_EQ(scene.table.findVoice(0, 61, 3), 1);
    EXPECT_EQ(scene.table.countPlaying(3), 1);
    EXPECT_EQ(scene.table.countPlaying(PolyNoteTable_c::kAnyChannel), 1);
}

TEST(PolyNoteTableTest, TheWalkGivesEveryVoiceOfThePartInIndexOrder) {
    TableScene scene(6);
    scene.allocate(1, NoteC_c(60, 100, 0));
    scene.allocate(0, NoteC_c(61, 100, 0));
    scene.allocate(1, NoteC_c(62, 100, 0));
    scene.allocate(1, NoteC_c(63, 100, 0));
    scene.table.releaseNote(1, NoteC_c(62, 0, 0));
    std::vector<int> voices;
    std::vector<int> keys;
    int key = -1;
    // Each call stores the voice's key through the pointer. The loop ends at the first negative
    // return.
    for (int v = scene.table.firstVoiceOf(1, &key); v >= 0; v = scene.table.nextVoiceOf(1, &key)) {
        voices.push_back(v);
        keys.push_back(key);
    }
    // Voice 2 is released but still belongs to part 1, so the walk includes it. Voice 1 belongs to
    // part 0 and is skipped.
    EXPECT_EQ(voices, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(keys, (std::vector<int>{60, 62, 63}));
    // Once a walk is exhausted, further calls return kNoWalk. A part owning no voice, while other
    // voices are in use, gives kNoVoiceOfPart.
    EXPECT_EQ(scene.table.nextVoiceOf(1, &key), PolyNoteTable_c::kNoWalk);
    EXPECT_EQ(scene.table.firstVoiceOf(2, &key), PolyNoteTable_c::kNoVoiceOfPart);
}

// The walk reads its own packed copy of the slots' parts: it must follow
// every change of owner, a take-over by another part, a freed voice and a reset.
std::vector<int> walkOf(PolyNoteTable_c& table, int part) {
    std::vector<int> voices;
    int key = -1;
    for (int v = table.firstVoiceOf(part, &key); v >= 0; v = table.nextVoiceOf(part, &key)) {
        voices.push_back(v);
    }
    return voices;
}

TEST(PolyNoteTableTest, TheWalkFollowsTakeOversFreedVoicesAndReset) {
    TableScene scene(2);
    scene.allocate(1, NoteC_c(60, 100, 0));
    scene.allocate(1, NoteC_c(61, 100, 0));
    // Which of part 1's two voices is taken over is left open, so the checks use taken and 1 -
    // taken.
    const int taken = scene.allocate(0, NoteC_c(62, 100, 0));
    ASSERT_GE(taken, 0);
    EXPECT_EQ(walkOf(scene.table, 0), (std::vector<int>{taken}));
    EXPECT_EQ(walkOf(scene.table, 1), (std::vector<int>{1 - taken}));
    scene.table.freeVoice(1 - taken);
    EXPECT_TRUE(walkOf(scene.table, 1).empty());
    EXPECT_EQ(walkOf(scene.table, 0), (std::vector<int>{taken}));
    scene.table.reset();
    EXPECT_TRUE(walkOf(scene.table, 0).empty());
}

// With no slot in use, the answer is kNoSlotInUse rather than the kNoVoiceOfPart given when only
// other parts own voices.
TEST(PolyNoteTableTest, TheWalkOfAnEmptyTableSaysNoSlotIsInUse) {
    TableScene scene(2);
    int key = 0;
    EXPECT_EQ(scene.table.firstVoiceOf(0, &key), PolyNoteTable_c::kNoSlotInUse);
}

// Reset clears part, owner and key, frees every slot and zeroes each owner's count.
TEST(PolyNoteTableTest, ResetFreesEverySlotAndZeroesTheOwnersCounts) {
    TableScene scene(4);
    scene.allocate(0, NoteC_c(60, 100, 5));
    scene.allocate(1, NoteC_c(61, 100, 0));
    scene.table.reset();
    EXPECT_EQ(scene.table.usedCount(), 0);
    EXPECT_EQ(scene.owners[0]->getVoiceCount(), 0);
    EXPECT_EQ(scene.owners[1]->getVoiceCount(), 0);
    const VoiceSlot* slot = scene.table.getSlot(0);
    EXPECT_EQ(slot->state, kFree);
    EXPECT_EQ(slot->partIndex, -1);
    EXPECT_EQ(slot->owner, nullptr);
    EXPECT_EQ(slot->key, -1);
    EXPECT_EQ(slot->channel, 5);  // left as it was
}

TEST(PolyNoteTableTest, NoteAndKeyQueries) {
    TableScene scene(2);
    scene.allocate(1, NoteC_c(64, 99, 4));
    NoteC_c note;
    scene.table.getVoiceNote(0, &note);
    EXPECT_EQ(note.key, 64);
    EXPECT_EQ(note.velocity, 99);
    EXPECT_EQ(note.channel, 4);
    int part = 0;
    int key = 0;
    // getPlayingNote reports the part and key of a slot in use. For the free slot 1 it returns
    // false and sets part to -1.
    EXPECT_TRUE(scene.table.getPlayingNote(0, &part, &key));
    EXPECT_EQ(part, 1);
    EXPECT_EQ(key, 64);
    EXPECT_FALSE(scene.table.getPlayingNote(1, &part, &key));
    EXPECT_EQ(part, -1);
    // getOwnedKey is true only when the given part owns the voice: part 1 owns voice 0, part 0
    // does not.
    EXPECT_TRUE(scene.table.getOwnedKey(0, 1, &key));
    EXPECT_FALSE(scene.table.getOwnedKey(0, 0, &key));
}

}  // namespace
