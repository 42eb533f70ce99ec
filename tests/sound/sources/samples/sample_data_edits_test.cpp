// The in-place sample edits: offset removal with ramped edges, running sums,
// peak scaling and trimming leading silence.
#include "sound/sources/samples/sample_data_edits.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// One editor object serves every test. Its edits work in place on the arrays they are given.
class SampleDataEditsTest : public ::testing::Test {
protected:
    SampleDataEdits_c wave;
};

// An array of 40 samples is left untouched even when given a nonzero sum.
TEST_F(SampleDataEditsTest, RemoveOffsetLeavesFortySamplesAlone) {
    std::vector<float> data(40, 0.5f);
    wave.removeOffset(data.data(), 40, 20.0);
    EXPECT_EQ(data, std::vector<float>(40, 0.5f));
}

TEST_F(SampleDataEditsTest, RemoveOffsetOnFortyOneSamplesRampsOverTen) {
    // w = 10: the offset reaches its full value at sample 9 and leaves it from sample 31.
    std::vector<float> data(41, 0.0f);
    const double sum = 31.0;  // d = 31 / (41 - 10) = 1, g = 1 / 2
    wave.removeOffset(data.data(), 41, sum);
    // At both ends the offset ramps to nothing. The first and last samples keep their value times
    // g, which is 0 here.
    EXPECT_FLOAT_EQ(data[0], 0.0f);
    // At sample 1 the ramp is 1/9 of the way in, so (0 - 1/9 * d) * g = -1/9 * 0.5.
    EXPECT_FLOAT_EQ(data[1], -1.0f / 9 * 0.5f);
    EXPECT_FLOAT_EQ(data[9], -0.5f);
    EXPECT_FLOAT_EQ(data[10], -0.5f);
    EXPECT_FLOAT_EQ(data[30], -0.5f);
    EXPECT_FLOAT_EQ(data[31], -0.5f);
    EXPECT_FLOAT_EQ(data[40], 0.0f);
}

// removeDcOffset finds the sum itself: 2000 * 0.5 = 1000.
TEST_F(SampleDataEditsTest, RemoveDcOffsetOfAConstant) {
    std::vector<float> data(2000, 0.5f);
    wave.removeDcOffset(data.data(), 2000);
    // w = 100, d = 1000 / 1900, g = 1 / (1 + d).
    EXPECT_NEAR(data[1000], -0.01724f, 1e-5f);
    EXPECT_NEAR(data[100], -0.01724f, 1e-5f);
    EXPECT_NEAR(data[1899], -0.01724f, 1e-5f);
    // At the edges no offset is taken, so only the gain is left: 0.5 * 0.65517.
    EXPECT_NEAR(data[0], 0.5f * 0.65517f, 1e-5f);
    EXPECT_NEAR(data[1999], 0.5f * 0.65517f, 1e-5f);
}

// integrate turns the array into running sums, and differentiate undoes it up to float rounding.
TEST_F(SampleDataEditsTest, IntegrateThenDifferentiateGivesTheArrayBack) {
    const std::vector<float> original = {0.5f, -0.25f, 0.125f, 1.0f, -1.0f, 0.0f, 0.75f};
    std::vector<float> data = original;
    wave.integrate(data.data(), static_cast<int>(data.size()));
    // 0.5 - 0.25 + 0.125 + 1.0 = 1.375.
    EXPECT_FLOAT_EQ(data[3], 1.375f);
    wave.differentiate(data.data(), static_cast<int>(data.size()));
    for (size_t i = 0; i < data.size(); ++i) EXPECT_NEAR(data[i], original[i], 1e-6f);
}

TEST_F(SampleDataEditsTest, PeakScaling) {
    struct Case {
        const char* what;
        // The edit is held as a member pointer, so one loop drives both normalize and limitPeak.
        void (SampleDataEdits_c::*edit)(float*, int);
        std::vector<float> in;
        std::vector<float> out;
    };
    // normalize leaves a peak of 0.995 as it is and raises a peak of 0.5 to 1. All-zero input
    // stays zero. limitPeak changes only peaks above 1: a -2 peak gives a factor of 0.5.
    const Case cases[] = {
        {"normalize leaves a 0.995 peak",
         &SampleDataEdits_c::normalize,
         {0.2f, -0.995f},
         {0.2f, -0.995f}},
        {"normalize doubles a 0.5 peak",
         &SampleDataEdits_c::normalize,
         {0.5f, -0.25f},
         {1.0f, -0.5f}},
        {"normalize keeps silence", &SampleDataEdits_c::normalize, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"limitPeak within range", &SampleDataEdits_c::limitPeak, {0.9f, -1.0f}, {0.9f, -1.0f}},
        {"limitPeak halves a -2 peak", &SampleDataEdits_c::limitPeak, {1.0f, -2.0f}, {0.5f, -1.0f}},
    };
    for (const Case& c : cases) {
        std::vector<float> data = c.in;
        (wave.*c.edit)(data.data(), static_cast<int>(data.size()));
        EXPECT_EQ(data, c.out) << c.what;
    }
}

// The factor comes from the larger peak of both channels. Right's peak of 0.5 gives a factor of 2,
// which is applied to left too.
TEST_F(SampleDataEditsTest, NormalizeStereoUsesOneFactorForBoth) {
    std::vector<float> left = {0.25f, -0.125f};
    std::vector<float> right = {-0.5f, 0.25f};
    wave.normalizeStereo(left.data(), right.data(), 2);
    EXPECT_EQ(left, (std::vector<float>{0.5f, -0.25f}));
    EXPECT_EQ(right, (std::vector<float>{-1.0f, 0.5f}));
    // With a null right channel nothing is scaled, even though left alone would reach 1 if
    // doubled.
    wave.normalizeStereo(left.data(), nullptr, 2);
    EXPECT_EQ(left, (std::vector<float>{0.5f, -0.25f}));
}

// Samples of 0.0005 count as silence at -60. The 10 loud samples move to the front, and the count
// kept is returned.
TEST_F(SampleDataEditsTest, TrimLeadingSilenceMovesTheRestToTheFront) {
    std::vector<float> data(20, 0.0005f);
    for (int i = 10; i < 20; ++i) data[i] = static_cast<float>(i);
    EXPECT_EQ(wave.trimLeadingSilence(data.data(), 20, -60.0f), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(data[i], static_cast<float>(i + 10));
    // The tail beyond the returned count is not cleared.
    for (int i = 10; i < 20; ++i) EXPECT_EQ(data[i], static_cast<float>(i));  // kept
    std::vector<float> quiet(8, 0.0001f);
    // An array that is silent throughout keeps nothing and returns 0.
    EXPECT_EQ(wave.trimLeadingSilence(quiet.data(), 8, -60.0f), 0);
}

// Every edit accepts a null array, and trimLeadingSilence then returns 0.
TEST_F(SampleDataEditsTest, NullArraysChangeNothing) {
    wave.removeOffset(nullptr, 100, 1.0);
    wave.removeDcOffset(nullptr, 100);
    wave.integrate(nullptr, 100);
    wave.differentiate(nullptr, 100);
    wave.limitPeak(nullptr, 100);
    wave.normalize(nullptr, 100);
    wave.normalizeStereo(nullptr, nullptr, 100);
    EXPECT_EQ(wave.trimLeadingSilence(nullptr, 100, -60.0f), 0);
}

}  // namespace
