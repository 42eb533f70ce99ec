// Every insert and send effect class with its forms, and the equaliser every
// sound and send unit runs, for the tests that run the same checks over all
// of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "sound/processors/effects/crusher/crush_x.h"
#include "sound/processors/effects/delay/delay2.h"
#include "sound/processors/effects/delay/delay_ping_pong.h"
#include "sound/processors/effects/delay/flanger2.h"
#include "sound/processors/effects/dynamics/compressor.h"
#include "sound/processors/effects/dynamics/gator.h"
#include "sound/processors/effects/eq3.h"
#include "sound/processors/effects/filter/glo_fil.h"
#include "sound/processors/effects/filter/wah_wah.h"
#include "sound/processors/effects/reverb/reverb2.h"

namespace effect_test {

// Calls visit.template operator()<E>(name) for every effect class and form.
template <class Visit>
void forEachEffect(Visit&& visit) {
    visit.template operator()<Delay2_c>("Delay2_c");
    visit.template operator()<Delay2R_c>("Delay2R_c");
    visit.template operator()<Delay2S_c>("Delay2S_c");
    visit.template operator()<DelayPingPong_c>("DelayPingPong_c");
    visit.template operator()<DelayPingPongR_c>("DelayPingPongR_c");
    visit.template operator()<DelayPingPongS_c>("DelayPingPongS_c");
    visit.template operator()<Flanger2_c>("Flanger2_c");
    visit.template operator()<Flanger2R_c>("Flanger2R_c");
    visit.template operator()<Flanger2S_c>("Flanger2S_c");
    visit.template operator()<Reverb2_c>("Reverb2_c");
    visit.template operator()<Reverb2R_c>("Reverb2R_c");
    visit.template operator()<Reverb2S_c>("Reverb2S_c");
    visit.template operator()<GloFil_c>("GloFil_c");
    visit.template operator()<GloFilR_c>("GloFilR_c");
    visit.template operator()<CrushX_c>("CrushX_c");
    visit.template operator()<CrushXR_c>("CrushXR_c");
    visit.template operator()<Compressor_c>("Compressor_c");
    visit.template operator()<Gator_c>("Gator_c");
    visit.template operator()<GatorR_c>("GatorR_c");
    visit.template operator()<WahWah_c>("WahWah_c");
    visit.template operator()<WahWahR_c>("WahWahR_c");
    visit.template operator()<EQ3_c>("EQ3_c");
    visit.template operator()<EQ3R_c>("EQ3R_c");
}

// The name forEachEffect gives E; gtest's name generator for typed tests.
template <class E>
std::string effectName() {
    std::string name;
    forEachEffect([&]<class F>(const char* n) {
        if constexpr (std::is_same_v<E, F>) name = n;
    });
    return name;
}
struct EffectNames {
    template <class E>
    static std::string GetName(int) {
        return effectName<E>();
    }
};

// One form of every effect, the form instruments own: for runs long enough
// that the other forms, which differ only in how they write, would add nothing
// but time.
using OwnedEffectForms =
    testing::Types<Delay2R_c, DelayPingPongR_c, Flanger2R_c, Reverb2R_c, GloFilR_c, CrushXR_c,
                   Compressor_c, GatorR_c, WahWahR_c, EQ3R_c>;

}  // namespace effect_test
