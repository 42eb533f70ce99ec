// Every effect and form over its parameters' extremes, at rates of 8000 to
// 192000 Hz and tempos at both ends, in blocks of 1, 100 and 256 frames: the
// output stays finite (and, under the sanitizers, no conversion overflows and
// no index leaves its buffer). Then each effect at its extremes for ten
// seconds of noise with loud bursts and values that are not a number: what
// only builds up over time (a filter that self-oscillates, a ring that keeps
// what it was fed) shows there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "framework/base/params/para_set.h"
#include "sound/processors/effects/effect_kinds.h"
#include "sound/processors/effects/effect_test_support.h"

namespace {

using effect_test::Rig;

enum class Extreme { Lowest, Highest, Alternating };

// Every number-like parameter of program slot 0 at an end of its range.
void setExtremes(ParaSet_c& set, Extreme extreme) {
    for (int p = 0; p < set.getParameterCount(); ++p) {
        const ParameterDescriptor* d = set.getDescriptor(p);
        if (d->kind == kKindText) continue;
        const bool high = extreme == Extreme::Highest || (extreme == Extreme::Alternating && p % 2);
        set.setValue(0, p, high ? d->max : d->min);
    }
}

template <class E>
void runExtremes(const char* name) {
    const float rates[] = {8000.0f, 11025.0f, 22050.0f, 44100.0f, 96000.0f, 192000.0f};
    const int blocks[] = {1, 100, 256};
    const std::vector<float> left = processor_test::noise(256, 1.0f, 31);
    const std::vector<float> right = processor_test::noise(256, 1.0f, 32);
    for (const float rate : rates) {
        for (const Extreme extreme : {Extreme::Lowest, Extreme::Highest, Extreme::Alternating}) {
            Rig<E> rig(rate, 256);
            setExtremes(*rig.paraSet, extreme);
            rig.effect->parameterChanged(0, -1);
            rig.effect->setTempo(extreme == Extreme::Lowest ? 4.0f : 999.0f);
            rig.effect->refresh();
            for (const int block : blocks) {
                SCOPED_TRACE(testing::Message()
                             << name << " at " << rate << " Hz, extreme "
                             << static_cast<int>(extreme) << ", blocks of " << block);
                const std::vector<float> l(left.begin(), left.begin() + block);
                const std::vector<float> r(right.begin(), right.begin() + block);
                for (int n = 0; n < 6; ++n) {
                    const effect_test::Stereo out = rig.runStereo(l, r);
                    ASSERT_TRUE(effect_test::allFinite(out.left));
                    ASSERT_TRUE(effect_test::allFinite(out.right));
                    const effect_test::Stereo mono = rig.runMono(l);
                    ASSERT_TRUE(effect_test::allFinite(mono.left));
                }
                ASSERT_TRUE(std::isfinite(rig.effect->getTailSeconds()));
            }
        }
    }
}

TEST(EffectsExtremesTest, OutputStaysFiniteAtEveryExtremeRateAndBlock) {
    effect_test::forEachEffect([]<class E>(const char* name) { runExtremes<E>(name); });
}

constexpr float kLongRates[] = {8000.0f, 44100.0f, 192000.0f};
constexpr int kLongSeconds = 10;
constexpr int kLongBlock = 256;
// One burst every half second, these heights in turn, each kBurstFrames long
// on both sides over the noise.
constexpr float kBursts[] = {10.0f, 12.0f, 100.0f, NAN, INFINITY};
constexpr int kBurstFrames = 4;

// Settings the ends alone do not reach, each run on top of every parameter at
// its top.
struct Corner {
    int32_t partId;
    int param;
    int value;
};
constexpr Corner kCorners[] = {
    // The filter effect rings hardest with its input saturator off.
    {GloFil_c::kPartId, GloFil_c::kSaturation, 0},
};

struct LongCase {
    float rate;
    Extreme extreme;
    const Corner* corner;  // or null
};

template <class E>
std::vector<LongCase> longCasesOf() {
    std::vector<LongCase> cases;
    for (const float rate : kLongRates) {
        for (const Extreme extreme : {Extreme::Lowest, Extreme::Highest, Extreme::Alternating}) {
            cases.push_back({rate, extreme, nullptr});
        }
        for (const Corner& corner : kCorners) {
            if (corner.partId == E::kPartId) cases.push_back({rate, Extreme::Highest, &corner});
        }
    }
    return cases;
}

// Every block whose input is finite gives finite output, a block that
// carried a value that is not a number included only for that block.
template <class E>
void runLong(const char* name, const LongCase& c) {
    SCOPED_TRACE(testing::Message()
                 << name << " at " << c.rate << " Hz, extreme " << static_cast<int>(c.extreme)
                 << (c.corner != nullptr ? " with a corner" : ""));
    Rig<E> rig(c.rate, kLongBlock);
    setExtremes(*rig.paraSet, c.extreme);
    if (c.corner != nullptr) rig.paraSet->setValue(0, c.corner->param, c.corner->value);
    rig.effect->parameterChanged(0, -1);
    rig.effect->refresh();
    rig.effect->resume();
    const std::vector<float> left = processor_test::noise(kLongBlock, 0.25f, 33);
    const std::vector<float> right = processor_test::noise(kLongBlock, 0.25f, 34);
    const int blocks = static_cast<int>(c.rate) * kLongSeconds / kLongBlock;
    const int burstEvery = static_cast<int>(c.rate) / 2 / kLongBlock;
    for (int block = 0, burst = 0; block < blocks; ++block) {
        std::vector<float> l = left;
        std::vector<float> r = right;
        bool finiteIn = true;
        if (block % burstEvery == burstEvery - 1) {
            const float height = kBursts[burst++ % std::size(kBursts)];
            std::fill_n(l.begin() + 17, kBurstFrames, height);
            std::fill_n(r.begin() + 17, kBurstFrames, -height);
            finiteIn = std::isfinite(height);
        }
        const effect_test::Stereo out = rig.runStereo(l, r);
        if (!finiteIn) continue;
        ASSERT_TRUE(effect_test::allFinite(out.left) && effect_test::allFinite(out.right))
            << "block " << block << " of " << blocks;
    }
}

// One test per effect, so that the runs share the cores.
template <class E>
class EffectsExtremesLongRunTest : public testing::Test {};
TYPED_TEST_SUITE(EffectsExtremesLongRunTest, effect_test::OwnedEffectForms,
                 effect_test::EffectNames);

TYPED_TEST(EffectsExtremesLongRunTest, TenSecondsAtEachExtremeWithBurstsStayFinite) {
    const std::string name = effect_test::effectName<TypeParam>();
    for (const LongCase& c : longCasesOf<TypeParam>()) runLong<TypeParam>(name.c_str(), c);
}

}  // namespace
