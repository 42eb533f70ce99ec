// The zone kernels: the pitch factor, the floor of a position, the fast form
// against the one-frame-at-a-time reference (at step 1 and interpolating,
// across the fade start, the end and 2^24 frames), where a run stops, the end
// fade, and interpolation far into a long sample.
#include "sound/sources/generators/zone_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace zone_render;

// Channel data with the guard frames the zones have (zeros past the end).
std::vector<float> channel(int frames, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> data(static_cast<size_t>(frames) + 17, 0.0f);
    for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = value(random);
    return data;
}

TEST(ZoneRenderTest, PitchFactorFollowsTheCubicFit) {
    struct Case {
        float m;
        double factor;
    };
    const Case cases[] = {
        {0.0f, 1.0},        {0.25f, 2.00633},   {1.0f, 15.9016},  {3.0f, 15.9016},
        {-1.0f, 0.0621151}, {-7.0f, 0.0621151}, {NAN, 0.0621151},
    };
    for (const Case& c : cases) EXPECT_NEAR(pitchFactor(c.m), c.factor, 1e-4 * c.factor) << c.m;
}

// A step that would move the position by less than an interpolation weight
// can show before the zone ends plays the frames as they are, and the
// position moves on by whole frames.
TEST(ZoneRenderTest, AStepTooCloseToOneToResolvePlaysTheFramesAsTheyAre) {
    std::vector<float> data = channel(1000, 7);
    data[10] = 0.0f;
    ZoneSource source;
    source.left = data.data();
    source.end = 1000.0;
    std::vector<float> out(256, 0.0f);
    double position = 0.0;
    const int frames = renderZoneRun(source, position, 1.0 + 1e-14, nullptr, 0.5f, nullptr,
                                     out.data(), nullptr, 256);
    ASSERT_EQ(frames, 256);
    EXPECT_EQ(position, 256.0);
    for (int i = 0; i < frames; ++i) EXPECT_EQ(out[i], data[i] * 0.5f) << i;
}

// A step-1 run from an odd whole frame past 2^14 plays its frames as they
// are: the frame before the position takes no part, even at an infinity.
TEST(ZoneRenderTest, StepOneFromAnOddFramePastTwoToTheFourteenPlaysTheFramesAsTheyAre) {
    constexpr int kStart = 16385;
    std::vector<float> data = channel(kStart + 600, 7);
    data[kStart - 1] = std::numeric_limits<float>::infinity();
    ZoneSource source;
    source.left = data.data();
    source.end = kStart + 600.0;
    std::vector<float> out(256, 0.0f);
    double position = kStart;
    const int frames =
        renderZoneRun(source, position, 1.0, nullptr, 0.5f, nullptr, out.data(), nullptr, 256);
    ASSERT_EQ(frames, 256);
    EXPECT_EQ(position, kStart + 256.0);
    for (int i = 0; i < frames; ++i) EXPECT_EQ(out[i], data[kStart + i] * 0.5f) << i;
}

TEST(ZoneRenderTest, FloorOfAPosition) {
    const double positions[] = {0.0, 0.25, 0.5, 0.999, 1.0, 7.5, 1e6 + 0.75, 2147483000.5};
    for (double p : positions) EXPECT_EQ(floorFrame(p), static_cast<int>(std::floor(p))) << p;
}

// The fast form writes exactly what the reference writes: the step-1 groups
// add each sample as it is, which is what the interpolation gives at a weight
// of exactly 0.
TEST(ZoneRenderTest, FastFormEqualsTheReference) {
    struct Case {
        bool stereo;
        bool fade;
        double step;
        bool modulated;
        double start;
        double end;
    };
    const Case cases[] = {
        {false, false, 1.0, false, 0.0, 1000.0}, {true, false, 1.0, false, 3.0, 1000.0},
        {false, false, 1.0, false, 0.0, 100.0},  {true, false, 1.0, false, 0.0, 61.0},
        {true, false, 0.7, false, 0.0, 1000.0},  {false, false, 2.0, false, 5.0, 300.0},
        {true, false, 1.0, true, 0.0, 1000.0},   {false, false, 1.3, true, 1.0, 1000.0},
        {true, true, 1.0, false, 700.0, 1000.0}, {false, true, 0.9, true, 600.0, 1000.0},
    };
    for (const Case& c : cases) {
        const std::vector<float> left = channel(1000, 1);
        const std::vector<float> right = channel(1000, 2);
        std::vector<float> pitch(32);
        for (size_t i = 0; i < pitch.size(); ++i) {
            pitch[i] =
                c.modulated ? (i % 3 == 0 ? 0.0f : 0.1f * static_cast<float>(i % 5) - 0.2f) : 0.0f;
        }
        const ZoneSource source{left.data(), c.stereo ? right.data() : nullptr, c.end};
        std::vector<float> fastL(256, 0.5f), fastR(256, 0.5f), refL(256, 0.5f), refR(256, 0.5f);
        double fastPosition = c.start;
        double refPosition = c.start;
        EndFade fastFade, refFade;
        for (int block = 0; block < 4; ++block) {
            const int fast =
                renderZoneRun(source, fastPosition, c.step, pitch.data(), 0.8f,
                              c.fade ? &fastFade : nullptr, fastL.data(), fastR.data(), 256);
            const int ref =
                renderZoneRunReference(source, refPosition, c.step, pitch.data(), 0.8f,
                                       c.fade ? &refFade : nullptr, refL.data(), refR.data(), 256);
            ASSERT_EQ(fast, ref) << c.step << " block " << block;
            ASSERT_EQ(fastPosition, refPosition) << c.step;
            ASSERT_EQ(fastL, refL) << c.step << " block " << block;
            ASSERT_EQ(fastR, refR) << c.step << " block " << block;
            ASSERT_EQ(fastFade.gain, refFade.gain);
            if (fastPosition >= c.end) break;
        }
    }
}

// Groups at step 1 that share a modulation value are added in one run: runs
// of equal values (a negative zero among them), a bend and a non-number in
// the middle, blocks that are not multiples of 8 and ends inside a run write
// what the reference writes.
TEST(ZoneRenderTest, GroupsSharingAValueAtStepOneEqualTheReference) {
    std::vector<float> pitch(40, 0.0f);
    for (int i = 5; i < 9; ++i) pitch[static_cast<size_t>(i)] = 0.05f;
    pitch[12] = -0.0f;
    pitch[20] = NAN;
    for (bool stereo : {false, true}) {
        for (double end : {2000.0, 523.0, 61.0}) {
            const std::vector<float> left = channel(2000, 5);
            const std::vector<float> right = channel(2000, 6);
            const ZoneSource source{left.data(), stereo ? right.data() : nullptr, end};
            double fastPosition = 0.0;
            double refPosition = 0.0;
            for (int frames : {100, 37, 256, 3, 256, 256}) {
                std::vector<float> fastL(256, 0.25f), fastR(256, 0.25f), refL(256, 0.25f),
                    refR(256, 0.25f);
                const int fast = renderZoneRun(source, fastPosition, 1.0, pitch.data(), 0.7f,
                                               nullptr, fastL.data(), fastR.data(), frames);
                const int ref = renderZoneRunReference(source, refPosition, 1.0, pitch.data(), 0.7f,
                                                       nullptr, refL.data(), refR.data(), frames);
                ASSERT_EQ(fast, ref) << end << " " << frames;
                ASSERT_EQ(fastPosition, refPosition) << end << " " << frames;
                ASSERT_EQ(fastL, refL) << end << " " << frames;
                ASSERT_EQ(fastR, refR) << end << " " << frames;
                if (fastPosition >= end) break;
            }
        }
    }
}

// Renders blocks from `start` with both forms until the end and checks that
// they write, move and fade alike.
void expectSameAsReference(const ZoneSource& source, double start, double step, const float* pitch,
                           bool fade, int frames) {
    std::vector<float> fastL(static_cast<size_t>(frames), 0.5f), fastR(fastL), refL(fastL),
        refR(fastL);
    double fastPosition = start;
    double refPosition = start;
    EndFade fastFade, refFade;
    for (int block = 0; block < 64 && refPosition < source.end; ++block) {
        const int fast =
            renderZoneRun(source, fastPosition, step, pitch, 0.8f, fade ? &fastFade : nullptr,
                          fastL.data(), fastR.data(), frames);
        const int ref =
            renderZoneRunReference(source, refPosition, step, pitch, 0.8f,
                                   fade ? &refFade : nullptr, refL.data(), refR.data(), frames);
        ASSERT_EQ(fast, ref) << start << " + " << step << " block " << block;
        ASSERT_EQ(fastPosition, refPosition) << start << " + " << step << " block " << block;
        ASSERT_EQ(fastL, refL) << start << " + " << step << " block " << block;
        ASSERT_EQ(fastR, refR) << start << " + " << step << " block " << block;
        ASSERT_EQ(fastFade.gain, refFade.gain) << start << " + " << step << " block " << block;
        ASSERT_EQ(fastFade.factor, refFade.factor) << start << " + " << step << " block " << block;
    }
}

// Modulation values that repeat for a few groups, change, and come back.
std::vector<float> bentPitch() {
    std::vector<float> pitch(64);
    for (size_t i = 0; i < pitch.size(); ++i)
        pitch[i] = 0.004f * static_cast<float>((i / 3) % 4) - 0.006f;
    return pitch;
}

// Interpolating runs (steps just off 1, as a humanised pitch gives, and
// further off) write what the reference writes: runs whose blocks cross
// the fade start and the end inside a group, mono and stereo, with and
// without modulation, blocks that are not multiples of 8.
TEST(ZoneRenderTest, InterpolatingRunsEqualTheReference) {
    const std::vector<float> left = channel(3000, 7);
    const std::vector<float> right = channel(3000, 8);
    const std::vector<float> pitch = bentPitch();
    struct Case {
        double start;
        double end;
    };
    const Case ranges[] = {{0.0, 3000.0}, {0.3, 1013.0}, {2500.75, 2901.5}, {700.0, 1024.0}};
    for (const Case& range : ranges) {
        for (double step : {1.0013, 0.9987, 1.0 + 1e-9, 1.0 - 1e-9, 0.5, 2.7}) {
            for (bool stereo : {false, true}) {
                for (bool fade : {false, true}) {
                    for (bool modulated : {false, true}) {
                        for (int frames : {256, 61}) {
                            const ZoneSource source{left.data(), stereo ? right.data() : nullptr,
                                                    range.end};
                            expectSameAsReference(source, range.start, step,
                                                  modulated ? pitch.data() : nullptr, fade, frames);
                            if (HasFatalFailure()) return;
                        }
                    }
                }
            }
        }
    }
}

// Past 2^24 frames a position's spacing grows each binade: runs that cross
// 2^24 and play beyond it, through the fade to the end, stay on the
// reference's positions.
TEST(ZoneRenderTest, InterpolatingRunsPastFloatPrecisionEqualTheReference) {
    const int frames = (1 << 24) + 4096;
    const std::vector<float> data = channel(frames, 9);
    const std::vector<float> pitch = bentPitch();
    const double starts[] = {16777216.0 - 1500.3, 16777216.0 + 0.7};
    for (double start : starts) {
        for (double step : {1.0013, 0.9987, 1.0 + 1e-9}) {
            for (bool stereo : {false, true}) {
                for (bool modulated : {false, true}) {
                    for (bool fade : {false, true}) {
                        // The right channel reads the same data three frames on.
                        const ZoneSource source{data.data(), stereo ? data.data() + 3 : nullptr,
                                                16777216.0 + 3000.0};
                        expectSameAsReference(source, start, step,
                                              modulated ? pitch.data() : nullptr, fade, 256);
                        if (HasFatalFailure()) return;
                    }
                }
            }
        }
    }
}

TEST(ZoneRenderTest, RunStopsAfterTheFrameThatReachesTheEnd) {
    const std::vector<float> data = channel(10, 3);
    const ZoneSource source{data.data(), nullptr, 10.0};
    std::vector<float> out(64, 0.0f);
    double position = 0.5;
    EXPECT_EQ(renderZoneRun(source, position, 2.0, nullptr, 1.0f, nullptr, out.data(), nullptr, 64),
              5);
    EXPECT_DOUBLE_EQ(position, 10.5);
    EXPECT_EQ(out[5], 0.0f);
    position = 2.0;
    std::vector<float> unity(64, 0.0f);
    EXPECT_EQ(
        renderZoneRun(source, position, 1.0, nullptr, 1.0f, nullptr, unity.data(), nullptr, 64), 8);
    EXPECT_EQ(unity[7], data[9]);
    EXPECT_EQ(unity[8], 0.0f);
}

TEST(ZoneRenderTest, EndFadeStartsTwoHundredFramesBeforeTheEnd) {
    const std::vector<float> data(1000 + 17, 1.0f);
    const ZoneSource source{data.data(), nullptr, 1000.0};
    std::vector<float> out(1000, 0.0f);
    double position = 0.0;
    EndFade fade;
    int rendered = 0;
    while (rendered < 1000 && position < source.end) {
        rendered += renderZoneRun(source, position, 1.0, nullptr, 1.0f, &fade,
                                  out.data() + rendered, nullptr, std::min(256, 1000 - rendered));
    }
    EXPECT_EQ(rendered, 1000);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[800], 1.0f);  // the factor starts shrinking after frame 800
    EXPECT_LT(out[801], 1.0f);
    EXPECT_LT(20.0f * std::log10(out[999]), -60.0f);
    for (int i = 801; i < 1000; ++i) ASSERT_LT(out[i], out[i - 1]) << i;
}

// A position past 2^24 frames is no longer exact as a float: its weight comes
// from the double position, so it still interpolates between its own frames.
TEST(ZoneRenderTest, PositionsPastFloatPrecisionInterpolateBetweenTheirFrames) {
    const int whole = (1 << 24) + 1;  // not a float
    std::vector<float> data(static_cast<size_t>(whole) + 40, 0.0f);
    data[static_cast<size_t>(whole)] = 1.0f;
    data[static_cast<size_t>(whole) + 1] = 0.0f;
    const ZoneSource source{data.data(), nullptr, static_cast<double>(whole + 20)};
    for (auto* render : {&renderZoneRun, &renderZoneRunReference}) {
        std::vector<float> out(1, 0.0f);
        double position = whole + 0.25;
        render(source, position, 0.5, nullptr, 1.0f, nullptr, out.data(), nullptr, 1);
        EXPECT_FLOAT_EQ(out[0], 0.75f);
    }
}

}  // namespace
