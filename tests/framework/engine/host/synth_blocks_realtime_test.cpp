// What the audio thread reaches of the registered blocks, the patch bay and
// the system settings, under the real-time check: routing a part at note
// start, notifying a block's members of a change, and a system setting
// changed there (its settings-store write is left to the idle path).
#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/synth_test_support.h"
#include "platform/os/scoped_test_env.h"
#include "support/realtime_check.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

// A part with one parameter that records nothing, so that the check sees only
// what the engine does.
class QuietPart : public Part_c {
public:
    int getPartId() const override { return 0x51554954; }
    void defineParameters(ParaSet_c** shared, int programs) override {
        if (ParaSet_c* set = obtainParaSet(shared, programs, 1)) {
            set->getSlot(0)[0].defineNumeric("Level", "", 0.0f, 0, 100, 0, 50, 0);
            set->replicateFirstSlot();
        }
    }
    void makeRoutable() { routable = true; }
};

class SynthBlocksRealtimeTest : public synth_test::WithScriptedHost<> {
protected:
    vintrel::testing::SettingsSandbox sandbox;
};

TEST_F(SynthBlocksRealtimeTest, RoutingNotifyingAndSettingsChangesAllocateAndWaitForNothing) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    synth.setSampleRate(48000.0f);
    std::array<QuietPart, 8> parts;
    for (QuietPart& part : parts) part.makeRoutable();
    int block = -1;
    synth.registerBlockArray(&block, &parts[0], sizeof(QuietPart), 0, 8, kBlockPartPrograms);
    std::array<InBuffer2_c, 16> buses;
    for (int16_t v = 0; v < 16; ++v) {
        synth.patchConnect("Out", static_cast<int16_t>(block), 0, 434, &buses[v], nullptr,
                           &synth.partSettings(), SynGloIns_c::kOutputSelection, v);
    }
    synth.partSettings().setValue(7, SynGloIns_c::kOutputSelection, 3);

    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (QuietPart& part : parts) part.beginNote(7, Note_c(60, 100), false);
        synth.patchRouteProgram(7);
        parts[2].setValue(7, 0, 80);
        synth.systemSettings().setValue(0, SysGlo_c::kFontColor, 2);
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();

    for (QuietPart& part : parts) EXPECT_EQ(part.selectOutputBus(true), &buses[3]);
    EXPECT_TRUE(synth.systemSettings().hasPendingChange());
    synth.idleTick();
    EXPECT_FALSE(synth.systemSettings().hasPendingChange());
}

}  // namespace
