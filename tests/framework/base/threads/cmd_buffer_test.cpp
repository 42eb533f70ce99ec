// Tests of CmdBuffer_c: push modes, capacity, pop, note-on cancelling and the
// freeing of owned data when a record is refused or dropped.
#include "framework/base/threads/cmd_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/base/threads/cmd_buffer_drain.h"

namespace {

// Counts calls of countRelease; SetUp sets it back to zero, so each test counts only its own
// releases.
int releasedCount = 0;
void countRelease(CmdRecord&) {
    ++releasedCount;
}

// Leaves release unset, so the queue has nothing to free for these records.
CmdRecord makeRecord(char code, int16_t first = 0, int16_t second = 0) {
    CmdRecord r;
    r.code = static_cast<uint8_t>(code);
    r.first = first;
    r.second = second;
    return r;
}

// Sets release so that every freeing of owned data shows up in releasedCount.
CmdRecord makeOwned(char code, int16_t first = 0, int16_t second = 0) {
    CmdRecord r = makeRecord(code, first, second);
    r.release = countRelease;
    return r;
}

class CmdBufferTest : public ::testing::Test {
protected:
    void SetUp() override { releasedCount = 0; }
};

// As with the ring of 2 below, which takes one record, a ring holds one record fewer than its
// size: the 639 pushes succeed, the next one is refused, and the count stays at 639.
TEST_F(CmdBufferTest, RingOf640Holds639Records) {
    CmdBuffer_c queue(CmdBuffer_c::kEngineCapacity);
    for (int i = 0; i < 639; ++i) {
        CmdRecord r = makeRecord('A', 0, static_cast<int16_t>(i));
        ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppend)) << i;
    }
    CmdRecord extra = makeRecord('B');
    EXPECT_FALSE(queue.push(&extra, CmdBuffer_c::kAppend));
    EXPECT_EQ(queue.count(), 639);
}

// mode is a plain int so that values outside the named modes (3, -1, 7) can be tried; accepted is
// what push is expected to return.
struct PushStep {
    char code;
    int16_t second;
    int mode;
    bool accepted;
};

// queued is the expected drain result as "code:second" texts, in pop order.
struct PushCase {
    const char* name;
    std::vector<PushStep> steps;
    std::vector<std::string> queued;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class CmdBufferModeTest : public ::testing::TestWithParam<PushCase> {};

// Each case starts from a fresh ring of 8, which no case fills; first stays 0 in every record, so
// only code and second vary.
TEST_P(CmdBufferModeTest, LeavesExpectedRecords) {
    const PushCase& c = GetParam();
    CmdBuffer_c queue(8);
    for (const PushStep& s : c.steps) {
        CmdRecord r = makeRecord(s.code, 0, s.second);
        EXPECT_EQ(queue.push(&r, s.mode), s.accepted) << s.code << s.second;
    }
    EXPECT_EQ(drainAsText(queue), c.queued);
}

// Going by the expected results, mode 2 appends, 1 appends once (a push equal to a queued record
// is accepted but collapses) and 0 replaces (every equal record is removed and the new one goes to
// the end). 'I' records compare equal whatever their arguments, so 'I' 9 collapses into 'I' 5
// under mode 1 but replaces it under mode 0. Modes 3 and -1, and code 0 in any mode, are refused.
INSTANTIATE_TEST_SUITE_P(
    Modes, CmdBufferModeTest,
    ::testing::Values(
        PushCase{"AppendKeepsOrder", {{'A', 1, 2, true}, {'B', 2, 2, true}}, {"A:1", "B:2"}},
        PushCase{"AppendKeepsDuplicates", {{'A', 1, 2, true}, {'A', 1, 2, true}}, {"A:1", "A:1"}},
        PushCase{"AppendOnceTwiceLeavesOne", {{'A', 1, 1, true}, {'A', 1, 1, true}}, {"A:1"}},
        PushCase{
            "AppendOnceDifferentArguments", {{'A', 1, 1, true}, {'A', 2, 1, true}}, {"A:1", "A:2"}},
        PushCase{"ReplaceMovesToEnd",
                 {{'A', 0, 2, true}, {'B', 0, 2, true}, {'A', 0, 0, true}},
                 {"B:0", "A:0"}},
        PushCase{"ReplaceRemovesEveryEqual",
                 {{'A', 0, 2, true},
                  {'B', 0, 2, true},
                  {'A', 0, 2, true},
                  {'C', 0, 2, true},
                  {'A', 0, 0, true}},
                 {"B:0", "C:0", "A:0"}},
        PushCase{"ProgramChangeOnceKeepsFirst", {{'I', 5, 1, true}, {'I', 9, 1, true}}, {"I:5"}},
        PushCase{"ProgramChangeReplaceKeepsLast",
                 {{'I', 5, 2, true}, {'B', 0, 2, true}, {'I', 9, 0, true}},
                 {"B:0", "I:9"}},
        PushCase{"UnknownModeRefused", {{'A', 0, 3, false}, {'A', 0, -1, false}}, {}},
        PushCase{"CodeZeroRefused", {{'\0', 0, 2, false}, {'\0', 0, 0, false}}, {}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// After three push-and-pop pairs on a ring of 4, the next pushes start at the ring's last slot and
// wrap to its first, so the replace has to find A across the wrap.
TEST_F(CmdBufferTest, ReplaceWorksAcrossTheWrap) {
    CmdBuffer_c queue(4);
    CmdRecord r = makeRecord('X');
    CmdRecord out;
    for (int i = 0; i < 3; ++i) {  // move the indices to the end of the ring
        ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppend));
        ASSERT_TRUE(queue.pop(&out));
    }
    CmdRecord a = makeRecord('A'), b = makeRecord('B');
    ASSERT_TRUE(queue.push(&a, CmdBuffer_c::kAppend));
    ASSERT_TRUE(queue.push(&b, CmdBuffer_c::kAppend));
    ASSERT_TRUE(queue.push(&a, CmdBuffer_c::kReplace));
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"B:0", "A:0"}));
}

// Only the 'Q' records get code 0, drained as "0"; they stay in the queue, and 'S' is left as it
// was.
TEST_F(CmdBufferTest, CancelNoteOnsKeepsCountAndClearsCodes) {
    CmdBuffer_c queue(8);
    for (char code : {'Q', 'S', 'Q'}) {
        CmdRecord r = makeRecord(code);
        ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppend));
    }
    queue.cancelNoteOns();
    EXPECT_EQ(queue.count(), 3);
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"0:0", "S:0", "0:0"}));
}

// On an empty queue both pops return false without writing to out; pop also takes a null target
// and answers false.
TEST_F(CmdBufferTest, PopOnEmptyLeavesOutUntouched) {
    CmdBuffer_c queue(8);
    CmdRecord out = makeRecord('Z', 7, 8);
    EXPECT_FALSE(queue.pop(&out));
    EXPECT_FALSE(queue.tryPop(&out));
    EXPECT_EQ(out.code, 'Z');
    EXPECT_EQ(out.first, 7);
    EXPECT_EQ(out.second, 8);
    EXPECT_FALSE(queue.pop(nullptr));
}

// A queue built with 0 has no ring: push and pop fail, a null record is refused, and cancelNoteOns
// changes nothing.
TEST_F(CmdBufferTest, WithoutRingEverythingFails) {
    CmdBuffer_c queue(0);
    CmdRecord r = makeRecord('A');
    CmdRecord out;
    EXPECT_FALSE(queue.push(&r, CmdBuffer_c::kAppend));
    EXPECT_FALSE(queue.pop(&out));
    EXPECT_FALSE(queue.push(nullptr, CmdBuffer_c::kAppend));
    queue.cancelNoteOns();
    EXPECT_EQ(queue.count(), 0);
}

// On a queue no other thread holds, the audio-thread push and tryPop carry the whole record, MIDI
// bytes included, since equality compares them.
TEST_F(CmdBufferTest, AudioPushAndTryPopWorkOnAFreeQueue) {
    CmdBuffer_c queue(8);
    CmdRecord r = makeRecord('A', 3, 4);
    r.midi[0] = 0x90;
    r.midi[1] = 60;
    r.midi[2] = 100;
    ASSERT_TRUE(queue.pushFromAudioThread(&r, CmdBuffer_c::kAppend));
    CmdRecord out;
    ASSERT_TRUE(queue.tryPop(&out));
    EXPECT_EQ(out, r);
    EXPECT_EQ(out.midi[2], 100);
}

// Equality looks at code, the arguments and the MIDI bytes but not at release; the last check
// shows two 'I' records equal despite different arguments.
TEST_F(CmdBufferTest, RecordsAreEqualByEveryField) {
    CmdRecord a = makeRecord('A', 1, 2);
    CmdRecord b = a;
    EXPECT_EQ(a, b);
    b.midi[3] = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.third = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.release = countRelease;  // ownership is not part of the command
    EXPECT_EQ(a, b);
    EXPECT_EQ(makeRecord('I', 1, 2), makeRecord('I', 3, 4));
}

// The ring of 2 is full after one record, so the second push is refused and its release runs once.
TEST_F(CmdBufferTest, OwnedDataFreedWhenRingIsFull) {
    CmdBuffer_c queue(2);
    CmdRecord first = makeOwned('A');
    ASSERT_TRUE(queue.push(&first, CmdBuffer_c::kAppend));
    CmdRecord refused = makeOwned('B');
    EXPECT_FALSE(queue.push(&refused, CmdBuffer_c::kAppend));
    EXPECT_EQ(releasedCount, 1);
}

// A zero code and the unknown mode 7 are both refused, and each refusal runs the record's release:
// two in all.
TEST_F(CmdBufferTest, OwnedDataFreedWhenRecordIsInvalid) {
    CmdBuffer_c queue(8);
    CmdRecord empty = makeOwned('\0');
    EXPECT_FALSE(queue.push(&empty, CmdBuffer_c::kAppend));
    CmdRecord badMode = makeOwned('A');
    EXPECT_FALSE(queue.push(&badMode, 7));
    EXPECT_EQ(releasedCount, 2);
}

// Collapsing under kAppendOnce frees one record's data, replacing frees the dropped older one, and
// the one popped by drainAsText is freed there: 1, 2, then 3 releases.
TEST_F(CmdBufferTest, OwnedDataFreedWhenReplacedOrCollapsed) {
    CmdBuffer_c queue(8);
    CmdRecord older = makeOwned('I', 0, 1);
    older.data = &older;  // distinct pointers: each record owns its own
    CmdRecord newer = makeOwned('I', 0, 2);
    newer.data = &newer;
    ASSERT_TRUE(queue.push(&older, CmdBuffer_c::kAppend));
    ASSERT_TRUE(queue.push(&newer, CmdBuffer_c::kAppendOnce));  // collapses
    EXPECT_EQ(releasedCount, 1);
    ASSERT_TRUE(queue.push(&newer, CmdBuffer_c::kReplace));  // drops the older
    EXPECT_EQ(releasedCount, 2);
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"I:2"}));
    EXPECT_EQ(releasedCount, 3);  // the consumer freed the popped one
}

// Every push carries the same data pointer, so when collapse or replace drops a record whose data
// the kept one shares, no release runs and one record remains.
TEST_F(CmdBufferTest, SharedPointersAreNotFreedTwice) {
    CmdBuffer_c queue(8);
    CmdRecord r = makeOwned('P');
    r.data = &r;
    ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppend));
    ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppendOnce));
    ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kReplace));
    EXPECT_EQ(releasedCount, 0);
    EXPECT_EQ(queue.count(), 1);
}

// Destroying the queue runs release for each of the three records still queued.
TEST_F(CmdBufferTest, QueuedOwnedDataFreedAtDestruction) {
    {
        CmdBuffer_c queue(8);
        for (int i = 0; i < 3; ++i) {
            CmdRecord r = makeOwned('P', static_cast<int16_t>(i));
            ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppend));
        }
    }
    EXPECT_EQ(releasedCount, 3);
}

// A ring of 1 holds no record, so this push is always refused and the text handed over by
// ownDataText has to be freed by the queue.
TEST_F(CmdBufferTest, HeapTextFreedOnRefusal) {
    // The leak checker fails this test if the refused text is not freed.
    CmdBuffer_c queue(1);
    CmdRecord r = makeRecord('P');
    auto text = std::make_unique<char[]>(16);
    std::strcpy(text.get(), "message");
    r.ownDataText(std::move(text));
    EXPECT_FALSE(queue.push(&r, CmdBuffer_c::kAppend));
}

}  // namespace
