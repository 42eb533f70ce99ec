// A pad sounds: a note on the kit's channel at pad 0's key starts a voice of
// sound 0, whose generated sample reaches host channels 0 and 1 through the
// voice, the insert chain and the first output bus; a synthesised pad sounds
// without a sample; and the audio thread allocates and waits for nothing.
#include <gtest/gtest.h>

#include <thread>

#include "framework/base/params/para_set.h"
#include "opened_instrument.h"
#include "sound/sources/pool/pool_test_support.h"
#include "support/realtime_check.h"

namespace {

using graph_test::OpenedInstrument;

// A 2000-frame sine at 441 Hz, near full scale.
std::string sineWav() {
    std::vector<int16_t> samples(2000);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(20000.0 * std::sin(2.0 * M_PI * 441.0 * i / 44100.0));
    }
    return pool_fixtures::wavOf(samples);
}

class PadSoundTest : public OpenedInstrument {
protected:
    void loadPadSample(int pad) {
        const std::string path = files / "pad.wav";
        vintrel::testing::writeFileText(path, sineWav());
        ASSERT_TRUE(instrument->samplePool().loadSampleIntoZone(pad, 0, path.c_str()));
    }
    float peakOfBlocks(int channel, int blocks, int frames) {
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b) {
            renderBlock(frames);
            peak = std::max(peak, outputs->peak(channel, frames));
        }
        return peak;
    }
    vintrel::testing::TempFolder files;
};

TEST_F(PadSoundTest, PadZeroWithASampleSoundsOnTheFirstStereoOutput) {
    open();
    loadPadSample(0);
    renderBlock(256);
    EXPECT_LT(outputs->peak(0, 256), 0.001f);
    noteOn(0, 35);
    renderBlock(256);
    EXPECT_GT(outputs->peak(0, 256), 0.01f);
    EXPECT_GT(outputs->peak(1, 256), 0.01f);
    EXPECT_LT(outputs->peak(2, 256), 0.001f);
    EXPECT_LT(outputs->peak(16, 256), 0.001f);
}

TEST_F(PadSoundTest, KickPadSoundsWithoutASample) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 2);  // "Kick 1"
    noteOn(0, 35);
    EXPECT_GT(peakOfBlocks(0, 4, 256), 0.01f);
}

TEST_F(PadSoundTest, RenderingAPadAllocatesAndWaitsForNothing) {
    open();
    loadPadSample(0);
    sounds().setValue(1, VintrelGloIns_c::kGeneratorType, 12);  // "Drum Synth"
    sounds().setValue(0, VintrelGloIns_c::kFilterOn, 1);
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        for (int block = 0; block < 40; ++block) {
            if (block % 8 == 0) {
                noteOn(0, 35);
                noteOn(1, 36);
            }
            renderBlock(block % 2 == 0 ? 100 : 256);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
