// Link groups and loop slices: edits repeated on a sound's group, slices
// inserted and deleted, and the slice groups of the slice selector.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/params/epas.h"
#include "instrument/voices/vintrel_tone.h"
#include "sound/sources/pool/pool_test_support.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/instrument/sounds/loop_sample.h"

namespace {

using graph_test::OpenedInstrument;
using P = VintrelGloIns_c;
using G = VintrelGlo_c;

// timeId searches only the ids below this, and the slices' test adds it to timeId() to reach the
// same envelope time in the slices' block.
constexpr int kBlockLength = 80;  // ids of the pads' edit block; the slices' follow
// Tests reach loop n's slice selector at this id plus 9 * n, so loop 1's is 5432 and loop 2's is
// 5441.
constexpr int kSelectorOfLoop0 = 5423;

// Every helper works on one parameter: the first time of voice 0's amplitude envelope, read and
// written per sound n. records stands in for the slice display's records, and each test that
// points the display at it clears the pointer again before it ends.
class SliceGroupsTest : public OpenedInstrument {
protected:
    // The pads' edit-block id of the amplitude envelope's first time; the
    // slices' is kBlockLength further.
    static constexpr int kTimeParameter = 2;
    // The result is the first id below kBlockLength whose table entry belongs to voice 0's amp
    // envelope with parameter kTimeParameter. It is -1 when there is none, which the tests check
    // before use.
    int timeId() {
        Part_c* envelope = &instrument->soundVoice(0)->ampEnvelope();
        for (int id = 0; id < kBlockLength; ++id) {
            const EPAS_c& entry = instrument->parameterTable()[id];
            if (entry.owner == envelope && entry.parameterId == kTimeParameter) return id;
        }
        return -1;
    }
    float time(int n) {
        return instrument->soundVoice(0)->ampEnvelope().getNormalized(n, kTimeParameter);
    }
    void setTime(int n, float x) {
        instrument->soundVoice(0)->ampEnvelope().setNormalized(n, kTimeParameter, x);
    }
    // A slice taken out of its group ends with group 0 (see the click test).
    void group(int n, int g) { sounds().setValue(n, P::kGroupId, g); }
    int groupOf(int n) { return sounds().getValue(n, P::kGroupId); }
    std::string nameOf(int n) {
        std::string name;
        sounds().getTextString(n, P::kProgramName, name);
        return name;
    }
    // A loop sample, so that the loop's slices hold programs, then names.
    void nameLoopSlices(int loop) {
        // In a void helper, a failed ASSERT_TRUE returns from the helper only, not from the test.
        ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / "loop.wav", loop));
        const int first = Vintrel_c::firstSoundOfLoop(loop);
        // Each slice gets a name built from its own index, so any shift of programs shows as names
        // moving between sounds.
        for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i) {
            sounds().setText(first + i, P::kProgramName, ("slice" + std::to_string(i)).c_str());
        }
    }
    // Value-initialised, one record per slice of a loop.
    std::array<SliceRecord, Vintrel_c::kSlicesPerLoop> records{};
    vintrel::testing::TempFolder files;
};

TEST_F(SliceGroupsTest, AGroupDeltaIsLimitedAndStaysInItsGroup) {
    open();
    const int id = timeId();
    ASSERT_GE(id, 0);
    for (int n : {1, 2, 3, 4}) setTime(n, 0.9f);
    // Sounds 1 and 2 share group 3, sound 3 is in group 5 and sound 4 has no group set.
    group(1, 3);
    group(2, 3);
    group(3, 5);
    const float other = time(3);
    const float ungrouped = time(4);
    // From sound 1, a delta of 0.3 takes group member 2 from 0.9 to 1.2, which is held at 1.0.
    // Sounds 3 and 4 keep their values.
    instrument->applyGroupDelta(id, 1, 0.3f);
    EXPECT_FLOAT_EQ(time(2), 1.0f);
    EXPECT_FLOAT_EQ(time(3), other);
    EXPECT_FLOAT_EQ(time(4), ungrouped);
    // A sound in no group changes nobody.
    setTime(2, 0.2f);
    const float before = time(2);
    // Sound 4 is in no group, so sound 2's 0.2 stays as it is.
    instrument->applyGroupDelta(id, 4, 0.3f);
    EXPECT_FLOAT_EQ(time(2), before);
}

// The walk over the group is the idle path's: a controller's grouped edit
// on the audio thread changes only its own sound there.
TEST_F(SliceGroupsTest, AGroupedControllerEditOnTheAudioThreadReachesTheGroupOnTheIdlePath) {
    open();
    const int id = timeId();
    group(1, 3);
    group(2, 3);
    setTime(1, 0.5f);
    setTime(2, 0.2f);
    const float before = time(2);
    const float own = time(1);
    {
        // The braces end the audio-thread scope before idleTick runs.
        AudioThreadScope audio;
        instrument->setLinkedParameter(id, &instrument->soundVoice(0)->ampEnvelope(), 1,
                                       kTimeParameter, 0.6f, true);
    }
    const float delta = time(1) - own;
    // Sound 1's own change must be large enough that the 0.01 tolerance below can tell "moved"
    // from "unchanged".
    ASSERT_GT(delta, 0.05f);
    EXPECT_FLOAT_EQ(time(2), before);
    instrument->idleTick();
    // Within the parameter's step.
    EXPECT_NEAR(time(2), before + delta, 0.01f);
}

TEST_F(SliceGroupsTest, SlicesOfTwoLoopsInOneGroupAreEditedTogether) {
    open();
    // This is the same envelope time, but in the slices' block.
    const int id = timeId() + kBlockLength;
    const int a = Vintrel_c::firstSoundOfLoop(1) + 4;
    const int b = Vintrel_c::firstSoundOfLoop(4) + 9;
    group(a, 7);
    group(b, 7);
    group(2, 7);  // a pad: not in the slices' block
    setTime(a, 0.25f);
    const float pad = time(2);
    // With no delta, the group's slices take the source's value: slice 9 of loop 4 ends equal to
    // slice 4 of loop 1. Pad 2 shares group 7 but lies outside this block, so it keeps its time.
    instrument->applyGroupDelta(id, a, std::nullopt);
    EXPECT_FLOAT_EQ(time(b), time(a));
    EXPECT_FLOAT_EQ(time(2), pad);
}

TEST_F(SliceGroupsTest, DeletingTheLastSliceOnlyLowersSlices) {
    open();
    nameLoopSlices(2);
    WaveSlicer_c& slicer = instrument->loopSlicer(2);
    slicer.setSliceCount(64);
    // The selector for loop 2 is kSelectorOfLoop0 + 18. Deleting slice 63 of 64 removes only the
    // count, since no later slice has to move down.
    instrument->deleteSlice(kSelectorOfLoop0 + 9 * 2, 63);
    EXPECT_EQ(slicer.getSliceCount(), 63);
    const int first = Vintrel_c::firstSoundOfLoop(2);
    for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i)
        EXPECT_EQ(nameOf(first + i), "slice" + std::to_string(i));
}

// Slice 0 has nothing before it in its loop to be split from.
TEST_F(SliceGroupsTest, SlicesAreInsertedFromOneAndDeletedUpToSixtyThree) {
    open();
    nameLoopSlices(1);
    WaveSlicer_c& slicer = instrument->loopSlicer(1);
    slicer.setSliceCount(10);
    sounds().setText(Vintrel_c::firstSoundOfLoop(1) - 1, P::kProgramName, "before");
    const int selector = kSelectorOfLoop0 + 9;
    const int first = Vintrel_c::firstSoundOfLoop(1);
    // Inserts at 0 and 64 and deletes at -1 and 64 are all ignored: the count stays 10 and the
    // first slice keeps its name.
    instrument->insertSlice(selector, 0);
    instrument->insertSlice(selector, 64);
    instrument->deleteSlice(selector, -1);
    instrument->deleteSlice(selector, 64);
    EXPECT_EQ(slicer.getSliceCount(), 10);
    EXPECT_EQ(nameOf(first), "slice0");
    // Inserting at 3 moves slices 3 to 9 up by one, and the new slice 3 holds a copy of slice 2's
    // program. Slice 9's name therefore lands on sound first + 10.
    instrument->insertSlice(selector, 3);
    EXPECT_EQ(slicer.getSliceCount(), 11);
    EXPECT_EQ(nameOf(first + 3), "slice2");
    EXPECT_EQ(nameOf(first + 4), "slice3");
    EXPECT_EQ(nameOf(first + 10), "slice9");
    // Deleting slice 3 moves the later slices back down, so "slice3" returns to first + 3.
    instrument->deleteSlice(selector, 3);
    EXPECT_EQ(slicer.getSliceCount(), 10);
    EXPECT_EQ(nameOf(first + 3), "slice3");
}

TEST_F(SliceGroupsTest, AllSlicesInOneGroupOnThenOffRestoresEveryGroup) {
    open();
    instrument->sliceDisplay().slices = records.data();
    const int first = Vintrel_c::firstSoundOfLoop(3);
    // The groups cycle 0 to 10, so slice 12 starts in group 1.
    for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i) group(first + i, i % 11);
    // Turning the mode on sets loop 3's selector mode to 10, moves every slice into group 10 and
    // highlights each one. Turning it off sets the mode to 0 and gives slice 12 its group 1 back,
    // in the sound and in its record.
    instrument->setAllSlicesInOneGroup(3, true);
    EXPECT_EQ(instrument->instrumentSettings().getValue(0, G::kSliceSelectorMode + 3), 10);
    for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i) {
        EXPECT_EQ(groupOf(first + i), 10);
        EXPECT_TRUE(records[i].highlighted);
    }
    instrument->setAllSlicesInOneGroup(3, false);
    EXPECT_EQ(instrument->instrumentSettings().getValue(0, G::kSliceSelectorMode + 3), 0);
    for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i) {
        EXPECT_EQ(groupOf(first + i), i % 11);
        EXPECT_EQ(records[i].group, i % 11);
    }
    instrument->sliceDisplay().slices = nullptr;
}

TEST_F(SliceGroupsTest, ClickingASliceTakesItOutOfTheSelectedGroupAndBack) {
    open();
    instrument->sliceDisplay().slices = records.data();
    // Loop 1's selector mode 4 makes group 4 the selected group for clicks.
    instrument->instrumentSettings().setValue(0, G::kSliceSelectorMode + 1, 4);
    const int slice = Vintrel_c::firstSoundOfLoop(1) + 6;
    group(slice, 4);
    // The last argument, 100, is a note-on. The first click moves slice 6 from group 4 to group 0
    // and clears its highlight; the second click puts it back in group 4.
    instrument->toggleSliceGroup(kSelectorOfLoop0 + 9, 6, 100);
    EXPECT_EQ(groupOf(slice), 0);
    EXPECT_FALSE(records[6].highlighted);
    instrument->toggleSliceGroup(kSelectorOfLoop0 + 9, 6, 100);
    EXPECT_EQ(groupOf(slice), 4);
    EXPECT_TRUE(records[6].highlighted);
    EXPECT_EQ(records[6].group, 4);
    // A note-off and clicks outside the loop change no group.
    instrument->toggleSliceGroup(kSelectorOfLoop0 + 9, 6, 0);
    EXPECT_EQ(groupOf(slice), 4);
    // slice - 7 is the sound just before loop 1, and slice + 58 is first + 64: these are the
    // sounds the indices -1 and 64 would reach.
    const int before = groupOf(slice - 7);
    instrument->toggleSliceGroup(kSelectorOfLoop0 + 9, -1, 100);
    instrument->toggleSliceGroup(kSelectorOfLoop0 + 9, 64, 100);
    EXPECT_EQ(groupOf(slice - 7), before);
    EXPECT_EQ(groupOf(slice + 58), 0);
    instrument->sliceDisplay().slices = nullptr;
}

TEST_F(SliceGroupsTest, ShowSliceGroupsHighlightsTheSelectedGroupOrTheEditedSlice) {
    open();
    instrument->sliceDisplay().slices = records.data();
    const int first = Vintrel_c::firstSoundOfLoop(0);
    group(first + 2, 5);
    group(first + 9, 5);
    // With mode 5, exactly the slices in group 5 are highlighted.
    instrument->instrumentSettings().setValue(0, G::kSliceSelectorMode, 5);
    instrument->showSliceGroups(0);
    for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i)
        EXPECT_EQ(records[i].highlighted, i == 2 || i == 9) << i;
    instrument->instrumentSettings().setValue(0, G::kSliceSelectorMode, 0);
    // With mode 0, only the edited slice is highlighted, while slice 9's record still carries its
    // group 5.
    instrument->instrumentSettings().setValue(0, G::kEditedSlice, 7);
    instrument->showSliceGroups(0);
    for (int i = 0; i < Vintrel_c::kSlicesPerLoop; ++i)
        EXPECT_EQ(records[i].highlighted, i == 7) << i;
    EXPECT_EQ(records[9].group, 5);
    instrument->sliceDisplay().slices = nullptr;
}

}  // namespace
