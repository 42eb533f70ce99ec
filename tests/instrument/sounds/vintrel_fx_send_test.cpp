// The send units: their parameter set, default kinds by unit number, the
// output items from the build's counts, the reactions to their parameters,
// and selections asked for on the audio thread waiting for the idle path.
#include "instrument/sounds/vintrel_fx_send.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "instrument/graph/opened_instrument.h"
#include "support/realtime_check.h"

namespace {

using graph_test::OpenedInstrument;
using S = VintrelFxSend_c;

class VintrelFxSendTest : public OpenedInstrument {
protected:
    VintrelFxSend_c& unit(int n) { return *instrument->sendUnit(n); }
    // The parameter-table id of a unit's setting, as a controller reaches it.
    int unitSettingId(int n, int param) {
        const std::vector<EPAS_c>& table = instrument->parameterTable();
        for (size_t id = 0; id < table.size(); ++id) {
            const EPAS_c& e = table[id];
            if (e.owner == &unit(n) && e.part == n && e.parameterId == param)
                return static_cast<int>(id);
        }
        return -1;
    }
    // A controller's write on a thread of its own, as the audio thread makes
    // it; true when it neither allocated, freed nor waited.
    bool writeOnTheAudioThread(int id, float value) {
        RealtimeCheck check;
        std::thread audio([&] {
            AudioThreadScope audioThread;
            instrument->setParameterAutomated(id, value);
        });
        audio.join();
        EXPECT_TRUE(check.clean()) << check.report();
        return check.clean();
    }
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

// A delay allocates its ring when it is activated and frees it when it is
// deactivated: neither may happen in the block that carries the controller.
TEST_F(VintrelFxSendTest, SelectionsOnTheAudioThreadWaitForTheIdlePath) {
    open();
    const int on = unitSettingId(0, S::kEffectOn + 4);
    const int type = unitSettingId(0, S::kEffectType + 4);
    ASSERT_GE(on, 4516);
    ASSERT_GE(type, 4516);
    Part_c* delay = unit(0).getChild(18 + kEffectDelay);
    Part_c* reverb = unit(0).getChild(18 + kEffectReverb);
    ASSERT_EQ(unit(0).slots().current(2), delay);

    EXPECT_TRUE(writeOnTheAudioThread(on, 1.0f));
    EXPECT_EQ(unit(0).getValue(0, S::kEffectOn + 4), 1);
    EXPECT_FALSE(delay->isActive());
    EXPECT_TRUE(unit(0).hasPendingSelections());
    instrument->idleTick();
    EXPECT_FALSE(unit(0).hasPendingSelections());
    EXPECT_TRUE(delay->isActive());
    EXPECT_TRUE(delay->isReady());

    const float reverbValue = static_cast<float>(kEffectReverb) / (kEffectKinds - 1);
    EXPECT_TRUE(writeOnTheAudioThread(type, reverbValue));
    EXPECT_EQ(unit(0).getValue(0, S::kEffectType + 4), kEffectReverb);
    EXPECT_EQ(unit(0).slots().current(2), delay);
    EXPECT_TRUE(delay->isActive());
    instrument->idleTick();
    EXPECT_EQ(unit(0).slots().current(2), reverb);
    EXPECT_FALSE(delay->isActive());
    EXPECT_TRUE(reverb->isActive());
}

}  // namespace
