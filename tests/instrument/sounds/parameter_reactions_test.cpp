// The engine's change notifications reach the sounds and send units: a write
// through the engine re-selects a sound's insert effect, an applied program
// re-routes the sound and re-selects its slots, and a refreshed send unit
// takes its effects and output bus from its row.
#include <gtest/gtest.h>

#include "instrument/graph/opened_instrument.h"

namespace {

using graph_test::OpenedInstrument;
using P = VintrelGloIns_c;
using S = VintrelFxSend_c;

class ParameterReactionsTest : public OpenedInstrument {
protected:
    VintrelInst_c& sound(int n) { return *instrument->soundInstrument(n); }
    VintrelFxSend_c& unit(int n) { return *instrument->sendUnit(n); }
};

TEST_F(ParameterReactionsTest, AWriteThroughTheEngineSelectsTheSoundsInsertEffect) {
    open();
    instrument->setLinkedParameter(0, &sounds(), 4, P::kEffectOn + 2, 1.0f);
    EXPECT_EQ(sounds().getValue(4, P::kEffectOn + 2), 1);
    VariatorInst_c* reverb = sound(4).slots().current(1);
    EXPECT_EQ(reverb, sound(4).getChild(9 + kEffectReverb));
    EXPECT_TRUE(reverb->isActive());
    EXPECT_FALSE(sound(5).slots().current(1)->isActive());
}

TEST_F(ParameterReactionsTest, AnAppliedProgramReroutesAndReselects) {
    open();
    sounds().setValue(243, P::kSend1Route, 2);
    sounds().setValue(243, P::kEffectType + 4, kEffectDelay);
    sounds().setValue(243, P::kEffectOn + 4, 1);
    instrument->refreshPart(243);
    EXPECT_EQ(sound(243).outputBusAt(1), &instrument->sendBus(14));
    EXPECT_EQ(sound(243).slots().current(2), sound(243).getChild(18 + kEffectDelay));
    EXPECT_TRUE(sound(243).slots().current(2)->isActive());
}

TEST_F(ParameterReactionsTest, ARefreshedSendUnitTakesItsRow) {
    open();
    unit(6).setValue(6, S::kOutputSelection, 9);
    unit(6).setValue(6, S::kEffectOn, 1);
    instrument->refreshFxPart(6);
    EXPECT_EQ(unit(6).outputBusAt(0), &instrument->outputBuses()[9]);
    EXPECT_TRUE(unit(6).slots().current(0)->isActive());
    EXPECT_FALSE(unit(7).slots().current(0)->isActive());
}

}  // namespace
