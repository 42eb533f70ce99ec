// PoolVoice: a sample voice playing a pool's zones into a bus of its own at
// 44.1 kHz, without pitch modulation, for the tests of the voice reading zones
// that other threads change.
#pragma once

#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/buses/bus_test_support.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/sources/generators/sam_kq.h"
#include "sound/sources/pool/wave_ram2.h"

namespace pool_fixtures {

class PoolVoice {
protected:
    void playPool(WaveRAM2_c& pool) {
        pool.setSampleRate(44100.0f);
        voice.defineParameters(&voiceSet, pool_layout::kSets);
        voice.setSampleRate(44100.0f);
        voice.setSources(&pool, pitch.data());
        bus.setup("GenSam", 256, 2, bus_test::fill(), false, false);
        voice.setOutputBuses(&bus, nullptr);
    }
    // One block of the voice; true when it still plays.
    bool render(int frames) {
        bus.startBlock(frames);
        return voice.renderZones(false, frames);
    }

    SamKQ_c voice;
    ParaSet_c* voiceSet = nullptr;
    InBuffer2_c bus;
    std::vector<float> pitch = std::vector<float>(32, 0.0f);
};

}  // namespace pool_fixtures
