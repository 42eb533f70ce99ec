// The send forms before their effect's first full recalculation: the dry
// weight follows the wet gain the effect was built with (0 for the delays and
// the flanger, so the dry part is whole; 1 for the reverb, whose wet gain is
// twice "Wet").
#include <gtest/gtest.h>

#include "sound/processors/effects/delay/delay2.h"
#include "sound/processors/effects/delay/delay_ping_pong.h"
#include "sound/processors/effects/delay/flanger2.h"
#include "sound/processors/effects/reverb/reverb2.h"

namespace {

template <class Send>
float dryScaleAfterAnEarlyReturn() {
    Send send;  // no parameter set, no row, not ready
    send.recalculate(Part_c::kParameterChanged, 0, -1);
    return send.getDryScale();
}

TEST(EffectsFormsTest, SendFormsWeighTheDryPartFromTheWetGainTheyWereBuiltWith) {
    EXPECT_EQ(dryScaleAfterAnEarlyReturn<Delay2S_c>(), 1.0f);
    EXPECT_EQ(dryScaleAfterAnEarlyReturn<DelayPingPongS_c>(), 1.0f);
    EXPECT_EQ(dryScaleAfterAnEarlyReturn<Flanger2S_c>(), 1.0f);
    EXPECT_EQ(dryScaleAfterAnEarlyReturn<Reverb2S_c>(), 0.0f);
}

TEST(EffectsFormsTest, FormsAnswerTheirEffectsPartIds) {
    EXPECT_EQ(Delay2S_c().getPartId(), Delay2_c().getPartId());
    EXPECT_EQ(DelayPingPongR_c().getPartId(), partIdOf("VDP1"));
    EXPECT_EQ(Flanger2S_c().getPartId(), partIdOf("VFL1"));
    EXPECT_EQ(Reverb2R_c().getPartId(), partIdOf("VR01"));
}

}  // namespace
