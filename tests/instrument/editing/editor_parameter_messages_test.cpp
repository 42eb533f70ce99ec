// The editor's messages about a parameter: slice boundaries moved in a slice
// sound's display, whose neighbour gives way, and a slice selector's inserts.
#include <gtest/gtest.h>

#include "framework/base/data/slice_info.h"
#include "instrument/graph/opened_instrument.h"
#include "instrument/sounds/slice_selector_ids.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

using graph_test::OpenedInstrument;

// moveBoundary and the tests add 22 times the loop slot, so loop 1's start and end ids are 5300
// and 5301.
constexpr int kStartId = 5278;  // loop slot 0's; + 22 per slot
constexpr int kEndId = 5279;

class EditorParameterMessagesTest : public OpenedInstrument {
protected:
    void SetUp() override {
        open();
        // slices points straight at loop 1's slice records, so the setup below and the tests'
        // checks work on the slicer's own data.
        slices = instrument->loopSlicer(kLoop).getSlice(0);
        for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i) {
            // Slice i spans frames 100·i to 100·i + 99, so neighbours touch: slice 5 is 500 to
            // 599, slice 4 ends at 499 and slice 6 starts at 600.
            slices[i].startFrame = 100 * i;
            slices[i].endFrame = 100 * i + 99;
        }
    }
    // Slice s of the loop is edited and its zone 0 shows this boundary.
    void moveBoundary(int s, int k, int frame, int id) {
        // The sound that displays slice s of loop kLoop.
        const int n = Vintrel_c::firstSoundOfLoop(kLoop) + s;
        // The message acts on the current part, so the slice's sound is made current before its
        // zone value is written and the id is sent.
        instrument->setCurrentPart(n);
        instrument->samplePool().setValue(n, pool_layout::zoneParameter(0, k), frame);
        send(id + 22 * kLoop);
    }
    // Like the payload tests, sends under a parameter id and checks the host-call depth is
    // unchanged.
    void send(int id, PSUData_i* payload = nullptr) {
        const int depth = instrument->hostCallDepth();
        instrument->handleEditorData(id, payload);
        EXPECT_EQ(instrument->hostCallDepth(), depth);
    }
    static constexpr int kLoop = 1;
    SliceRecord* slices = nullptr;
};

TEST_F(EditorParameterMessagesTest, MovingTheEndOfTheLastSliceTouchesNoNeighbour) {
    moveBoundary(63, pool_layout::kEndFrame, 6350, kEndId);
    EXPECT_EQ(slices[63].endFrame, 6350);
    // Slice 63 is the last of the loop, so moving its end to 6350 changes only its own record.
    EXPECT_EQ(slices[62].endFrame, 6299);
    EXPECT_EQ(slices[63].startFrame, 6300);
}

TEST_F(EditorParameterMessagesTest, MovingTheStartOfTheFirstSliceTouchesNoNeighbour) {
    moveBoundary(0, pool_layout::kStartFrame, 10, kStartId);
    EXPECT_EQ(slices[0].startFrame, 10);
    EXPECT_EQ(slices[0].endFrame, 99);
    // Slice 0 has no slice before it; its start moves to 10 and slice 1 keeps starting at 100.
    EXPECT_EQ(slices[1].startFrame, 100);
}

TEST_F(EditorParameterMessagesTest, AMovedStartEndsTheSliceBefore) {
    moveBoundary(5, pool_layout::kStartFrame, 450, kStartId);
    EXPECT_EQ(slices[5].startFrame, 450);
    // A start moved to 450 pulls the end of slice 4 to one frame before it, 449.
    EXPECT_EQ(slices[4].endFrame, 449);
}

TEST_F(EditorParameterMessagesTest, AStartMovedOntoTheSliceBeforesStartKeepsTwoFramesAfterIt) {
    // Slice 4 is made to start at 0, so a new start of 0 for slice 5 would leave slice 4 no
    // frames.
    slices[4].startFrame = 0;
    moveBoundary(5, pool_layout::kStartFrame, 0, kStartId);
    // The handler puts slice 5's start two frames after slice 4's start, at 2, and the test
    // expects slice 4's end to stay at 499.
    EXPECT_EQ(slices[5].startFrame, 2);
    EXPECT_EQ(slices[4].endFrame, 499);
}

TEST_F(EditorParameterMessagesTest, AMovedEndStartsTheSliceAfter) {
    moveBoundary(5, pool_layout::kEndFrame, 550, kEndId);
    EXPECT_EQ(slices[5].endFrame, 550);
    // An end moved to 550 makes slice 6 start one frame later, at 551.
    EXPECT_EQ(slices[6].startFrame, 551);
}

TEST_F(EditorParameterMessagesTest, ABoundaryOfAnotherLoopsSliceOrOfAPadIsIgnored) {
    // Sound 3 stands for a pad and the other sound is slice 5 of loop 2; neither displays a slice
    // of loop 1, so loop 1's boundaries keep their setup values.
    for (int n : {3, Vintrel_c::firstSoundOfLoop(kLoop + 1) + 5}) {
        instrument->setCurrentPart(n);
        send(kStartId + 22 * kLoop);
        send(kEndId + 22 * kLoop);
    }
    EXPECT_EQ(slices[5].startFrame, 500);
    EXPECT_EQ(slices[4].endFrame, 499);
    EXPECT_EQ(slices[5].endFrame, 599);
}

TEST_F(EditorParameterMessagesTest, ASliceSelectorsInsertAddsASlice) {
    WaveSlicer_c& slicer = instrument->loopSlicer(kLoop);
    // With four slices, an insert at index 2 makes five and a removal at index 2 brings it back to
    // four.
    slicer.setSliceCount(4);
    SliceInfo_c inserted(2, SliceInfo_c::kInserted);
    send(slice_selector::idOfLoop(kLoop), &inserted);
    EXPECT_EQ(slicer.getSliceCount(), 5);
    SliceInfo_c removed(2, SliceInfo_c::kRemoved);
    send(slice_selector::idOfLoop(kLoop), &removed);
    EXPECT_EQ(slicer.getSliceCount(), 4);
}

}  // namespace
