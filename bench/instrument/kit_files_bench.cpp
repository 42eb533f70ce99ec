// Kit files at their everyday size: a kit of 48 sampled pads (each half a
// second of 16-bit mono at 44.1 kHz, a file of its own) saved to a kit file
// and loaded back, samples included (ms each). Settings and files live in a
// private temporary folder, with no content root.
//
// The start-up content through the built 8 + 8 plug-in, driven by our host
// only through its dispatcher and audio entries (44.1 kHz, 256-frame blocks),
// with the content in the private user data folder: start-up to first sound
// (library load, open, first resume, which loads "Starter Kit", and blocks
// until the first in which key 35, played every fourth block, reaches
// -26 dBFS; ms, with open's share), and the demo project's groove played for 60 s by the host's
// running transport at 120 BPM: CPU µs per voice-second ((groove CPU - CPU of the same 60 s
// standing) over the slices' sounding time; one slice sounds at a time, each until the next begins)
// and the real-time factor (audio time / CPU time).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/pad_samples.h"
#include "bench/support/private_settings.h"
#include "instrument/vintrel.h"
#include "platform/os/regular_file.h"
#include "platform/vst2/owned_effect.h"
#include "tools/host_session.h"
#include "tools/starter_content.h"

namespace {

const std::string& privateFolder() {
    static const bench::PrivateSettings settings("vintrel-kit-files-bench");
    return settings.folder;
}

// An opened instrument whose 48 pads each play a sample of their own.
vst2::OwnedEffect<Vintrel_c> sampledKit() {
    return bench::sampledKit(privateFolder());
}

void BM_SaveKitOf48SampledPads(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = sampledKit();
    const std::string kit = privateFolder() + "/bench.KQ_V_Kit";
    for (auto _ : state) {
        if (!instance->saveKitFile(kit.c_str(), false, true)) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_SaveKitOf48SampledPads)->Unit(benchmark::kMillisecond);

void BM_LoadKitOf48SampledPads(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = sampledKit();
    const std::string kit = privateFolder() + "/bench.KQ_V_Kit";
    if (!instance->saveKitFile(kit.c_str(), false, true)) state.SkipWithError("not saved");
    for (auto _ : state) {
        if (instance->loadFile(kit.c_str()) == 0) state.SkipWithError("not loaded");
    }
    if (!instance->samplePool().hasSamples(Vintrel_c::kPadCount - 1))
        state.SkipWithError("the last pad lost its sample");
}
BENCHMARK(BM_LoadKitOf48SampledPads)->Unit(benchmark::kMillisecond);

constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr float kSoundingPeak = 0.05f;
constexpr double kGrooveSeconds = 60.0;
constexpr double kGrooveTempo = 120.0;

// The start-up content in a user data folder of the benchmark's own, and the
// demo project beside it; the data folder is the user's while `Content` lives.
struct Content {
    Content() {
        if (const char* old = ::getenv("XDG_DATA_HOME")) oldDataHome = old;
        const std::string dataHome = privateFolder() + "/startup-data";
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        demo = privateFolder() + "/startup-demo.fxb";
        ok = tools::writeStarterContent(dataHome + "/Morvask/KQV", demo).error.empty();
    }
    ~Content() { ::setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1); }
    std::vector<uint8_t> project() const {
        std::string bytes;
        vintrel::os::readRegularFile(demo.c_str(), 64u << 20, bytes);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    std::string oldDataHome;
    std::string demo;
    bool ok = false;
};

double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

float blockPeak(const tools::HostSession& session, int64_t first) {
    float peak = 0.0f;
    for (int64_t i = first; i < session.renderedFrames(); ++i) {
        peak = std::max({peak, std::fabs(session.left()[i]), std::fabs(session.right()[i])});
    }
    return peak;
}

void BM_StartupToFirstSound(benchmark::State& state) {
    const Content content;
    if (!content.ok) state.SkipWithError("the start-up content was not written");
    constexpr int64_t kMaxFrames = 2 * 44100;
    constexpr int64_t kRetryFrames = 4 * kBlock;
    double totalMs = 0.0;
    double totalOpenMs = 0.0;
    for (auto _ : state) {
        tools::HostSession session;
        const auto start = std::chrono::steady_clock::now();
        if (!session.start(VINTREL_PLUGIN_S8M8, kRate, kBlock)) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        // The kit may arrive after the first blocks: the host plays the key
        // again every few blocks until one sounds.
        std::vector<tools::HostNote> notes;
        for (int64_t frame = 0; frame < kMaxFrames; frame += kRetryFrames) {
            notes.push_back({frame, 35, 100, 0, kRetryFrames / 2});
        }
        session.schedule(notes, kMaxFrames);
        bool sounded = false;
        while (!sounded && session.renderBlock()) {
            sounded = blockPeak(session, session.renderedFrames() - kBlock) > kSoundingPeak;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (!sounded) state.SkipWithError("key 35 did not sound");
        totalMs += ms;
        totalOpenMs += 1e3 * session.openSeconds();
        state.counters["blocks_to_sound"] = static_cast<double>(session.renderedFrames() / kBlock);
        session.stop();
    }
    // Means over the iterations.
    state.counters["startup_to_first_sound_ms"] =
        benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["open_ms"] = benchmark::Counter(totalOpenMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToFirstSound)->Iterations(5)->Unit(benchmark::kMillisecond);

// CPU seconds of the rendering thread for `seconds`, the transport running
// from the start (recorded, to see that the groove sounds) or standing.
double renderCpu(tools::HostSession& session, bool playing, double seconds) {
    session.setRecording(playing);
    session.transport() = tools::HostTransport();
    session.transport().setTempo(kGrooveTempo);
    if (playing) session.transport().startAt(0, 0.0);
    session.schedule({}, static_cast<int64_t>(seconds * kRate));
    const double start = threadCpuSeconds();
    while (session.renderBlock()) {
    }
    return threadCpuSeconds() - start;
}

void BM_DemoProjectGroove60s(benchmark::State& state) {
    const Content content;
    const std::vector<uint8_t> project = content.project();
    if (!content.ok || project.empty()) state.SkipWithError("no demo project");
    for (auto _ : state) {
        tools::HostSession session;
        if (!session.start(VINTREL_PLUGIN_S8M8, kRate, kBlock, project)) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        const double idle = renderCpu(session, false, kGrooveSeconds);
        const double busy = renderCpu(session, true, kGrooveSeconds);
        if (blockPeak(session, 0) < kSoundingPeak) state.SkipWithError("the groove did not sound");
        const double voiceSeconds = kGrooveSeconds;
        state.counters["us_per_voice_second"] = 1e6 * (busy - idle) / voiceSeconds;
        state.counters["realtime_factor"] = kGrooveSeconds / busy;
        state.counters["idle_cpu_ms"] = 1e3 * idle;
        state.counters["groove_cpu_ms"] = 1e3 * busy;
        session.stop();
    }
}
BENCHMARK(BM_DemoProjectGroove60s)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
