// Controller values kept for the next block because another thread's write
// held their sound or the shared settings: for each parameter the value that
// came last wins, whoever sent it. A fader moved for long while a write
// holds its sound ends where it stopped; a write another thread begins after
// a value was kept stands; relative steps taken while a value waits all
// count; a value link's write never overtakes a later value of its target;
// and in "receive+send" mode a host's write kept on the audio thread goes
// back as its controller once it is written.
#include "tests/instrument/kept_controller_values.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/settings/syn_glo.h"
#include "support/realtime_check.h"

namespace {

using namespace beside_writes;

// 1,000 positions over four blocks while the host's write into the pad
// stays inside its reaction: the pad's level ends at the last one.
TEST_F(KeptControllerValuesTest, AFaderMovedWhileAWriteHoldsItsSoundEndsAtItsLastValue) {
    const Target level = padLevel();
    assign(kFader, kPad, level.id);
    constexpr int kPerBlock = 250;
    constexpr int kBlocks = 4;
    const auto position = [](int step) { return static_cast<uint8_t>(step * 37 % 128); };
    send({{0, 0xB0, kFader, position(kPerBlock * kBlocks - 1)}});
    renderBlock(kFrames);
    const float last = level.value();
    send({{0, 0xB0, kFader, 0}});
    renderBlock(kFrames);
    ASSERT_NE(level.value(), last);
    RealtimeCheck check;
    {
        HeldWrite write(plugin(), param_id::padStrip(kPad, param_id::kPadPan), 0.25f);
        for (int b = 0; b < kBlocks; ++b) {
            for (int i = 0; i < kPerBlock; ++i)
                send({{i, 0xB0, kFader, position(b * kPerBlock + i)}});
            renderBlock(kFrames);
        }
        EXPECT_EQ(plugin().keptControllerValues().count(), 1);
    }
    renderBlock(kFrames);
    EXPECT_EQ(level.value(), last);
    EXPECT_EQ(plugin().keptControllerValues().dropped(), 0u);
    EXPECT_TRUE(check.clean()) << check.report();
}

// The fader goes to the top while another thread's write holds the pad. A
// write of the level the host makes once that write is over stands; the
// held write itself, of the level or of the pan, began before the fader
// moved and does not.
TEST_F(KeptControllerValuesTest, AWriteBegunElsewhereAfterAValueWasKeptStands) {
    const Target level = padLevel();
    assign(kFader, kPad, level.id);
    const int pan = param_id::padStrip(kPad, param_id::kPadPan);
    const struct {
        const char* name;
        int heldWrite;
        bool writeAfter;
        float expected;
    } cases[] = {
        {"level written after", pan, true, 0.25f},
        {"held write of the pan", pan, false, 1.0f},
        {"held write of the level", level.id, false, 1.0f},
    };
    for (const auto& c : cases) {
        send({{0, 0xB0, kFader, 64}});
        renderBlock(kFrames);
        {
            HeldWrite write(plugin(), c.heldWrite, 0.5f);
            send({{0, 0xB0, kFader, 127}});
            renderBlock(kFrames);
            ASSERT_EQ(plugin().keptControllerValues().count(), 1) << c.name;
        }
        if (c.writeAfter) writeElsewhere(level.id, 0.25f);
        renderBlock(kFrames);
        EXPECT_NEAR(level.value(), c.expected, 1e-3) << c.name;
        EXPECT_TRUE(plugin().keptControllerValues().empty()) << c.name;
    }
}

// Five data increments while the pad's write holds the tune they step: each
// counts, as the same five steps without the write do.
TEST_F(KeptControllerValuesTest, RelativeStepsTakenWhileAValueWaitsAllCount) {
    const Target tune = target(param_id::padStrip(kPad, param_id::kPadTune));
    assign(kStepKey, kPad, tune.id);
    plugin().setControllerClock(&slowClock);
    const float start = tune.value();
    const auto fiveSteps = [&] {
        for (int i = 0; i < 5; ++i) send({{i, 0xB0, kDataIncrement, kStepKey}});
        renderBlock(kFrames);
    };
    fiveSteps();
    const float stepped = tune.value();
    ASSERT_GT(stepped, start);
    tune.owner->setNormalized(kPad, tune.parameter, start);
    {
        HeldWrite write(plugin(), param_id::padStrip(kPad, param_id::kPadPan), 0.5f);
        fiveSteps();
        ASSERT_EQ(plugin().keptControllerValues().count(), 1);
    }
    renderBlock(kFrames);
    EXPECT_EQ(tune.value(), stepped);
}

// The pad's insert switch passes its value on to the kit groove's switch.
// While another thread holds the pad and the host's write of Master Volume
// holds the shared settings, the insert switch's controller and then the
// groove switch's own come: the groove switch ends at its own, the value
// sent last, every round.
TEST_F(KeptControllerValuesTest, AValueLinksWriteNeverOvertakesALaterValueOfItsTarget) {
    Part_c* insert = &plugin().soundSettings();
    Part_c* groove = &plugin().groovePlayer(0);
    const int source = stress_test::tableId(plugin(), insert, P::kEffectOn);
    const int linked = stress_test::tableId(plugin(), groove, M::kOnOff);
    ASSERT_GE(linked, 0);
    assign(kFader, kPad, source);
    assign(kLinkedFader, 0, linked);
    plugin().linkParameters(source, linked, false);
    RealtimeCheck check;
    int endedAtTheLast = 0;
    for (int t = 0; t < kTries; ++t) {
        const bool on = t % 2 == 0;
        {
            HeldWrite globals(plugin(), param_id::kMasterVolume, on ? 0.5f : 0.6f);
            SoundHold pad(*plugin().getPart(kPad));
            send({{10, 0xB0, kFader, static_cast<uint8_t>(on ? 127 : 0)},
                  {20, 0xB0, kLinkedFader, static_cast<uint8_t>(on ? 0 : 127)}});
            renderBlock(kFrames);
            pad.letGo();
            renderBlock(kFrames);
        }
        renderBlock(kFrames);
        const bool sourceOn = insert->getValue(kPad, P::kEffectOn) == 1;
        const bool grooveOn = groove->getValue(0, M::kOnOff) == 1;
        if (sourceOn == on && grooveOn == !on) ++endedAtTheLast;
    }
    EXPECT_EQ(endedAtTheLast, kTries);
    EXPECT_TRUE(check.clean()) << check.report();
}

// The host writes the pad's level on its audio thread while another
// thread's write holds the pad: the controller goes back once, after the
// write was made, with the value a write beside no other sends.
TEST_F(KeptControllerValuesTest, AKeptHostWriteGoesBackAsItsControllerOnceWritten) {
    const Target level = padLevel();
    assign(kFader, kPad, level.id);
    plugin().synthSettings().setValue(0, SynGlo_c::kMidiCcMode, 1);
    const auto writeOnAudioThread = [&](float value) {
        AudioThreadScope audioThread;
        vst2::AEffect* effect = plugin().getAeffect();
        effect->setParameter(effect, level.id, value);
    };
    writeOnAudioThread(0.75f);
    renderBlock(kFrames);
    const std::vector<std::array<int, 3>> expected = plugin().sentControllers;
    ASSERT_EQ(expected.size(), 1u);
    writeOnAudioThread(0.2f);
    renderBlock(kFrames);
    plugin().sentControllers.clear();
    RealtimeCheck check;
    {
        HeldWrite write(plugin(), param_id::padStrip(kPad, param_id::kPadPan), 0.5f);
        writeOnAudioThread(0.75f);
        renderBlock(kFrames);
        ASSERT_EQ(plugin().keptControllerValues().count(), 1);
    }
    renderBlock(kFrames);
    renderBlock(kFrames);
    EXPECT_NEAR(level.value(), 0.75f, 0.01);
    EXPECT_EQ(plugin().sentControllers, expected);
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
