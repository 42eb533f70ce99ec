// Sixty seconds of near-silence after a loud second, per effect: the thread's
// CPU time of each second of audio in 256-frame blocks. A recursion that
// decays into denormal numbers would make the later seconds slower than the
// early ones: "late_vs_early" is the median of the last ten quiet seconds over
// the median of the first ten (flat: about 1), "worst_vs_early" the slowest
// quiet second over that early median.
#include <time.h>

#include <algorithm>

#include "bench/sound/processors/effects/effect_bench_support.h"
#include "sound/processors/effects/crusher/crush_x.h"
#include "sound/processors/effects/delay/delay2.h"
#include "sound/processors/effects/delay/delay_ping_pong.h"
#include "sound/processors/effects/delay/flanger2.h"
#include "sound/processors/effects/dynamics/compressor.h"
#include "sound/processors/effects/dynamics/gator.h"
#include "sound/processors/effects/filter/glo_fil.h"
#include "sound/processors/effects/filter/wah_wah.h"
#include "sound/processors/effects/reverb/reverb2.h"

namespace {

using effect_bench::Slot;
constexpr int kBlock = 256;
constexpr int kBlocksPerSecond = 44100 / kBlock;
constexpr int kQuietSeconds = 60;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double medianOf(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

template <class E>
void BM_Soak(benchmark::State& state) {
    const std::vector<float> loud = effect_bench::noise(kBlock, 0.9f, 7);
    const float* quiet = NearSilenceBlock::shared().data();
    std::vector<double> seconds;
    for (auto _ : state) {
        Slot<E> slot;
        slot.effect->resume();
        for (int b = 0; b < kBlocksPerSecond; ++b) slot.run(loud.data(), loud.data(), kBlock, true);
        for (int second = 0; second < kQuietSeconds; ++second) {
            const double start = threadSeconds();
            for (int b = 0; b < kBlocksPerSecond; ++b) slot.run(quiet, quiet, kBlock, true);
            seconds.push_back(threadSeconds() - start);
        }
    }
    const double early = medianOf({seconds.begin(), seconds.begin() + 10});
    const double late = medianOf({seconds.end() - 10, seconds.end()});
    double total = 0.0;
    for (double s : seconds) total += s;
    state.counters["early_s_us"] = early * 1e6;
    state.counters["late_s_us"] = late * 1e6;
    state.counters["late_vs_early"] = late / early;
    state.counters["worst_vs_early"] = *std::max_element(seconds.begin(), seconds.end()) / early;
    state.counters["ns_per_frame"] =
        total / (static_cast<double>(seconds.size()) * kBlocksPerSecond * kBlock) * 1e9;
}

}  // namespace

BENCHMARK(BM_Soak<Delay2R_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<DelayPingPongR_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<Flanger2R_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<Reverb2R_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<GloFilR_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<CrushX_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<Compressor_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<GatorR_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak<WahWahR_c>)->Iterations(1)->Unit(benchmark::kMillisecond);
