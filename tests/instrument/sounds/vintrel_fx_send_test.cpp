// The send units: their parameter set, default kinds by unit number, the
// output items from the build's counts, and the reactions to their
// parameters.
#include "instrument/sounds/vintrel_fx_send.h"

#include <gtest/gtest.h>

#include "framework/base/params/para_set.h"
#include "instrument/graph/opened_instrument.h"

namespace {

using graph_test::OpenedInstrument;
using S = VintrelFxSend_c;

class VintrelFxSendTest : public OpenedInstrument {
protected:
    VintrelFxSend_c& unit(int n) { return *instrument->sendUnit(n); }
};

TEST_F(VintrelFxSendTest, DefaultKindsByUnitNumberAllOff) {
    open();
    const struct {
        int unit;
        int kinds[3];
    } cases[] = {{0, {kEffectCrusher, kEffectFilter, kEffectDelay}},
                 {4, {kEffectFlanger, kEffectGator, kEffectPingPong}},
                 {20, {kEffectWahWah, kEffectReverb, kEffectCompressor}}};
    for (const auto& c : cases) {
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(unit(c.unit).getValue(c.unit, S::kEffectType + 2 * slot), c.kinds[slot]);
            VariatorInst_c* e = unit(c.unit).slots().current(slot);
            EXPECT_EQ(e, unit(c.unit).getChild(9 * slot + c.kinds[slot])) << c.unit << " " << slot;
            EXPECT_FALSE(e->isActive());
        }
        EXPECT_EQ(unit(c.unit).getValue(c.unit, S::kOutputSelection), 0);
        EXPECT_EQ(unit(c.unit).outputBusAt(0), &instrument->outputBuses()[0]);
    }
    ParaSet_c* set = unit(0).getParaSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(unit(0).getPartId(), 0x69505830);
    EXPECT_EQ(set->getParameterCount(), 9);
}

TEST_F(VintrelFxSendTest, OutputItemsFollowTheBuild) {
    open(8, 20);
    EXPECT_EQ(unit(3).outputItems().size(), 28u * 3u);
    EXPECT_EQ(unit(3).outputItems().substr(8 * 3, 3), "M01");
    unit(3).setValue(3, S::kOutputSelection, 8);
    instrument->fxParameterChanged(3, &unit(3), S::kOutputSelection);
    EXPECT_EQ(unit(3).outputBusAt(0), &instrument->outputBuses()[8]);
}

TEST_F(VintrelFxSendTest, SwitchReselectsAndOtherPartsChangeNothing) {
    open();
    unit(5).setValue(5, S::kEffectOn, 1);
    instrument->fxParameterChanged(5, &unit(5), S::kEffectOn);
    EXPECT_TRUE(unit(5).slots().current(0)->isActive());
    unit(5).setValue(5, S::kEffectOn, 0);
    instrument->fxParameterChanged(5, &unit(4), S::kEffectOn);
    EXPECT_TRUE(unit(5).slots().current(0)->isActive());
    instrument->fxParameterChanged(5, &unit(5), S::kEffectOn);
    EXPECT_FALSE(unit(5).slots().current(0)->isActive());
}

}  // namespace
