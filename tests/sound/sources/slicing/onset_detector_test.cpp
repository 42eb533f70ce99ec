// The onset detector on signals made in code: silence, one hit, a hit at the
// very start, and a pattern of hits.
#include "sound/sources/slicing/onset_detector.h"

#include <gtest/gtest.h>

#include "tests/sound/sources/slicing/slicing_test_support.h"

namespace {

using namespace slicing_fixtures;

// One second of zeros at 44100 Hz: with nothing rising above silence, detectOnsets has to return
// an empty list rather than a candidate at frame 0.
TEST(OnsetDetector, ASilentSampleGivesNoCandidate) {
    WaveSample_c zone;
    fillZone(zone, std::vector<float>(44100, 0.0f));
    OnsetDetector_c detector;
    EXPECT_TRUE(detector.detectOnsets(zone).empty());
}

TEST(OnsetDetector, AnEmptyZoneGivesNoCandidate) {
    // The zone is never filled, so it has no frames at all, and the detector must cope with that
    // and still return an empty list.
    WaveSample_c zone;
    OnsetDetector_c detector;
    EXPECT_TRUE(detector.detectOnsets(zone).empty());
}

TEST(OnsetDetector, OneHitGivesOneCandidateFromJustBeforeItToTheLastFrame) {
    std::vector<float> left(44100, 0.0f);
    addHit(left, 22050, 180.0f, 0.8f);
    WaveSample_c zone;
    fillZone(zone, left);
    OnsetDetector_c detector;
    const auto found = detector.detectOnsets(zone);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_LE(found[0].startFrame, 22050);
    EXPECT_GE(found[0].startFrame, 22050 - 33);
    // A lone candidate runs to the zone's last frame: 44100 frames give index 44099.
    EXPECT_EQ(found[0].endFrame, 44099);
    // The detector only finds onsets and leaves classification to later steps.
    EXPECT_EQ(found[0].drumClass, SliceRecord::kUnclassified);
}

TEST(OnsetDetector, AHitInTheFirst64FramesIsNotMovedBack) {
    std::vector<float> left(22050, 0.0f);
    addHit(left, 0, 180.0f, 0.8f);
    // addHit's sine is 0 at its first frame, so this forces sound at frame 0. The start found
    // there must stay at 0 instead of being moved back below the zone's start.
    left[0] = 0.5f;  // the hit is heard from the first frame on
    WaveSample_c zone;
    fillZone(zone, left);
    OnsetDetector_c detector;
    const auto found = detector.detectOnsets(zone);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].startFrame, 0);
}

TEST(OnsetDetector, EachHitOfAPatternStartsACandidateThatEndsBeforeTheNext) {
    std::vector<float> left(88200, 0.0f), right(88200, 0.0f);
    // Eight hits come a quarter second (11025 frames) apart. With a 0.05 s decay, each has faded
    // to exp(-5), about 0.7 % of its level, before the next begins, so each must give its own
    // candidate.
    const int hits[] = {0, 11025, 22050, 33075, 44100, 55125, 66150, 77175};
    for (int start : hits) {
        addHit(left, start, 120.0f, 0.9f, 0.05f);
        addHit(right, start, 120.0f, 0.9f, 0.05f);
    }
    WaveSample_c zone;
    fillZone(zone, left, right);
    OnsetDetector_c detector;
    const auto found = detector.detectOnsets(zone);
    ASSERT_EQ(found.size(), std::size(hits));
    for (size_t i = 0; i < found.size(); ++i) {
        // The first hit's sine is 0 at its first frame: it is heard one later.
        EXPECT_LE(found[i].startFrame, hits[i] + (i == 0 ? 1 : 0)) << i;
        EXPECT_GE(found[i].startFrame, hits[i] - 33) << i;
        EXPECT_GT(found[i].strength, 0.0f) << i;
        if (i + 1 < found.size()) {
            // Each end must lie close to the next hit: for i = 0 that is from 11024 up to 11088.
            EXPECT_LT(found[i].endFrame, hits[i + 1] + 64) << i;
            EXPECT_GE(found[i].endFrame, hits[i + 1] - 1) << i;
        }
    }
    // The last candidate has no following hit, so it ends at the final frame, 88199.
    EXPECT_EQ(found.back().endFrame, 88199);
}

TEST(OnsetDetector, CoefficientsFollowTheRate) {
    OnsetDetector_c detector;
    // The starting rate is -99.9, a value no real rate equals, so the first updateCoefficients
    // call computes every coefficient.
    EXPECT_FLOAT_EQ(detector.coefficientRate, -99.9f);
    detector.updateCoefficients(44100.0f);
    EXPECT_FLOAT_EQ(detector.coefficientRate, 44100.0f);
    // Each coefficient has the one-pole form exp(-1 / (rate * seconds)). For fastAttack at 0.25 ms
    // that is 11.025 samples, giving about 0.913.
    EXPECT_FLOAT_EQ(detector.fastAttack, std::exp(-1.0f / (44100.0f * 0.00025f)));
    // At 10 ms the time constant is 441 samples, giving exp(-1/441) ≈ 0.99773, and attackScaleG
    // scales this by 0.35 to about 0.349.
    EXPECT_FLOAT_EQ(detector.attackScaleG, 0.35f * std::exp(-1.0f / (44100.0f * 0.01f)));
    EXPECT_FLOAT_EQ(detector.holdDecay, std::exp(-1.0f / (44100.0f * 10.0f * 0.001f)));
    const float before = detector.decayF;
    detector.updateCoefficients(96000.0f);
    // At a higher rate, each sample covers less time, so a per-sample decay coefficient moves
    // closer to 1 and decayF must grow.
    EXPECT_GT(detector.decayF, before);
}

}  // namespace
