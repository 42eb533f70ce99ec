// The reverb network's predelay line: wrapping at its active length with a
// length of 0 too, length changes with their fades, refusals; and the
// allpass and comb loops against their per-sample definitions.
#include "sound/processors/effects/reverb/reverb_network.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace reverb_network;

struct TestPredelay {
    explicit TestPredelay(int capacity, int active)
        : ring(static_cast<size_t>(capacity + kRingSpare), 0.0f) {
        p.ring = ring.data();
        p.capacity = capacity;
        p.active = active;
    }
    std::vector<float> ring;
    Predelay p;
};

TEST(ReverbNetworkTest, PredelayOfZeroWrapsEverySampleAndDelaysByOne) {
    TestPredelay line(64, 100);
    setPredelayLength(line.p, 0);
    ASSERT_EQ(line.p.active, 0);
    const std::vector<float> in = {1.0f, 2.0f, 3.0f, 4.0f};
    std::vector<float> x(4);
    runPredelay(line.p, in.data(), x.data(), 4, 1.0f);
    EXPECT_EQ(x, (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(line.p.index, 0);
}

TEST(ReverbNetworkTest, PredelayIndexStaysBelowTheActiveLength) {
    TestPredelay line(64, 100);
    setPredelayLength(line.p, 5);
    std::vector<float> in(23, 0.5f);
    std::vector<float> x(23);
    for (int block = 0; block < 5; ++block) {
        runPredelay(line.p, in.data(), x.data(), 23, 1.0f);
        EXPECT_LT(line.p.index, 5);
    }
}

TEST(ReverbNetworkTest, LengthTheRingCannotHoldChangesNothing) {
    TestPredelay line(64, 40);
    line.ring[3] = 0.7f;
    setPredelayLength(line.p, 64);
    EXPECT_EQ(line.p.active, 40);
    EXPECT_EQ(line.ring[3], 0.7f);
}

TEST(ReverbNetworkTest, LengthChangeFadesTheOldLineOutAndTheNewestIn) {
    const int old = 40;
    TestPredelay line(128, old);
    for (int i = 0; i < old; ++i) line.ring[static_cast<size_t>(i)] = static_cast<float>(i + 1);
    line.p.index = 10;
    setPredelayLength(line.p, 80);
    EXPECT_EQ(line.p.active, 80);
    EXPECT_EQ(line.p.index, 0);
    for (int k = 0; k < kFade; ++k) {
        // The next 32 samples due out, fading out.
        const float due = static_cast<float>((10 + k) % old + 1);
        EXPECT_FLOAT_EQ(line.ring[static_cast<size_t>(k)], (32.0f - k) / 32.0f * due) << k;
        // The most recent samples, newest first, fading in.
        const float recent = static_cast<float>((old + 10 - k) % old + 1);
        EXPECT_FLOAT_EQ(line.ring[static_cast<size_t>(80 - kFade + k)], k / 32.0f * recent) << k;
    }
    for (int i = kFade; i < 80 - kFade; ++i) EXPECT_EQ(line.ring[static_cast<size_t>(i)], 0.0f);
}

TEST(ReverbNetworkTest, ShortOldLineLeavesNoStaleFades) {
    TestPredelay line(128, 40);
    for (int i = 0; i < 40; ++i) line.ring[static_cast<size_t>(i)] = 1.0f;
    setPredelayLength(line.p, 60);  // fades saved
    setPredelayLength(line.p, 10);  // too short to fade
    setPredelayLength(line.p, 70);  // nothing of a 10-sample line to fade in
    for (int i = 0; i < 70; ++i) EXPECT_EQ(line.ring[static_cast<size_t>(i)], 0.0f) << i;
}

// A comb or allpass over a ring of its own.
template <class Line>
struct TestLine {
    explicit TestLine(int length, float fill = 0.0f)
        : ring(static_cast<size_t>(length + kRingSpare), fill) {
        line.ring = ring.data();
        line.length = length;
    }
    std::vector<float> ring;
    Line line;
};

TEST(ReverbNetworkTest, CombsAndAllpassesFollowTheirRecurrences) {
    TestLine<Comb> left(3);
    left.line.feedback = 0.5f;
    left.line.damping = 0.25f;
    TestLine<Comb> right(2);
    right.line.feedback = 0.5f;
    std::vector<float> x = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> sumL(7, 0.0f);
    std::vector<float> sumR(7, 0.0f);
    runCombPair(left.line, right.line, x.data(), sumL.data(), sumR.data(), 7);
    // y at 3 and 6 on the left: the impulse, then damped and fed back.
    EXPECT_FLOAT_EQ(sumL[3], 1.0f);
    EXPECT_FLOAT_EQ(sumL[6], 0.75f * 0.5f);
    EXPECT_FLOAT_EQ(sumR[2], 1.0f);
    EXPECT_FLOAT_EQ(sumR[4], 0.5f);
    TestLine<Allpass> a(5);
    TestLine<Allpass> b(2);
    std::vector<float> sR = x;
    runAllpassPair(a.line, b.line, x.data(), sR.data(), 7);
    EXPECT_FLOAT_EQ(x[0], -1.0f);
    EXPECT_FLOAT_EQ(x[5], 1.0f);  // the impulse after 5 samples
    EXPECT_FLOAT_EQ(x[6], 0.0f);
    EXPECT_FLOAT_EQ(sR[2], 1.0f);
    EXPECT_FLOAT_EQ(sR[4], 0.5f);
}

TEST(ReverbNetworkTest, SweptCombStaysWithinItsDepth) {
    TestLine<Comb> left(200, 0.1f);
    TestLine<Comb> right(150, 0.1f);
    for (Comb* c : {&left.line, &right.line}) {
        c->depth = 4;
        c->step = 0.3f;
        c->feedback = 0.5f;
    }
    std::vector<float> x(1000, 0.0f);
    std::vector<float> sum(1000, 0.0f);
    runSweptCombPair(left.line, right.line, x.data(), sum.data(), sum.data(), 1000);
    for (Comb* c : {&left.line, &right.line}) {
        EXPECT_GE(c->offset, 0);
        EXPECT_LE(c->offset, 5);
    }
}

}  // namespace
