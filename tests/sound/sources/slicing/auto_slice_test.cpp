// The automatic slicing's steps: rating against the strongest candidate,
// classifying in order, keeping the 64 strongest, and the whole analysis.
#include "sound/sources/slicing/auto_slice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/sources/slicing/drum_classifier.h"
#include "sound/sources/slicing/onset_detector.h"
#include "tests/sound/sources/slicing/slicing_test_support.h"

namespace {

using namespace slicing_fixtures;

// Checks the automatic slicing steps. rateAgainstStrongest gives each SliceRecord a
// relativeStrength equal to its share of the largest strength, so strengths of 2 and 1 rate 1 and
// 0.5. keepStrongestSlices cuts more than 64 candidates down to 64 and makes the survivors span
// the sample. autoSlice runs an OnsetDetector_c over a zone and returns slices that are rated and
// classified. Records are built as start, end, strength, relative strength and drum class.
// classifySlice writes its class both into the record and into the classifier's previous class.
TEST(AutoSlice, RelativeStrengthIsTheShareOfTheStrongest) {
    std::vector<SliceRecord> candidates = {{0, 9, 2.0f, 0.0f, 3}, {10, 19, 1.0f, 0.0f, 3}};
    rateAgainstStrongest(candidates);
    EXPECT_FLOAT_EQ(candidates[0].relativeStrength, 1.0f);
    EXPECT_FLOAT_EQ(candidates[1].relativeStrength, 0.5f);
}

// With every strength at zero the shares are 0 rather than 0/0, and the preset 7.0 is overwritten.
TEST(AutoSlice, AllStrengthsZeroGiveRelativeStrengthsZero) {
    std::vector<SliceRecord> candidates = {{0, 9, 0.0f, 7.0f, 3}, {10, 19, 0.0f, 7.0f, 3}};
    rateAgainstStrongest(candidates);
    for (const SliceRecord& c : candidates) EXPECT_EQ(c.relativeStrength, 0.0f);
}

// The candidates lie back to back: width 100 gives 5–104, 105–204 and so on. Strengths cycle from
// 1.00 to 1.06 by i % 7, so none is below 1.
std::vector<SliceRecord> evenCandidates(int count, int width) {
    std::vector<SliceRecord> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({i * width + 5, i * width + width + 4, 1.0f + 0.01f * (i % 7), 0.0f, 3});
    }
    return out;
}

// Candidate 40, at 0.5, is the weakest and must be the one dropped. The 64 survivors are stretched
// so they run from frame 0 to the length 6500, each ending one frame before the next starts.
TEST(AutoSlice, SixtyFiveCandidatesLoseTheWeakest) {
    std::vector<SliceRecord> candidates = evenCandidates(65, 100);
    candidates[40].strength = 0.5f;
    const auto kept = keepStrongestSlices(candidates, 6500);
    ASSERT_EQ(kept.size(), 64u);
    EXPECT_EQ(kept.front().startFrame, 0);
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
        EXPECT_LT(kept[i].startFrame, kept[i + 1].startFrame);
        EXPECT_EQ(kept[i].endFrame, kept[i + 1].startFrame - 1);
    }
    EXPECT_EQ(kept.back().endFrame, 6500);
    for (const SliceRecord& k : kept) EXPECT_NE(k.startFrame, 40 * 100 + 5);
}

// With 64 candidates nothing is rewritten: the first still starts at 5 and the last still ends at
// 63·100 + 104 = 6404.
TEST(AutoSlice, SixtyFourCandidatesAreKeptAsTheDetectorGaveThem) {
    const std::vector<SliceRecord> candidates = evenCandidates(64, 100);
    EXPECT_EQ(keepStrongestSlices(candidates, 6400), candidates);
}

TEST(AutoSlice, ASilentSampleGivesNothing) {
    WaveSample_c zone;
    fillZone(zone, std::vector<float>(22050, 0.0f));
    OnsetDetector_c detector;
    EXPECT_TRUE(autoSlice(zone, detector).empty());
}

// 88200 frames with 55 Hz hits at 0 and 44100 and noise hits at 22050 and 66150. The slices must
// include a rating of exactly 1.0, none may be NaN or unclassified, and the first must be a kick.
TEST(AutoSlice, APatternIsRatedAndClassified) {
    std::vector<float> left(88200, 0.0f);
    addHit(left, 0, 55.0f, 0.95f, 0.15f);
    addNoiseHit(left, 22050, 0.3f, 0.02f);
    addHit(left, 44100, 55.0f, 0.95f, 0.15f);
    addNoiseHit(left, 66150, 0.3f, 0.02f);
    WaveSample_c zone;
    fillZone(zone, left);
    OnsetDetector_c detector;
    const auto slices = autoSlice(zone, detector);
    ASSERT_GE(slices.size(), 4u);
    float strongest = 0.0f;
    for (const SliceRecord& s : slices) {
        strongest = std::max(strongest, s.relativeStrength);
        EXPECT_FALSE(std::isnan(s.relativeStrength));
        EXPECT_NE(s.drumClass, SliceRecord::kUnclassified);
    }
    EXPECT_FLOAT_EQ(strongest, 1.0f);
    EXPECT_EQ(slices.front().drumClass, SliceRecord::kKick);
}

// The hit starts at frame 2000, after the candidate's 0–1999, so the candidate reads only zeros.
// It becomes unclassified, and the preset kick is cleared from the previous class as well.
TEST(DrumClassifier, AnAllZeroCandidateIsUnclassified) {
    WaveSample_c zone;
    std::vector<float> left(4000, 0.0f);
    addHit(left, 2000, 55.0f, 0.9f);
    fillZone(zone, left);
    DrumClassifier_c classifier;
    classifier.setPreviousClass(SliceRecord::kKick);
    SliceRecord silent(0, 1999, 0.3f, 0.0f, SliceRecord::kKick);
    classifier.classifySlice(zone, silent);
    EXPECT_EQ(silent.drumClass, SliceRecord::kUnclassified);
    EXPECT_EQ(classifier.getPreviousClass(), SliceRecord::kUnclassified);
}

TEST(DrumClassifier, ThePreviousClassStartsUnclassified) {
    EXPECT_EQ(DrumClassifier_c().getPreviousClass(), SliceRecord::kUnclassified);
}

TEST(DrumClassifier, LowHitsAreKicksAndBrightNoiseIsAHat) {
    std::vector<float> left(8820, 0.0f);
    addHit(left, 0, 55.0f, 0.9f, 0.1f);
    std::vector<float> bright(8820, 0.0f);
    addNoiseHit(bright, 0, 0.5f, 0.01f);
    const struct {
        const std::vector<float>& signal;
        int32_t cls;
    } cases[] = {{left, SliceRecord::kKick}, {bright, SliceRecord::kHiHat}};
    for (const auto& c : cases) {
        WaveSample_c zone;
        fillZone(zone, c.signal);
        DrumClassifier_c classifier;
        classifier.reset();
        SliceRecord candidate(0, 8819, 0.8f, 1.0f, SliceRecord::kUnclassified);
        classifier.classifySlice(zone, candidate);
        EXPECT_EQ(candidate.drumClass, c.cls);
        EXPECT_EQ(classifier.getPreviousClass(), c.cls);
    }
}

// A candidate from -10 to 5000 on a 1000-frame zone is still classified, because it is read within
// the zone.
TEST(DrumClassifier, ACandidatePastTheSampleIsReadInsideIt) {
    WaveSample_c zone;
    std::vector<float> left(1000, 0.0f);
    addHit(left, 0, 55.0f, 0.9f);
    fillZone(zone, left);
    DrumClassifier_c classifier;
    SliceRecord candidate(-10, 5000, 1.0f, 1.0f, SliceRecord::kUnclassified);
    classifier.classifySlice(zone, candidate);
    EXPECT_NE(candidate.drumClass, SliceRecord::kUnclassified);
}

}  // namespace
