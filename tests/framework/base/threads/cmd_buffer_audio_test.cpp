// CmdBuffer_c and the audio thread: its pushes are queued while other threads
// hold the queue, wait for nothing and allocate nothing; a full lane is
// reported; data it drops is freed on the other side, never on the audio thread.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/cmd_buffer.h"
#include "framework/base/threads/cmd_buffer_drain.h"
#include "support/realtime_check.h"

namespace {

// Counts the releases of owned data and on which side they ran.
std::atomic<int> releases{0};
std::atomic<int> releasesOnAudioThread{0};
void countRelease(CmdRecord&) {
    releases.fetch_add(1);
    if (isAudioThread()) releasesOnAudioThread.fetch_add(1);
}

CmdRecord makeRecord(char code, int16_t second = 0, bool owned = false) {
    CmdRecord r;
    r.code = static_cast<uint8_t>(code);
    r.second = second;
    if (owned) r.release = countRelease;
    return r;
}

// Runs the work on a fresh thread marked as the audio thread.
template <typename Work>
void onAudioThread(Work work) {
    std::thread audio([&] {
        AudioThreadScope audioThread;
        work();
    });
    audio.join();
}

class CmdBufferAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        releases = 0;
        releasesOnAudioThread = 0;
    }
};

// A release function that keeps another thread inside the queue (its mutex
// held) until told to let go.
std::atomic<bool> holderInside{false};
std::atomic<bool> holderMayLeave{false};
void holdTheQueue(CmdRecord&) {
    holderInside = true;
    while (!holderMayLeave) std::this_thread::yield();
}

// Starts a thread that pushes an equal record once more, so that it stays
// inside the queue; returns once it is there. Set holderMayLeave and join.
std::thread holdQueueFromAnotherThread(CmdBuffer_c& queue) {
    holderInside = false;
    holderMayLeave = false;
    std::thread holder([&queue] {
        CmdRecord again = makeRecord('A');
        again.release = holdTheQueue;
        queue.push(&again, CmdBuffer_c::kAppendOnce);
    });
    while (!holderInside) std::this_thread::yield();
    return holder;
}

TEST_F(CmdBufferAudioTest, PushIsQueuedWhileAnotherThreadHoldsTheQueue) {
    CmdBuffer_c queue(8);
    CmdRecord queued = makeRecord('A');
    ASSERT_TRUE(queue.push(&queued, CmdBuffer_c::kAppend));
    // An equal record pushed once more collapses and is released inside the queue.
    std::thread holder = holdQueueFromAnotherThread(queue);

    RealtimeCheck check;
    bool pushed = false;
    onAudioThread([&] {
        CmdRecord noteOff = makeRecord('X', 64);
        pushed = queue.pushFromAudioThread(&noteOff, CmdBuffer_c::kAppend);
    });
    holderMayLeave = true;
    holder.join();

    EXPECT_TRUE(pushed);
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"A:0", "X:64"}));
    EXPECT_EQ(queue.refusedFromAudioThread(), 0u);
}

TEST_F(CmdBufferAudioTest, FullLaneRefusesCountsAndHandsTheDataOver) {
    CmdBuffer_c queue(4);  // the lane holds three records
    RealtimeCheck check;
    bool answers[4] = {};
    onAudioThread([&] {
        for (int i = 0; i < 4; ++i) {
            CmdRecord r = makeRecord('P', static_cast<int16_t>(i), true);
            answers[i] = queue.pushFromAudioThread(&r, CmdBuffer_c::kAppend);
        }
    });
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_TRUE(answers[0] && answers[1] && answers[2]);
    EXPECT_FALSE(answers[3]);
    EXPECT_EQ(queue.refusedFromAudioThread(), 1u);
    EXPECT_EQ(releases.load(), 0);  // not freed on the audio thread
    queue.releaseHandedOver();
    EXPECT_EQ(releases.load(), 1);
    EXPECT_EQ(releasesOnAudioThread.load(), 0);
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"P:0", "P:1", "P:2"}));
}

TEST_F(CmdBufferAudioTest, LaneRecordsWaitForRoomInTheRingAndKeepTheirOrder) {
    CmdBuffer_c queue(4);
    for (char code : {'A', 'B', 'C'}) {
        CmdRecord r = makeRecord(code);
        ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppend));
    }
    onAudioThread([&] {
        for (char code : {'D', 'E'}) {
            CmdRecord r = makeRecord(code);
            EXPECT_TRUE(queue.pushFromAudioThread(&r, CmdBuffer_c::kAppend));
        }
    });
    EXPECT_EQ(queue.count(), 5);
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"A:0", "B:0", "C:0", "D:0", "E:0"}));
}

TEST_F(CmdBufferAudioTest, ModesApplyWhenTheLaneMovesIntoTheRing) {
    CmdBuffer_c queue(8);
    CmdRecord programOne = makeRecord('I', 1);
    ASSERT_TRUE(queue.push(&programOne, CmdBuffer_c::kAppend));
    onAudioThread([&] {
        CmdRecord wheel = makeRecord('[', 5);
        CmdRecord programTwo = makeRecord('I', 2);
        CmdRecord release = makeRecord('S', 255);
        queue.pushFromAudioThread(&wheel, CmdBuffer_c::kAppend);
        queue.pushFromAudioThread(&programTwo, CmdBuffer_c::kReplace);
        queue.pushFromAudioThread(&release, CmdBuffer_c::kAppendOnce);
        queue.pushFromAudioThread(&release, CmdBuffer_c::kAppendOnce);
    });
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"[:5", "I:2", "S:255"}));
}

TEST_F(CmdBufferAudioTest, DataReplacedWhileTheAudioThreadPopsIsFreedOffIt) {
    CmdBuffer_c queue(8);
    int olderData = 0;
    int newerData = 0;
    CmdRecord older = makeRecord('I', 1, true);
    older.data = &olderData;
    ASSERT_TRUE(queue.push(&older, CmdBuffer_c::kAppend));
    RealtimeCheck check;
    CmdRecord popped;
    onAudioThread([&] {
        CmdRecord newer = makeRecord('I', 2, true);
        newer.data = &newerData;
        queue.pushFromAudioThread(&newer, CmdBuffer_c::kReplace);
        queue.tryPop(&popped);  // moves the lane in: the older record is replaced
    });
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(popped.second, 2);
    EXPECT_EQ(releases.load(), 0);
    EXPECT_EQ(queue.count(), 0);  // the idle side frees what was handed over
    EXPECT_EQ(releases.load(), 1);
    EXPECT_EQ(releasesOnAudioThread.load(), 0);
    popped.releaseOwned();
}

TEST_F(CmdBufferAudioTest, CancelledNoteOnsIncludeThoseStillInTheLane) {
    CmdBuffer_c queue(3);
    for (char code : {'A', 'B'}) {  // the ring is full: the note-ons wait in the lane
        CmdRecord r = makeRecord(code);
        ASSERT_TRUE(queue.push(&r, CmdBuffer_c::kAppend));
    }
    onAudioThread([&] {
        for (int16_t key : {60, 62}) {
            CmdRecord noteOn = makeRecord('Q', key);
            queue.pushFromAudioThread(&noteOn, CmdBuffer_c::kAppend);
        }
    });
    queue.cancelNoteOns();
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"A:0", "B:0", "0:60", "0:62"}));
}

TEST_F(CmdBufferAudioTest, TheAudioThreadCancelsNoteOnsWithoutWaiting) {
    CmdBuffer_c queue(8);
    for (int16_t key : {60, 62}) {
        CmdRecord noteOn = makeRecord('Q', key);
        queue.push(&noteOn, CmdBuffer_c::kAppend);
    }
    RealtimeCheck check;
    onAudioThread([&] { queue.cancelNoteOnsFromAudioThread(); });
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"0:60", "0:62"}));
}

// While another thread is inside the queue the cancel is left to it: the
// note-ons queued before are cancelled before anything is handed out.
TEST_F(CmdBufferAudioTest, ACancelFromTheAudioThreadWhileTheQueueIsHeldIsDoneByTheHolder) {
    CmdBuffer_c queue(8);
    CmdRecord noteOn = makeRecord('Q', 60);
    ASSERT_TRUE(queue.push(&noteOn, CmdBuffer_c::kAppend));
    CmdRecord queued = makeRecord('A');
    ASSERT_TRUE(queue.push(&queued, CmdBuffer_c::kAppend));
    std::thread holder = holdQueueFromAnotherThread(queue);

    RealtimeCheck check;
    onAudioThread([&] { queue.cancelNoteOnsFromAudioThread(); });
    holderMayLeave = true;
    holder.join();

    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(drainAsText(queue), (std::vector<std::string>{"0:60", "A:0"}));
}

TEST_F(CmdBufferAudioTest, WaitingPushOnTheAudioThreadIsCounted) {
    CmdBuffer_c queue(8);
    RealtimeCheck check;
    onAudioThread([&] {
        CmdRecord r = makeRecord('A');
        queue.push(&r, CmdBuffer_c::kAppend);
    });
    EXPECT_EQ(check.waitingTakes(), 1u);
}

}  // namespace
