// The loop slicer: its parameter set, loading a loop into its 64 sets with the
// bars and tempo estimate, REX slice lists, the threshold and its question,
// the groove, slices read back from the sets, clearing, and changes on the
// audio thread waiting for the idle path.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "support/realtime_check.h"
#include "tests/sound/sources/slicing/slicer_fixture.h"

namespace {

using namespace slicer_fixtures;
using pool_layout::kEndFrame;
using pool_layout::kStartFrame;
using pool_layout::zoneParameter;
using S = WaveSlicer_c;

class WaveSlicer : public SlicerFixture {};

TEST_F(WaveSlicer, HasItsParameterSetOfOneSlot) {
    const ParaSet_c* set = slicer.getParaSet();
    ASSERT_NE(set, nullptr);
    // The expected part id is a fixed number and is compared as it stands.
    EXPECT_EQ(set->getPartId(), 0x54533030);
    EXPECT_EQ(set->getSlotCount(), 1);
    EXPECT_EQ(set->getParameterCount(), 47);
    const Parameter_c* p = set->getSlot(0);
    const struct {
        int index;
        const char* name;
        const char* items;
        int value;
    } rows[] = {
        {S::kVersion, "Version", nullptr, 300},
        {S::kUnusedSliceMode, "Unused Slice Mode", "Auto1/16", 0},
        {S::kBase, "Base", nullptr, 36},
        {S::kTempo, "Tempo", nullptr, 12000},
        {S::kChannels, "Channels", "Mono  Stereo", 0},
        {S::kSChannels, "SChannels", "Not setMono   Stereo ", -1},
        {S::kSRating, "SRating", nullptr, -1},
        {S::kLoopNameCriteria, "Loop Name Criteria", "=  *< <*>", 2},
        {S::kRatingCriteria, "Rating Criteria", "< > = <=>=", 4},
        {S::kUser4Criteria, "User4 Criteria", "=  *< <*>", 2},
        {S::kCriteriaMode, "Criteria Mode", "Match AnyMatch All", 0},
        {S::kSavePath, "Save Path", nullptr, 0},
    };
    for (const auto& row : rows) {
        char name[Parameter_c::kNameLength];
        p[row.index].getName(name, sizeof name);
        EXPECT_STREQ(name, row.name) << row.index;
        if (row.items != nullptr) {
            EXPECT_STREQ(p[row.index].getItemText(), row.items) << row.name;
        }
        EXPECT_EQ(p[row.index].getValue(), row.value) << row.name;
    }
    char unit[Parameter_c::kNameLength] = "";
    // Only Length carries a unit, so it is checked apart from the rows.
    p[S::kLength].getUnit(unit, sizeof unit);
    EXPECT_STREQ(unit, "Bars");
}

TEST_F(WaveSlicer, GetSliceAnswersOnlyInsideTheSlices) {
    // The slicer has 64 slice records, so 0 and 63 are valid and anything outside that range gives
    // nullptr.
    EXPECT_NE(slicer.getSlice(0), nullptr);
    EXPECT_NE(slicer.getSlice(63), nullptr);
    EXPECT_EQ(slicer.getSlice(-1), nullptr);
    EXPECT_EQ(slicer.getSlice(64), nullptr);
}

TEST_F(WaveSlicer, ANewLoopGetsBarsAndTempoFromItsDurationAndSlices) {
    const struct {
        double seconds;
        int slices;
        int length;
        int tempo;
    } cases[] = {
        {2.0, 16, 1, 12000}, {1.2, 16, 1, 20000},  {4.0, 16, 2, 12000},
        {2.0, 32, 2, 24000}, {60.0, 16, 16, 6400},
    };
    constexpr int kRate = 8000;
    for (const auto& c : cases) {
        // A silent loop finds no onset, so "Slices" keeps the count set here.
        slicer.setSliceCount(c.slices);
        // At 8000 Hz, 2.0 s is 16000 frames. The name carries the frame count, so each case writes
        // its own file.
        const int frames = static_cast<int>(c.seconds * kRate);
        const std::string name = "silent" + std::to_string(frames) + ".wav";
        loadLoop(makeFile(name, pool_fixtures::steadyWav(frames, 0, kRate)));
        EXPECT_EQ(slicerValue(S::kLength), c.length) << c.seconds << " s";
        EXPECT_EQ(slicerValue(S::kTempo), c.tempo) << c.seconds << " s";
        EXPECT_EQ(slicerValue(S::kSlices), c.slices) << c.seconds << " s";
    }
}

TEST_F(WaveSlicer, ALoopWithoutDurationKeepsLengthAndTempo) {
    slicer.setValue(0, S::kLength, 4);
    slicer.setValue(0, S::kTempo, 9000);
    // The file does not exist, so no duration is known. Length and Tempo keep what was set, but
    // the path is still stored as the loop's filename.
    loadLoop(at("missing.wav"));
    EXPECT_EQ(slicerValue(S::kLength), 4);
    EXPECT_EQ(slicerValue(S::kTempo), 9000);
    std::string stored;
    slicer.getTextString(0, S::kFilename, stored);
    EXPECT_EQ(stored, at("missing.wav"));
}

TEST_F(WaveSlicer, ARexLoopTakesItsSlicesAndTempo) {
    loadLoop(rexFile("loop.rx2", test_rex::loop({44100, 44100}, 2, 44100, 120000)));
    EXPECT_EQ(slicerValue(S::kSlices), 2);
    EXPECT_EQ(slicerValue(S::kLength), 1);
    EXPECT_EQ(slicerValue(S::kTempo), 12000);
    EXPECT_EQ(*slicer.getSlice(0), SliceRecord(0, 44100, 1.0f, 1.0f, 3));
    // The second slice starts one frame past the first slice's end (44100 to 44101).
    EXPECT_EQ(*slicer.getSlice(1), SliceRecord(44101, 88200, 1.0f, 1.0f, 3));
    EXPECT_FALSE(slicer.isRexPending());
    // Only the first set reports the slice list; every set holds the loop.
    EXPECT_EQ(forwarding.rexInfo.size(), 1u);
    // The last set, kFirst + 63, holds the whole 88200-frame loop even though the file has only
    // two slices.
    EXPECT_EQ(pool->getZone(kFirst + 63, 0)->getLength(), 88200);
    // Base defaults to 36, and the second set's root key is 37: each set's root is Base plus its
    // index.
    EXPECT_EQ(pool->getValue(kFirst + 1, pool_layout::zoneParameter(0, pool_layout::kRoot)), 37);
}

// A REX loop is rendered once per slot: the 63 further sets borrow the first
// set's rendering and each still plays its own slice of it.
TEST_F(WaveSlicer, TheSixtyFourSetsOfARexLoopShareOneRendering) {
    loadLoop(rexFile("loop.rx2", test_rex::loop({1000, 1000, 1000, 1000}, 2)));
    ASSERT_EQ(slicerValue(S::kSlices), 4);
    const WaveSample_c& first = *pool->getZone(kFirst, 0);
    // Four slices of 1000 frames give a 4000-frame rendering in the first set.
    ASSERT_EQ(first.getLength(), 4000);
    EXPECT_TRUE(first.getSharing().isShared());
    for (int i = 0; i < 4; ++i) {
        // Slice i rendered (i + 1) / 100 (right: its negative), normalised to the loudest.
        EXPECT_FLOAT_EQ(first.getLeft()[i * 1000 + 500], (i + 1) / 4.0f) << i;
        EXPECT_FLOAT_EQ(first.getRight()[i * 1000 + 500], -(i + 1) / 4.0f) << i;
    }
    // Every later set, including those past the fourth slice, points at the first set's left and
    // right data instead of holding a copy.
    for (int i = 1; i < kMaxSlices; ++i) {
        const WaveSample_c& set = *pool->getZone(kFirst + i, 0);
        EXPECT_TRUE(set.getSharing().isBorrowed()) << i;
        EXPECT_EQ(set.getLeft(), first.getLeft()) << i;
        EXPECT_EQ(set.getRight(), first.getRight()) << i;
        EXPECT_EQ(set.getLength(), 4000) << i;
    }
    // Each set plays its own frame range of the shared data.
    for (int i = 0; i < 4; ++i) {
        const WaveSample_c& set = *pool->getZone(kFirst + i, 0);
        EXPECT_EQ(set.getStartFrame(), pool->getValue(kFirst + i, zoneParameter(0, kStartFrame)))
            << i;
        EXPECT_EQ(set.getEndFrame(), pool->getValue(kFirst + i, zoneParameter(0, kEndFrame))) << i;
    }
    EXPECT_EQ(pool->getZone(kFirst + 3, 0)->getStartFrame(), 3001);
}

TEST_F(WaveSlicer, ARexFileOfSeventySlicesGivesSixtyFour) {
    loadLoop(rexFile("long.rx2", test_rex::loop(std::vector<int32_t>(70, 100))));
    // Seventy 100-frame slices are cut to 64. The last kept slice spans 6301 to 6400 and ends at
    // 64 × 100, so the slices past 64 are dropped rather than merged.
    EXPECT_EQ(slicerValue(S::kSlices), 64);
    EXPECT_EQ(slicer.getDetectedCount(), 64);
    EXPECT_EQ(slicer.getSlice(63)->endFrame, 6400);
    EXPECT_EQ(slicer.getSlice(63)->startFrame, 6301);
}

TEST_F(WaveSlicer, OneBarOfTwoSlicesBecomesTwoNotesOfTheGroove) {
    loadLoop(rexFile("bar.rx2", test_rex::loop({44100, 44100})));
    // Each slice becomes a MIDI note on (144) and note off (128) on channel 10, the channel given
    // to init. Keys start at Base 36. Two equal slices in one bar put the boundary at 1920 ticks,
    // with the bar ending at 3840.
    const std::vector<GrooveEvent> expected = {{0, 144, 10, 36, 127},
                                               {1920, 128, 10, 36, 0},
                                               {1920, 144, 10, 37, 127},
                                               {3840, 128, 10, 37, 0}};
    EXPECT_EQ(groove.events, expected);
    EXPECT_EQ(groove.loopBars, 1);
    EXPECT_GT(groove.alignments, 0);
}

std::vector<float> pattern() {
    // The loop is two seconds at 44100 Hz with four 110 Hz hits 22050 frames apart, starting at
    // frame 1000. Their differing levels give the candidates differing relative strengths.
    std::vector<float> samples(88200, 0.0f);
    const float levels[] = {0.9f, 0.25f, 0.9f, 0.5f};
    for (int i = 0; i < 4; ++i)
        slicing_fixtures::addHit(samples, 1000 + i * 22050, 110.0f, levels[i], 0.04f);
    return samples;
}

TEST_F(WaveSlicer, TheThresholdKeepsTheStrongestAtOneAndEveryRatedCandidateAtZero) {
    loadLoop(makeFile("pattern.wav", wavOfFloats(pattern())));
    const int detected = slicer.getDetectedCount();
    ASSERT_GE(detected, 2);
    int strongest = 0, rated = 0;
    for (int i = 0; i < detected; ++i) {
        // A candidate counts as the strongest when its relative strength is at 1 to within float
        // rounding.
        strongest += slicer.getDetected(i).relativeStrength >= 0.99999988f;
        rated += slicer.getDetected(i).relativeStrength > 0.0f;
    }
    slicer.setValue(0, S::kSliceThreshold, 1000);
    // At threshold 1000, only the full-strength candidates stay, and at least one slice is always
    // kept.
    EXPECT_EQ(slicerValue(S::kSlices), std::max(strongest, 1));
    // The first slice starts at frame 0, although the first hit is at 1000.
    EXPECT_EQ(slicer.getSlice(0)->startFrame, 0);
    slicer.setValue(0, S::kSliceThreshold, 0);
    EXPECT_EQ(slicerValue(S::kSlices), rated);
    // Each of the two re-slices resets loop 0's slice groups once and refreshes the editor once.
    EXPECT_EQ(owner.groupResets, (std::vector<int>{0, 0}));
    EXPECT_EQ(owner.refreshes, 2);
}

// A host's controller on "Slice Threshold" or "Length" arrives in a block:
// the re-slice (allocations, frees, zone reads) and the groove's rewrite
// wait for the idle path, which applies the stored values.
TEST_F(WaveSlicer, ThresholdAndLengthOnTheAudioThreadWaitForTheIdlePath) {
    loadLoop(makeFile("pattern.wav", wavOfFloats(pattern())));
    // Attaching the engine double lets the slicer hand audio-thread changes to forwarding, which
    // records them in deferred.
    slicer.attachSynth(&forwarding, nullptr);
    forwarding.deferred.clear();
    // With room for the two records reserved in advance, pushing them on the audio thread does not
    // grow the vector while the realtime check watches.
    forwarding.deferred.reserve(8);
    const int slices = slicerValue(S::kSlices);
    const std::vector<GrooveEvent> events = groove.events;
    const int loopBars = groove.loopBars;
    int strongest = 0;
    for (int i = 0; i < slicer.getDetectedCount(); ++i) {
        strongest += slicer.getDetected(i).relativeStrength >= 0.99999988f;
    }
    ASSERT_NE(std::max(strongest, 1), slices);

    RealtimeCheck check;
    std::thread audio([&] {
        // The scope marks this thread as the audio thread, so both setValue calls take the
        // deferred path.
        AudioThreadScope audioThread;
        slicer.setValue(0, S::kSliceThreshold, 1000);
        slicer.setValue(0, S::kLength, loopBars + 1);
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    // The stored value changes at once, but the slices and the groove keep their old state.
    EXPECT_EQ(slicerValue(S::kSliceThreshold), 1000);
    EXPECT_EQ(slicerValue(S::kSlices), slices);
    EXPECT_EQ(groove.events, events);
    EXPECT_EQ(groove.loopBars, loopBars);
    ASSERT_EQ(forwarding.deferred.size(), 2u);
    EXPECT_EQ(forwarding.deferred[0].param, S::kSliceThreshold);
    EXPECT_EQ(forwarding.deferred[1].param, S::kLength);

    // Replaying each deferred change through parameterChanged, in the order received, does the
    // work the idle path would do.
    for (const pool_fixtures::DeferredChange& d : forwarding.deferred) {
        EXPECT_EQ(d.part, &slicer);
        d.part->parameterChanged(d.slot, d.param);
    }
    // Only now do the threshold and the new length take effect.
    EXPECT_EQ(slicerValue(S::kSlices), std::max(strongest, 1));
    EXPECT_EQ(groove.loopBars, loopBars + 1);
}

TEST_F(WaveSlicer, OneOnsetGivesOneSliceOverTheWholeSample) {
    std::vector<float> samples(22050, 0.0f);
    slicing_fixtures::addHit(samples, 5000, 110.0f, 0.9f);
    loadLoop(makeFile("one.wav", wavOfFloats(samples)));
    // A single hit at frame 5000 gives one candidate, and so one slice.
    EXPECT_EQ(slicerValue(S::kSlices), 1);
    EXPECT_EQ(slicer.getDetectedCount(), 1);
    EXPECT_EQ(slicer.getSampleLength(), 22050);
    EXPECT_EQ(slicer.getSlice(0)->startFrame, 0);
    // The slice reached the sample's end; its set holds it up to the last
    // frame, moved back to a quiet point, and the slice reads that back.
    const int end = pool->getValue(kFirst, pool_layout::zoneParameter(0, pool_layout::kEndFrame));
    EXPECT_EQ(slicer.getSlice(0)->endFrame, end);
    // The end is read back from the set's stored end frame, which lies at most 500 frames before
    // the last frame, 22049.
    EXPECT_GE(end, 22049 - 500);
}

TEST_F(WaveSlicer, ASilentLoopLeavesTheSlicesResetAndTheirCount) {
    // No onset is found in silence, so the count set here must survive the load.
    slicer.setSliceCount(5);
    loadLoop(makeFile("silence.wav", pool_fixtures::steadyWav(8000, 0)));
    EXPECT_EQ(slicerValue(S::kSlices), 5);
    // Every one of the 64 records stays at its default value.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(*slicer.getSlice(i), SliceRecord()) << i;
}

TEST_F(WaveSlicer, AReslicingIsAskedForAndNoKeepsEverything) {
    loadLoop(makeFile("pattern.wav", wavOfFloats(pattern())));
    const SliceRecord before = *slicer.getSlice(1);
    const int slices = slicerValue(S::kSlices);
    slicer.setAskBeforeReslice(true);
    slicer.setValue(0, S::kSliceThreshold, 1000);
    // With no answer scripted, the question counts as "no".
    ASSERT_EQ(presenter.questions.size(), 1u);
    EXPECT_EQ(presenter.questions[0],
              "Warning!|Auto reslicing will erase settings for all slices! Proceed?");
    // Declining still stores the new threshold, but the slice count and slice 1 stay as they were,
    // and the slicer keeps asking.
    EXPECT_EQ(slicerValue(S::kSliceThreshold), 1000);
    EXPECT_EQ(slicerValue(S::kSlices), slices);
    EXPECT_EQ(*slicer.getSlice(1), before);
    EXPECT_TRUE(slicer.isAskingBeforeReslice());

    presenter.answers = {true};
    // A "yes" applies the change and turns asking off. The threshold change to 0 then re-slices
    // without asking, which is why there are only two questions in all.
    slicer.setValue(0, S::kSliceThreshold, 999);
    EXPECT_FALSE(slicer.isAskingBeforeReslice());
    slicer.setValue(0, S::kSliceThreshold, 0);
    EXPECT_EQ(presenter.questions.size(), 2u);
}

TEST_F(WaveSlicer, SlicesAreReadBackFromTheSetsUpToAnEmptyEnd) {
    loadLoop(makeFile("pattern.wav", wavOfFloats(pattern())));
    slicer.setSliceCount(6);
    // The fourth range ends at 0, which reads as an empty end. Reading stops there, giving 3
    // slices out of the 6 set.
    const int ranges[][2] = {{0, 999}, {1000, 1999}, {2000, 2999}, {3000, 0}};
    for (int i = 0; i < 4; ++i) {
        pool->setValue(kFirst + i, pool_layout::zoneParameter(0, kStartFrame), ranges[i][0]);
        pool->setValue(kFirst + i, pool_layout::zoneParameter(0, kEndFrame), ranges[i][1]);
    }
    slicer.slicesFromZones();
    EXPECT_EQ(slicerValue(S::kSlices), 3);
    // The detected count stays at the 6 set by setSliceCount, and an auto slice is left pending.
    EXPECT_EQ(slicer.getDetectedCount(), 6);
    EXPECT_EQ(slicer.getSlice(1)->startFrame, 1000);
    EXPECT_TRUE(slicer.isAutoSlicePending());
}

TEST_F(WaveSlicer, ClearEmptiesTheSetsAndResetsTheLoopFacts) {
    loadLoop(rexFile("loop.rx2", test_rex::loop({1000, 1000}, 1, 22050)));
    slicer.setText(0, S::kName, "Funk");
    // Clearing sets the slice count back to 1, the tempo to 12000, the rate to 44100 and the bit
    // depth to 32. It also empties the name and every set's zone and file name.
    slicer.clear();
    EXPECT_EQ(slicerValue(S::kSlices), 1);
    EXPECT_EQ(slicerValue(S::kTempo), 12000);
    EXPECT_EQ(slicerValue(S::kSampleRate), 44100);
    EXPECT_EQ(slicerValue(S::kBitDepth), 32);
    std::string name;
    slicer.getTextString(0, S::kName, name);
    EXPECT_EQ(name, "");
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(pool->getZone(kFirst + i, 0)->getLength(), 0) << i;
        EXPECT_EQ(pool->getZoneFileName(kFirst + i, 0), "") << i;
    }
    // The display is left pointing at the first set's zone and the first slice record.
    EXPECT_EQ(display.sample, pool->getZone(kFirst, 0));
    EXPECT_EQ(display.slices, slicer.getSlice(0));
}

}  // namespace
