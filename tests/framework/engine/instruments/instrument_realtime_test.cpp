// Instruments rendering voices and MIDI under the real-time check: on a
// fresh thread, notes, controllers, pedals, pressure, program changes, the
// voice commands and a system reset allocate nothing, free nothing and take
// no lock that may wait.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/small_engine.h"
#include "support/realtime_check.h"

namespace {

using engine_test::SmallEngine;

// One block's MIDI, different every block.
void queueBlockMidi(SmallEngine& engine, int block) {
    const uint8_t key = static_cast<uint8_t>(36 + (block * 7) % 60);
    engine.queueMidi(0, 0x90, key, 100);
    engine.queueMidi(3, 0xB0, 1, static_cast<uint8_t>(block & 0x7F));
    engine.queueMidi(5, 0xE0, 0, static_cast<uint8_t>(block & 0x7F));
    engine.queueMidi(9, 0xD0, 60, 0);
    engine.queueMidi(11, 0xA0, key, 90);
    engine.queueMidi(20, 0xB0, 64, block % 2 == 0 ? 127 : 0);
    engine.queueMidi(30, 0x80, static_cast<uint8_t>(key - 7), 0);
    engine.queueMidi(40, 0xB0, 101, 0);
    engine.queueMidi(41, 0xB0, 100, 0);
    engine.queueMidi(42, 0xB0, 6, 12);
    if (block % 5 == 0) engine.queueMidi(50, 0xC0, static_cast<uint8_t>(block), 0);
    if (block % 7 == 0) engine.queueMidi(60, 0xB0, 123, 0);
    if (block == 20) engine.queueMidi(61, 0xFF, 0, 0);
}

TEST(InstrumentRealtimeTest, BlocksWithVoicesAndMidiAllocateAndWaitForNothing) {
    SmallEngine engine({4, 8, 1});
    engine.open();
    for (int v = 0; v < 8; ++v) engine.voice(v).lifeFrames = 300 + 50 * v;
    for (int p = 0; p < 4; ++p) {
        engine.part(p).setSampleRate(44100.0f);
        engine.part(p).setTickLength(0.25);
        engine.part(p).setPhaseRate(0, 1.0 / 22050.0);
        engine.part(p).setPhaseEnabled(0, true);
    }
    engine.setSampleRate(44100.0f);
    std::thread([&] { engine.resetAllVoices(); }).join();  // posted for the first block

    std::vector<float> left(512), right(512);
    float* outputs[2] = {left.data(), right.data()};

    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (int block = 0; block < 40; ++block) {
            queueBlockMidi(engine, block);
            engine.processReplacing(nullptr, outputs, block % 3 == 0 ? 512 : 64);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_TRUE(engine.countsAgreeWithTable());
    EXPECT_GT(engine.voice(0).renderedFrames, 0);
}

}  // namespace
