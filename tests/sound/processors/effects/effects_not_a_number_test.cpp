// A value that is not finite (not a number, or an infinity) reaching an
// effect: the block it arrives in may carry it out, but the effect does not
// keep it. Its rings, filter memories and detector are cleared at the end of
// that block, so finite input gives finite output again from the next block on.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/base/params/para_set.h"
#include "sound/processors/effects/effect_kinds.h"
#include "sound/processors/effects/effect_test_support.h"

namespace {

using effect_test::Rig;

// Every parameter of slot 0 at its top: the longest feedback, the most wet
// signal and the highest resonance each effect has.
void setHighest(ParaSet_c& set) {
    for (int p = 0; p < set.getParameterCount(); ++p) {
        const ParameterDescriptor* d = set.getDescriptor(p);
        if (d->kind != kKindText) set.setValue(0, p, d->max);
    }
}

// What can enter: a value that is not a number passes a peak detector's
// comparison by, an infinity does not.
constexpr float kNotFinite[] = {NAN, INFINITY};

template <class E>
void expectNotLatched(const char* name, bool highest, float spoiler) {
    SCOPED_TRACE(testing::Message() << name << (highest ? " at its highest" : " at its defaults")
                                    << " fed " << spoiler);
    Rig<E> rig(44100.0f, 256);
    if (highest) {
        setHighest(*rig.paraSet);
        rig.effect->parameterChanged(0, -1);
        rig.effect->refresh();
    }
    rig.effect->resume();
    const std::vector<float> x = processor_test::noise(256, 0.5f, 41);
    rig.runStereo(x, x);
    std::vector<float> spoiled = x;
    spoiled[100] = spoiler;
    rig.runStereo(spoiled, x);
    // Two seconds: longer than any delay line, reverb or flanger ring.
    for (int block = 0; block < 2 * 44100 / 256; ++block) {
        const effect_test::Stereo out = rig.runStereo(x, x);
        ASSERT_TRUE(effect_test::allFinite(out.left) && effect_test::allFinite(out.right))
            << "block " << block << " after the one that held a value that is not finite";
    }
}

TEST(EffectsNotANumberTest, ValueNotFiniteFedInDoesNotLatchTheEffect) {
    effect_test::forEachEffect([]<class E>(const char* name) {
        for (const float spoiler : kNotFinite) {
            expectNotLatched<E>(name, false, spoiler);
            expectNotLatched<E>(name, true, spoiler);
        }
    });
}

}  // namespace
