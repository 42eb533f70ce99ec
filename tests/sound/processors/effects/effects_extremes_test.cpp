// Every effect and form over its parameters' extremes, at rates of 8000 to
// 192000 Hz and tempos at both ends, in blocks of 1, 100 and 256 frames: the
// output stays finite (and, under the sanitizers, no conversion overflows and
// no index leaves its buffer).
#include <gtest/gtest.h>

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
                SCOPED_TRACE(testing::Message() << name << " at " << rate << " Hz, extreme "
                                                << static_cast<int>(extreme) << ", blocks of "
                                                << block);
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

}  // namespace
