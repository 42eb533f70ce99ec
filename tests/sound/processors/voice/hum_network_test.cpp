// The hum network's block kernels against the stage formula run one frame at
// a time: mono and stereo, blocks of every length around the kernels' four-
// frame step (so steps and left-over frames meet inside and across blocks),
// the corners the hum draws from 192 kHz to 22.05 kHz and beyond, and a
// corner changed between blocks with the memories kept.
#include "sound/processors/voice/hum_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

// Inputs are full scale (+-1). The kernels form each output and memory as a
// sum of at most seven products with weights below 2, where the frame-by-frame
// form rounds three times per stage; a difference in the memories fades by
// 1 - c per frame, slowest at the smallest corner. Over long full-scale
// signals the two forms part by at most 3e-6 at c = 0.0052 and by under 5e-7
// at the usual corners: no more than the frame-by-frame form itself is from
// exact arithmetic (4e-6 and 5e-7). 1e-5 of full scale leaves room across
// compilers; a lost memory or a misplaced frame parts them by tenths of full
// scale.
constexpr float kTolerance = 1e-5f;
constexpr float kAmount = -0.5f;

// Corners: the lowest the hum draws at 192 kHz, its centre and ends at
// 44.1 kHz, its highest at 22.05 kHz, and one far beyond.
constexpr float kCoefficients[] = {0.0052f, 0.0227f, 0.0907f, 0.1587f, 0.3175f, 0.9f};
constexpr int kBlockLengths[] = {1, 3, 4, 7, 100, 256};
constexpr int kFrames = 1500;

// The stage formula, one frame at a time.
struct FrameByFrame {
    float s[3] = {};
    float c = 0.0f;

    float stage(float& m, float u) const {
        const float t = u - m;
        m = m + c * t;
        return m - t;
    }
    float run(float u) { return stage(s[2], stage(s[1], stage(s[0], u))); }
};

// Full-scale noise with a stretch held at +1, where the memories climb to
// their largest, then a stretch of silence, where they fall away.
std::vector<float> signal(uint32_t seed) {
    std::vector<float> x = processor_test::noise(kFrames, 1.0f, seed);
    for (int i = 400; i < 700; ++i) x[i] = 1.0f;
    for (int i = 1100; i < 1300; ++i) x[i] = 0.0f;
    return x;
}

// Block lengths that cover kFrames: `length` repeated, or with length 0 the
// six lengths in turn.
std::vector<int> blocksOf(int length) {
    std::vector<int> blocks;
    for (int done = 0, k = 0; done < kFrames; ++k) {
        const int want = length > 0 ? length : kBlockLengths[k % std::size(kBlockLengths)];
        blocks.push_back(std::min(want, kFrames - done));
        done += blocks.back();
    }
    return blocks;
}

void expectClose(const std::vector<float>& got, const std::vector<float>& want) {
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_NEAR(got[i], want[i], kTolerance) << "frame " << i;
    }
}

void expectSameMemories(const HumNetwork& net, const FrameByFrame& ref) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(net.memories()[k], ref.s[k], kTolerance) << k;
}

// Every corner with every block length, and with the lengths mixed.
template <class Check>
void forEveryCase(Check check) {
    for (float c : kCoefficients) {
        std::vector<int> lengths(std::begin(kBlockLengths), std::end(kBlockLengths));
        lengths.push_back(0);
        for (int length : lengths) {
            SCOPED_TRACE(testing::Message() << "c " << c << ", block length " << length);
            check(c, blocksOf(length));
        }
    }
}

TEST(HumNetworkTest, MonoKernelFollowsTheStagesFrameByFrame) {
    const std::vector<float> x = signal(1);
    forEveryCase([&](float c, const std::vector<int>& blocks) {
        FrameByFrame ref{{}, c};
        std::vector<float> want = x;
        for (float& v : want) v += ref.run(0.5f * v) * kAmount;

        HumNetwork net;
        net.setCoefficient(c);
        std::vector<float> got = x;
        int at = 0;
        for (int frames : blocks) {
            net.runMono(got.data() + at, frames, kAmount);
            at += frames;
        }
        expectClose(got, want);
        expectSameMemories(net, ref);
    });
}

TEST(HumNetworkTest, StereoKernelAddsOneNetworkOnTheSumToBothSides) {
    const std::vector<float> left = signal(2);
    const std::vector<float> right = processor_test::noise(kFrames, 1.0f, 3);
    forEveryCase([&](float c, const std::vector<int>& blocks) {
        FrameByFrame ref{{}, c};
        std::vector<float> wantL = left, wantR = right;
        for (int i = 0; i < kFrames; ++i) {
            const float added = ref.run((left[i] + right[i]) * 0.25f) * kAmount;
            wantL[i] += added;
            wantR[i] += added;
        }

        HumNetwork net;
        net.setCoefficient(c);
        std::vector<float> gotL = left, gotR = right;
        int at = 0;
        for (int frames : blocks) {
            net.runStereo(gotL.data() + at, gotR.data() + at, frames, kAmount);
            at += frames;
        }
        expectClose(gotL, wantL);
        expectClose(gotR, wantR);
        expectSameMemories(net, ref);
    });
}

TEST(HumNetworkTest, NewCornerBetweenBlocksContinuesFromTheKeptMemories) {
    const std::vector<float> x = signal(4);
    FrameByFrame ref{{}, 0.0907f};
    HumNetwork net;
    net.setCoefficient(0.0907f);
    std::vector<float> want = x, got = x;
    for (int i = 0; i < 103; ++i) want[i] += ref.run(0.5f * want[i]) * kAmount;
    net.runMono(got.data(), 103, kAmount);

    ref.c = 0.1587f;
    net.setCoefficient(0.1587f);
    expectSameMemories(net, ref);
    for (int i = 103; i < 400; ++i) want[i] += ref.run(0.5f * want[i]) * kAmount;
    net.runMono(got.data() + 103, 297, kAmount);
    expectClose(got, want);
    expectSameMemories(net, ref);
}

TEST(HumNetworkTest, ClearZeroesTheMemoriesAndKeepsTheCorner) {
    HumNetwork net;
    net.setCoefficient(0.2f);
    std::vector<float> x = processor_test::noise(10, 1.0f);
    net.runMono(x.data(), 10, kAmount);
    ASSERT_NE(net.memories()[2], 0.0f);
    net.clear();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(net.memories()[k], 0.0f);
    EXPECT_EQ(net.coefficient(), 0.2f);
}

}  // namespace
