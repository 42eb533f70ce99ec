// The whole plug-in as a host plays it: the built 8 + 8 library, driven only
// through its dispatcher and audio entries by our host, renders a 60-second
// groove at 44.1 kHz in 256-frame blocks: 8 pads with generated samples of
// 0.95 s, every pad on every sixteenth at 120 BPM, so that about 61 of the 64
// voices sound at once. Reported: CPU µs per voice-second of plain sample
// playback ((groove CPU - idle CPU) / summed voice sounding time), the
// real-time factor (audio time / CPU time), the idle CPU of the same 60 s,
// and the host's open (the parameter table with its alias pass included).
// Argument humanising 1 keeps the pads' default humanising (a random pitch
// and level per note and the hum network); 0 switches it off, which leaves
// plain sample playback.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/first_sound_demo.h"
#include "tools/host_session.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr double kSeconds = 60.0;
constexpr int kPads = 8;
constexpr double kSampleSeconds = 0.95;
constexpr double kSixteenth = 60.0 / 120.0 / 4.0;

// Settings and samples of the benchmark's own.
struct PrivateFolder {
    PrivateFolder() {
        std::string pattern = "/tmp/vintrel-groove-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path = pattern;
        ::setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        ::setenv("VINTREL_MACHINE_SETTINGS", (path + "/machine").c_str(), 1);
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Pad p: a decaying sine a fifth apart from the next, with a little noise.
std::vector<float> padSample(int pad) {
    const auto frames = static_cast<size_t>(kSampleSeconds * kRate);
    std::vector<float> out(frames);
    const double hz = 55.0 * std::pow(1.5, pad);
    uint32_t noise = 12345u + static_cast<uint32_t>(pad);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        const double n = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
        out[i] = static_cast<float>(std::exp(-t / 0.4) * (0.7 * std::sin(2.0 * M_PI * hz * t) + 0.1 * n));
    }
    return out;
}

std::vector<tools::HostNote> groove() {
    std::vector<tools::HostNote> notes;
    const int steps = static_cast<int>(kSeconds / kSixteenth);
    for (int step = 0; step < steps; ++step) {
        for (int pad = 0; pad < kPads; ++pad) {
            tools::HostNote n;
            n.frame = static_cast<int64_t>(step * kSixteenth * kRate);
            n.key = tools::kPadZeroKey + pad;
            n.velocity = 90 + 5 * (step % 4 == 0) + pad;
            n.channel = tools::kKitChannel;
            n.length = static_cast<int64_t>(kSampleSeconds * kRate);
            notes.push_back(n);
        }
    }
    return notes;
}

// CPU seconds of the rendering thread for the scheduled frames.
double renderCpu(tools::HostSession& session, const std::vector<tools::HostNote>& notes) {
    session.setRecording(false);
    session.schedule(notes, static_cast<int64_t>(kSeconds * kRate));
    const double start = threadCpuSeconds();
    while (session.renderBlock()) {
    }
    return threadCpuSeconds() - start;
}

// The host index of a parameter of the current sound, found by its name.
int parameterIndex(vst2::AEffect* effect, const char* name) {
    for (int index = 0; index < 5600; ++index) {
        char text[64] = {};
        effect->dispatcher(effect, vst2::effGetParamName, index, 0, text, 0.0f);
        if (std::strcmp(text, name) == 0) return index;
    }
    return -1;
}

// Plain playback: the humanising network off on every pad, so that each
// sample reaches the sound's insert bus through the panner only.
void switchHumanisingOff(vst2::AEffect* effect) {
    const int humOn = parameterIndex(effect, "Hum On");
    for (int pad = 0; pad < kPads && humOn >= 0; ++pad) {
        effect->setParameter(effect, pad * 5600 + humOn, 0.0f);
    }
}

void BM_PluginGroove(benchmark::State& state) {
    PrivateFolder folder;
    std::vector<std::string> samples;
    for (int pad = 0; pad < kPads; ++pad) {
        samples.push_back(folder.path + "/pad" + std::to_string(pad) + ".wav");
        tools::writeMonoWav(samples.back(), padSample(pad), kRate);
    }
    for (auto _ : state) {
        tools::HostSession session;
        if (!session.start(VINTREL_PLUGIN_S8M8, kRate, kBlock)) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        if (!session.givePadSamples(samples)) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        if (state.range(0) == 0) switchHumanisingOff(session.effect());
        const double idle = renderCpu(session, {});
        const std::vector<tools::HostNote> notes = groove();
        const double busy = renderCpu(session, notes);
        const double voiceSeconds = static_cast<double>(notes.size()) * kSampleSeconds;
        state.counters["us_per_voice_second"] = 1e6 * (busy - idle) / voiceSeconds;
        state.counters["realtime_factor"] = kSeconds / busy;
        state.counters["idle_cpu_ms"] = 1e3 * idle;
        state.counters["groove_cpu_ms"] = 1e3 * busy;
        state.counters["open_ms"] = 1e3 * session.openSeconds();
        state.counters["mean_voices"] = voiceSeconds / kSeconds;
        session.stop();
    }
}
BENCHMARK(BM_PluginGroove)->ArgName("humanising")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
