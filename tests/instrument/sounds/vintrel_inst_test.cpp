// The sound instrument's insert chain: a new sound passes its insert bus on
// unchanged, slot switches and kinds select and activate the slot's effect,
// a selection on the audio thread waits for the idle path, rendering stops
// after an effect's tail, and a zone delay keeps the sound rendering.
#include "instrument/sounds/vintrel_inst.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/in_buffer2.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/pool/pool_test_support.h"
#include "support/realtime_check.h"

namespace {

using graph_test::OpenedInstrument;
using P = VintrelGloIns_c;

// Test helpers build on the opened instrument: change writes a sound setting and then notifies the
// instrument, and loadSample fills a pad's zone 0 from a temporary WAV.
class VintrelInstTest : public OpenedInstrument {
protected:
    VintrelInst_c& sound(int n) { return *instrument->soundInstrument(n); }
    void change(int n, int p, int value) {
        sounds().setValue(n, p, value);
        instrument->soundParameterChanged(n, &sounds(), p);
    }
    // A square wave of period 100 frames at ±20000. The same path is reused, so each load
    // overwrites the file.
    void loadSample(int pad, int frames) {
        const std::string path = files / "pad.wav";
        std::vector<int16_t> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[i] = static_cast<int16_t>(i % 100 < 50 ? 20000 : -20000);
        vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
        ASSERT_TRUE(instrument->samplePool().loadSampleIntoZone(pad, 0, path.c_str()));
    }
    vintrel::testing::TempFolder files;
};

TEST_F(VintrelInstTest, NewSoundPassesItsInsertBusUnchanged) {
    open();
    VintrelInst_c& s = sound(0);
    // A slot's children are numbered 9 per slot, so slot 1's reverb is child 9 + kEffectReverb.
    EXPECT_EQ(s.slots().current(0), s.getChild(kEffectCompressor));
    EXPECT_EQ(s.slots().current(1), s.getChild(9 + kEffectReverb));
    EXPECT_EQ(s.slots().current(2), s.getChild(18 + kEffectFilter));
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(s.slots().current(slot)->isActive());
    InBuffer2_c& ins = instrument->voiceBus(Vintrel_c::kInsBuf);
    AudioThreadScope audioThread;
    ins.startBlock(64);
    std::vector<float> left(64), right(64);
    for (int i = 0; i < 64; ++i) {
        left[i] = 0.01f * (i % 7);
        right[i] = -0.02f * (i % 5);
    }
    ins.writeStereo(left.data(), right.data(), 64);
    // With no effect active, both channels must come back bit-exact, hence EXPECT_EQ on floats.
    s.processInserts(64);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(ins.getChannel(0)[i], left[i]);
        EXPECT_EQ(ins.getChannel(1)[i], right[i]);
    }
}

TEST_F(VintrelInstTest, SlotSwitchActivatesItsEffect) {
    open();
    // kEffectOn + 2 is slot 1's switch. Turning it on makes the reverb active and ready, and
    // turning it off deactivates it.
    change(0, P::kEffectOn + 2, 1);
    VariatorInst_c* reverb = sound(0).slots().current(1);
    EXPECT_EQ(reverb, sound(0).getChild(9 + kEffectReverb));
    EXPECT_TRUE(reverb->isActive());
    EXPECT_TRUE(reverb->isReady());
    change(0, P::kEffectOn + 2, 0);
    EXPECT_FALSE(reverb->isActive());
}

TEST_F(VintrelInstTest, KindChangeDuringANoteSelectsTheNewChild) {
    open();
    noteOn(0, 35);
    renderBlock(256);
    // The kind change selects child 18 for slot 2, but leaves it inactive while slot 2's switch is
    // off. Switching the slot on activates it.
    change(0, P::kEffectType + 4, kEffectDelay);
    EXPECT_EQ(sound(0).slots().current(2), sound(0).getChild(18));
    EXPECT_FALSE(sound(0).getChild(18)->isActive());
    EXPECT_FALSE(sound(0).getChild(18 + kEffectFilter)->isActive());
    change(0, P::kEffectOn + 4, 1);
    EXPECT_TRUE(sound(0).getChild(18)->isActive());
}

TEST_F(VintrelInstTest, SelectionOnTheAudioThreadWaitsForTheIdlePath) {
    open();
    // These values are written without notifying the instrument, so only the call below acts on
    // them.
    sounds().setValue(0, P::kEffectOn, 1);
    sounds().setValue(0, P::kEffectType, kEffectReverb);
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        sound(0).selectInsertEffect(kEffectReverb, 0);
    });
    audio.join();
    // The check fails if the selection allocated, freed or waited on the audio thread. Slot 0 then
    // keeps the compressor until idleTick applies the pending reverb.
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(sound(0).slots().current(0), sound(0).getChild(kEffectCompressor));
    EXPECT_TRUE(sound(0).hasPendingSelections());
    instrument->idleTick();
    EXPECT_FALSE(sound(0).hasPendingSelections());
    EXPECT_EQ(sound(0).slots().current(0), sound(0).getChild(kEffectReverb));
    EXPECT_TRUE(sound(0).getChild(kEffectReverb)->isActive());
}

TEST_F(VintrelInstTest, RenderingStopsAfterTheReverbTail) {
    open();
    loadSample(0, 500);
    change(0, P::kEffectOn + 2, 1);
    // A long, loud tail.
    Part_c* reverb = sound(0).slots().current(1);
    reverb->setValue(0, Reverb2_c::kWet, reverb->getParameter(0, Reverb2_c::kWet)->getMax());
    reverb->setValue(0, Reverb2_c::kRevTime,
                     reverb->getParameter(0, Reverb2_c::kRevTime)->getMax());
    // -1 passes the new wet and time values to the reverb at once.
    reverb->parameterChanged(0, -1);
    noteOn(0, 35);
    renderBlock(256);
    EXPECT_TRUE(sound(0).isSounding());
    int blocks = 0;
    // At most 4000 blocks of 256 frames, so a sound that never falls silent fails instead of
    // looping forever.
    while (sound(0).isSounding() && blocks < 4000) {
        renderBlock(256);
        ++blocks;
    }
    EXPECT_FALSE(sound(0).isSounding());
    EXPECT_EQ(sound(0).getVoiceCount(), 0);
}

TEST_F(VintrelInstTest, SoundStaysSoundingWhileItsInsertBusCarriesSound) {
    open();
    InBuffer2_c& ins = instrument->voiceBus(Vintrel_c::kInsBuf);
    AudioThreadScope audioThread;
    std::vector<float> loud(64, 0.5f);
    // The loud block must come first: the empty block after it must clear the sounding state.
    for (bool sounding : {true, false}) {
        ins.startBlock(64);
        if (sounding) ins.writeStereo(loud.data(), loud.data(), 64);
        sound(0).processInserts(64);
        EXPECT_EQ(sound(0).isSounding(), sounding);
    }
}

TEST_F(VintrelInstTest, SoundStaysSoundingThroughAZoneDelay) {
    open();
    loadSample(0, 2000);
    instrument->samplePool().setValue(0, 9 + 19, 227);  // zone 0 "Delay", 22.7 ms: 1001 frames
    noteOn(0, 35);
    float peak = 0.0f;
    // The 8 blocks cover 2048 frames, past the 1001-frame delay into the 2000-frame sample. A peak
    // above 0.01 shows the sound kept rendering through the silent delay.
    for (int b = 0; b < 8; ++b) {
        renderBlock(256);
        peak = std::max(peak, outputs->peak(0, 256));
    }
    EXPECT_GT(peak, 0.01f);
}

TEST(EffectSlotsTest, SlotWithoutAnEffectIsSkipped) {
    // A default slot set holds no effect in any slot, and process must skip each empty one.
    EffectSlots<SendForms> slots;
    Instrument_c owner(2);
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        EXPECT_EQ(slots.current(slot), nullptr);
        slots.process(slot, 64, owner);
    }
}

}  // namespace
