// The processor bases under the real-time check: note starts, tail processing
// and the panner run on a fresh audio thread without allocating or waiting.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/bus_test_support.h"
#include "framework/engine/effects/variator_tone.h"
#include "support/realtime_check.h"

namespace {

constexpr int kFrames = 256;

// A tone module whose block is the base panner over its own control arrays.
class PannerTone : public VariatorTone_c {
public:
    void processAudio(int frames) override {
        BusyScope scope(*this);
        if (takeRestart()) gainState = 0.0f;
        panToStereo(frames, gains, pans, &gainState, &panState);
    }

    float gains[kFrames / 8] = {};
    float pans[kFrames / 8] = {};
    float gainState = 0.0f;
    float panState = 1.0f;
};

TEST(VariatorRealtimeTest, TailAndPannerAllocateAndWaitForNothing) {
    InBuffer2_c in, out;
    in.setup("In", kFrames, 1, bus_test::fill(), false, false);
    out.setup("Out", kFrames, 2, bus_test::fill(), false, false);
    PannerTone tone;
    tone.setSampleRate(44100.0f);
    tone.setInputBus(&in);
    tone.setOutputBuses(&out, nullptr);
    for (int i = 0; i < kFrames / 8; ++i) {
        tone.gains[i] = 1.0f;
        tone.pans[i] = (i % 2 == 0) ? -0.5f : 0.5f;
    }
    const std::vector<float> signal = bus_test::constant(kFrames, 0.5f);

    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        tone.noteOn(3, Note_c(60, 100), false, false);
        for (int block = 0; block < 40; ++block) {
            in.startBlock(kFrames);
            out.startBlock(kFrames);
            if (block < 10) in.writeMono(signal.data(), kFrames);
            tone.processInput(kFrames);
            tone.bypass(kFrames);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
