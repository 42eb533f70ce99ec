// Routes rewritten beside the render, as a host and the editor rewrite them
// while the kit plays: the audio thread plays synthesised pads whose two
// sends feed the kit's send units, while the host's automation thread and the
// editor (on the host's window thread, with the host's idle calls) move the
// "Out" and both send routes of the other pads, among them the pads of the
// send units' numbers. Every route write stops in its reaction, before the
// routing, until a block has begun, and routes beside that block, which
// renders every playing pad and every send unit: the overlap is certain in
// every round, not left to the threads' timing. Nothing may race (the
// ThreadSanitizer build runs it too), every sample stays finite, the audio
// thread neither allocates nor waits, and afterwards every pad plays into the
// buses its settings name.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "instrument/params/parameter_ids.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/aeffect.h"
#include "support/realtime_check.h"
#include "tests/instrument/stress_instance.h"

namespace {

using namespace stress_test;
using P = VintrelGloIns_c;
using S = VintrelFxSend_c;

constexpr int kFrames = 256;
constexpr int kMinBlocks = 32;
constexpr int kWrites = 600;
// The pads that play, and the pads whose routes move meanwhile, whose
// numbers include those of the kit's send units that the playing pads feed.
constexpr int kPlaying[] = {8, 9, 10, 11};
constexpr int kRouted = 8;
// The route controls of a pad's strip: its "Out", and "Snd 1 Rou" and
// "Snd 2 Rou", the strip's last two.
constexpr int kRouteControls[] = {param_id::kPadOut, param_id::kPadStripStride - 2,
                                  param_id::kPadStripStride - 1};

// A synthesised pad of one voice with both sends open, each onto a kit send
// unit whose first insert slot is on. One voice each keeps a block's cost
// that of the four pads, however long their tails ring.
void openSends(Vintrel_c& plugin, int pad) {
    plugin.soundSettings().setValue(pad, P::kGeneratorType, 1);
    plugin.soundSettings().setValue(pad, P::kVoices, 1);
    for (int send = 0; send < 2; ++send) {
        plugin.soundSettings().setValue(pad, P::kSend1Route + send, (pad + send) % 3);
        plugin.soundInstrument(pad)->levelStage(1 + send).setNormalized(pad, GloVolPan_c::kLevel,
                                                                        1.0f);
    }
    plugin.refreshPart(pad);
    for (int unit = 0; unit < 3; ++unit) {
        plugin.sendUnit(unit)->setValue(unit, S::kEffectOn, 1);
        plugin.refreshFxPart(unit);
    }
}

// The audio thread's notes: every playing pad struck and released in every
// block, so that between them their sends feed every send unit in every
// block, and each unit renders beside whatever route write the block meets.
void strikeThePlayingPads(Vintrel_c& plugin) {
    for (int pad : kPlaying)
        strikeAndRelease(plugin, plugin.partSetting(pad, SynGloIns_c::kTrigger));
}

// A route control of a routed pad, drawn at random.
struct RouteWrites {
    explicit RouteWrites(unsigned seed) : random(seed) {}
    int next() {
        return param_id::kFirstPadStrip + param_id::kPadStripStride * pad(random) +
               kRouteControls[control(random)];
    }
    std::minstd_rand random;
    std::uniform_int_distribution<int> pad{0, kRouted - 1};
    std::uniform_int_distribution<size_t> control{0, std::size(kRouteControls) - 1};
    std::uniform_real_distribution<float> unit{0.0f, 1.0f};
};

// The host's automation thread, through the plug-in record's entry.
void automateRoutes(Instance& instance) {
    vst2::AEffect* effect = instance.plugin->getAeffect();
    RouteWrites writes(67);
    for (int i = 0; i < kWrites; ++i) {
        const int id = writes.next();
        const float value = writes.unit(writes.random);
        instance.meetABlock([&] { effect->setParameter(effect, id, value); });
    }
}

// The editor's route menus on the host's window thread, each few writes
// followed by the host's idle call.
void editRoutes(Instance& instance) {
    RouteWrites writes(1067);
    for (int i = 0; i < kWrites; ++i) {
        const int id = writes.next();
        const float value = writes.unit(writes.random);
        instance.meetABlock([&] { instance.plugin->setParameterAutomated(id, value); });
        if (i % 8 == 0) instance.request(vst2::effIdle);
    }
}

TEST(InstrumentRoutesStressTest, RoutesRewrittenBesideTheRenderMeetWithoutHarm) {
    vintrel::testing::SettingsSandbox sandbox;
    Instance instance(&idleHost, kFrames);
    MeetingVintrel& plugin = *instance.plugin;
    for (int pad : kPlaying) openSends(plugin, pad);

    RealtimeCheck check;
    EXPECT_TRUE(renderBesideWriters(
        instance, kFrames, kMinBlocks, [&](int) { strikeThePlayingPads(plugin); },
        [&] { automateRoutes(instance); }, [&] { editRoutes(instance); }));
    EXPECT_TRUE(check.clean()) << check.report();
    const BlockMeeting& meeting = plugin.meeting;
    EXPECT_EQ(meeting.met(), 2 * kWrites);
    EXPECT_EQ(meeting.stalled(), 0);
    EXPECT_EQ(meeting.unreacted(), 0);

    for (int pad = 0; pad < kRouted; ++pad) {
        VintrelInst_c& sound = *plugin.soundInstrument(pad);
        const int out =
            plugin.liveOutputBus(plugin.partSetting(pad, SynGloIns_c::kOutputSelection));
        EXPECT_EQ(sound.outputBusAt(0), &plugin.outputBuses()[out]) << "pad " << pad;
        for (int send = 0; send < 2; ++send) {
            const int route = plugin.soundSettings().getValue(pad, P::kSend1Route + send);
            EXPECT_EQ(sound.outputBusAt(1 + send), &plugin.sendBus(route))
                << "pad " << pad << " send " << send;
        }
    }
}

}  // namespace
