// The sample voice's cost. Per output frame per zone in 256-frame blocks:
// the zone kernel alone and the whole voice render (lock try, step, bus
// writes), mono and stereo, at step 1 (equal rates, no pitch change), at a
// fixed step just off 1 (as a humanised pitch gives) and at a modulated
// step. Then 64 voices of 4 stereo zones each as a share of real time at
// 44.1 and 96 kHz.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"
#include "platform/os/temp_folder.h"
#include "sound/sources/generators/sam_kq.h"
#include "sound/sources/generators/zone_render.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/samples/sample_writers.h"

namespace {

constexpr int kBlock = 256;
constexpr int kSourceFrames = 10 * 96000;  // long enough never to end in a run

std::vector<float> sine(int frames, float w) {
    std::vector<float> data(static_cast<size_t>(frames) + 17, 0.0f);
    for (int i = 0; i < frames; ++i)
        data[static_cast<size_t>(i)] = 0.5f * std::sin(w * static_cast<float>(i));
    return data;
}

// Modulation values that never reach exactly 0: every group takes the
// general path.
std::vector<float> modulation() {
    std::vector<float> m(kBlock / zone_render::kControlStep);
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.01f + 0.002f * static_cast<float>(i % 5);
    return m;
}

void BM_ZoneKernel(benchmark::State& state) {
    const bool stereo = state.range(0) != 0;
    const bool modulated = state.range(1) != 0;
    // Argument detuned: a fixed step just off 1 interpolates every frame
    // without modulation.
    const double step = state.range(2) != 0 ? 1.0013 : 1.0;
    static const std::vector<float> left = sine(kSourceFrames, 0.031f);
    static const std::vector<float> right = sine(kSourceFrames, 0.017f);
    const std::vector<float> pitch = modulation();
    const zone_render::ZoneSource source{left.data(), stereo ? right.data() : nullptr,
                                         static_cast<double>(kSourceFrames)};
    std::vector<float> outL(kBlock, 0.0f), outR(kBlock, 0.0f);
    double position = 0.0;
    for (auto _ : state) {
        if (position > kSourceFrames - 4 * kBlock) position = 0.0;
        zone_render::renderZoneRun(source, position, step, modulated ? pitch.data() : nullptr, 0.7f,
                                   nullptr, outL.data(), outR.data(), kBlock);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZoneKernel)
    ->ArgNames({"stereo", "modulated", "detuned"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0});

// A pool whose set 0 holds `zones` zones of one stereo or mono file at `rate`,
// each covering every note.
struct PoolScene {
    PoolScene(int zones, bool stereo, int rate) : pool(std::make_unique<WaveRAM2_c>()) {
        pool->setIntegrateSamples(false);
        pool->setSampleRate(static_cast<float>(rate));
        const std::vector<float> left = sine(kSourceFrames, 0.031f);
        const std::vector<float> right = sine(kSourceFrames, 0.017f);
        for (int z = 0; z < zones; ++z) {
            // A file per zone: no zone borrows, as with a real multi-sample.
            const std::string path = vintrel::os::privateTempFolder() + "/bench_zone_" +
                                     std::to_string(z) + (stereo ? "s" : "m") +
                                     std::to_string(rate) + ".wav";
            writeWav24(path.c_str(),
                       {left.data(), right.data(), kSourceFrames, stereo ? 2 : 1, rate});
            pool->setText(0, pool_layout::zoneParameter(z, pool_layout::kFilename), path.c_str());
        }
    }
    std::unique_ptr<WaveRAM2_c> pool;
};

// One voice of the instrument: the sample voice on a bus of its own.
struct VoiceScene {
    VoiceScene(WaveRAM2_c& pool, ParaSet_c** shared, const float* pitch, float rate) {
        voice.defineParameters(shared, pool_layout::kSets);
        voice.setSampleRate(rate);
        voice.setSources(&pool, pitch);
        bus.setup("GenSam", kBlock, 2, NearSilenceBlock::shared().data(), false, false);
        voice.setOutputBuses(&bus, nullptr);
    }
    void start() { voice.noteOn(0, Note_c(60, 100), false, false); }
    void render() {
        bus.startBlock(kBlock);
        if (!voice.renderZones(false, kBlock)) start();
    }
    SamKQ_c voice;
    InBuffer2_c bus;
};

void BM_SampleVoice(benchmark::State& state) {
    const bool stereo = state.range(0) != 0;
    const bool modulated = state.range(1) != 0;
    static PoolScene stereoScene(1, true, 44100);
    static PoolScene monoScene(1, false, 44100);
    const std::vector<float> flat(kBlock / zone_render::kControlStep, 0.0f);
    const std::vector<float> bent = modulation();
    ParaSet_c* shared = nullptr;
    VoiceScene scene(*(stereo ? stereoScene : monoScene).pool, &shared,
                     modulated ? bent.data() : flat.data(), 44100.0f);
    scene.start();
    for (auto _ : state) scene.render();
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // CPU time of one voice playing one zone for a second of audio.
    state.counters["us_per_voice_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / 44100.0 / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SampleVoice)
    ->ArgNames({"stereo", "modulated"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1});

// 64 voices, each playing 4 stereo zones, as a share of real time.
void BM_SixtyFourVoices(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const bool modulated = state.range(1) != 0;
    PoolScene scene(4, true, rate);
    const std::vector<float> flat(kBlock / zone_render::kControlStep, 0.0f);
    const std::vector<float> bent = modulation();
    ParaSet_c* shared = nullptr;
    std::vector<std::unique_ptr<VoiceScene>> voices;
    for (int v = 0; v < 64; ++v) {
        voices.push_back(std::make_unique<VoiceScene>(
            *scene.pool, &shared, modulated ? bent.data() : flat.data(), static_cast<float>(rate)));
        voices.back()->start();
    }
    for (auto _ : state) {
        for (auto& voice : voices) voice->render();
    }
    // Seconds of audio per block divided by the time a block takes.
    state.counters["share_of_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / rate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SixtyFourVoices)
    ->ArgNames({"rate", "modulated"})
    ->Args({44100, 0})
    ->Args({96000, 0})
    ->Args({44100, 1})
    ->Args({96000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
