// Every processor under the real-time check: a voice's tone chain (crusher,
// distortion, filter, hum, panner), the noise filter, the equaliser in its
// insert form and the level stage, with note starts between blocks and blocks
// longer than the voices' control arrays, rendered on a fresh thread inside
// the audio-thread scope, allocate nothing, free nothing and take no lock that
// may wait.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "sound/processors/effects/eq3.h"
#include "sound/processors/effects/glo_vol_pan.h"
#include "sound/processors/processor_test_support.h"
#include "sound/processors/voice/crush.h"
#include "sound/processors/voice/dist_simp2.h"
#include "sound/processors/voice/filter_sv3.h"
#include "sound/processors/voice/filter_xm.h"
#include "sound/processors/voice/pan_vol.h"
#include "sound/processors/voice/pha_hum.h"
#include "support/realtime_check.h"

namespace {

using processor_test::TestBus;
// Bus capacity in frames; the largest block rendered below is 1024 frames, so every block size in
// the test fits.
constexpr int kCapacity = 1024;

// Wires one path through the buses in order: crush and dist work in place on filBuf, filter writes
// filBuf into panBuf, hum works in place on panBuf, panner writes into insBuf, eq works in place
// there and level writes insBuf into outBuf. The noise filter runs on a separate path from
// dsFilBuf to dsOutBuf.
struct Chain {
    Chain() {
        crush.setInputBus(&filBuf.bus);
        crush.setOutputBuses(&filBuf.bus, nullptr);
        dist.setInputBus(&filBuf.bus);
        dist.setOutputBuses(&filBuf.bus, nullptr);
        filter.setInputBus(&filBuf.bus);
        filter.setOutputBuses(&panBuf.bus, nullptr);
        hum.setInputBus(&panBuf.bus);
        hum.setOutputBuses(&panBuf.bus, nullptr);
        panner.setInputBus(&panBuf.bus);
        panner.setOutputBuses(&insBuf.bus, nullptr);
        eq.setInputBus(&insBuf.bus);
        eq.setOutputBuses(&insBuf.bus, nullptr);
        level.setInputBus(&insBuf.bus);
        level.setOutputBuses(&outBuf.bus, nullptr);
        noise.setInputBus(&dsFilBuf.bus);
        noise.setOutputBuses(&dsOutBuf.bus, nullptr);

        // The filter reads three of its control inputs from the shared 34-entry array. The noise
        // filter gets null for all five.
        filter.bindVoice(nullptr, controls.data(), controls.data(), controls.data(), nullptr);
        noise.bindVoice(nullptr, nullptr, nullptr, nullptr, nullptr);
        panner.setGainSource(controls.data());
        // parts[i] pairs with sets[i], so both lists must keep the same order. prepare defines
        // parameters before setting the rate.
        Part_c* parts[] = {&crush, &dist, &filter, &hum, &panner, &eq, &level, &noise};
        ParaSet_c** sets[] = {&crushSet,  &distSet, &filterSet, &humSet,
                              &pannerSet, &eqSet,   &levelSet,  &noiseSet};
        for (int i = 0; i < 8; ++i) processor_test::prepare(*parts[i], *sets[i]);
        // Slot 0 is moved off its defaults so that each kernel has settings to apply. For example,
        // resolution 800 is 8.00 bits, against the 1601 default.
        crushSet->setValue(0, Crush_c::kResolution, 800);
        distSet->setValue(0, DistSimp2_c::kIntense, 50);
        filterSet->setValue(0, FilterSV3_c::kType, sv_filter::kBR24);
        noiseSet->setValue(0, FilterXM_c::kType, xm_filter::kHP24);
        humSet->setValue(0, PhaHum_c::kStrength, 60);
        eqSet->setValue(0, EQ3_c::kGain1, 40);
        eqSet->setValue(0, EQ3_c::kGainLo, 10);
        eqSet->setValue(0, EQ3_c::kGainHi, -10);
    }

    // What the voice and the instrument do at a note start.
    void startNote(int key) {
        // Key from the caller, velocity 100. Every part starts the note before the panner's pan is
        // set and before eq and level are recalculated.
        const Note_c note(key, 100);
        for (Part_c* p : std::initializer_list<Part_c*>{&crush, &dist, &filter, &hum, &panner,
                                                        &noise, &eq, &level}) {
            p->beginNote(0, note, false);
        }
        panner.setPan(0.3f);
        eq.recalculate(Part_c::kNoteStarted, 0, -1);
        level.recalculate(Part_c::kNoteStarted, 0, -1);
    }

    // Every bus is started for the block before anything is written. filBuf gets a 17-step ramp:
    // (i % 17) * 0.05 - 0.4 runs from -0.4 to 0.4. dsFilBuf gets a 5-step one: (i % 5) * 0.2 -
    // 0.4. The processors then run in wiring order, because each one reads the bus the previous
    // one wrote.
    void render(int frames) {
        for (TestBus* b : {&filBuf, &panBuf, &insBuf, &outBuf, &dsFilBuf, &dsOutBuf}) {
            b->bus.startBlock(frames);
        }
        float* samples = nullptr;
        filBuf.bus.getMonoWritePointer(&samples, false, frames);
        for (int i = 0; i < frames; ++i) samples[i] = (i % 17) * 0.05f - 0.4f;
        filBuf.bus.mixCentreIn();
        dsFilBuf.bus.getMonoWritePointer(&samples, false, frames);
        for (int i = 0; i < frames; ++i) samples[i] = (i % 5) * 0.2f - 0.4f;
        dsFilBuf.bus.mixCentreIn();
        crush.processAudio(frames);
        dist.shapeBlock(frames);
        filter.processAudio(frames);
        hum.processAudio(frames);
        panner.renderToOutput(false, frames);
        eq.processAudio(frames);
        level.processAudio(frames);
        noise.processAudio(frames);
    }

    // Only 34 entries, so the 256-, 600- and 1024-frame blocks are longer than the control arrays
    // the filter and panner read.
    std::vector<float> controls = std::vector<float>(34, 0.8f);
    TestBus filBuf{"FilBuf", 2, kCapacity}, panBuf{"PanBuf", 2, kCapacity},
        insBuf{"InsBuf", 2, kCapacity}, outBuf{"Stereo OutBuf", 2, kCapacity},
        dsFilBuf{"DS FilBuf", 2, kCapacity}, dsOutBuf{"DS OutBuf", 2, kCapacity};
    ParaSet_c *crushSet = nullptr, *distSet = nullptr, *filterSet = nullptr, *humSet = nullptr,
              *pannerSet = nullptr, *eqSet = nullptr, *levelSet = nullptr, *noiseSet = nullptr;
    Crush_c crush;
    DistSimp2_c dist;
    FilterSV3_c filter;
    PhaHum_c hum;
    PanVol_c panner;
    EQ3R_c eq;
    GloVolPan_c level;
    FilterXM_c noise;
};

TEST(ProcessorsRealtimeTest, ToneChainAndEffectsAllocateAndWaitForNothing) {
    Chain chain;
    RealtimeCheck check;
    // The check is created before the thread starts. Rendering happens inside AudioThreadScope, so
    // everything it does counts as audio-thread work.
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        // 48 blocks cycle through the six sizes 8 times. A note starts before every 64-frame
        // block, at blocks 0, 6, …, 42, with keys 36, 42, …, 78.
        const int sizes[] = {64, 256, 1, 600, 255, 1024};
        for (int block = 0; block < 48; ++block) {
            if (block % 6 == 0) chain.startNote(36 + block);
            chain.render(sizes[block % 6]);
        }
    });
    audio.join();
    // Read only after join, once every block has finished.
    EXPECT_TRUE(check.clean()) << check.report();
    // The panner has turned the mono ramp into stereo, and it reaches the output as stereo.
    EXPECT_EQ(chain.outBuf.bus.getContent(), InBuffer2_c::Content::Stereo);
    EXPECT_FALSE(chain.outBuf.bus.isSilent());
}

}  // namespace
