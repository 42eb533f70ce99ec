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
// plain sample playback. Argument editor 1 keeps the plug-in's editor open
// while it renders, idled every 20 ms on a window thread of the host's, in a
// window on the X display when there is one (counter window 1), else
// headless.
//
// The peers' groove: the 878 notes other drum players are measured with
// (62 s rendered), on their 24-sample kit of six instruments with four
// velocity layers each, one zone per layer, on the pads whose keys the groove
// plays (pad p plays key 35 + p). Reported as above, in three modes: plain
// (humanising off), the pads' default humanising, and one voice at a time
// (the groove's notes plain, each starting where the one before ended).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/x11/x11_host_window.h"
#include "platform/vst2/vst_records.h"
#include "tools/first_sound_demo.h"
#include "tools/host_session.h"
#include "tools/peer_groove.h"
#include "tools/peer_kit.h"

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
        out[i] = static_cast<float>(std::exp(-t / 0.4) *
                                    (0.7 * std::sin(2.0 * M_PI * hz * t) + 0.1 * n));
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

// The instance's editor open on a thread of its own, as a host's window
// thread holds it: opened there, idled every 20 ms until stopped, closed there.
class OpenEditor {
public:
    explicit OpenEditor(vst2::AEffect* effect) : effect_(effect) {
        thread_ = std::thread([this] { run(); });
        while (!ready_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~OpenEditor() {
        stop_.store(true);
        thread_.join();
    }
    bool opened() const { return opened_; }
    bool inWindow() const { return inWindow_; }
    int idles() const { return idles_.load(); }

private:
    intptr_t dispatch(int32_t opcode, void* ptr = nullptr) {
        return effect_->dispatcher(effect_, opcode, 0, 0, ptr, 0.0f);
    }
    void run() {
        vst2::ERect* rect = nullptr;
        std::unique_ptr<vintrel::gui::X11HostWindow> window;
        if (dispatch(vst2::effEditGetRect, &rect) != 0 && rect != nullptr) {
            window = vintrel::gui::X11HostWindow::open(rect->right - rect->left,
                                                       rect->bottom - rect->top, "groove bench");
        }
        opened_ = dispatch(vst2::effEditOpen, window ? window->parentHandle() : nullptr) != 0;
        inWindow_ = opened_ && window != nullptr;
        ready_.store(true);
        while (opened_ && !stop_.load()) {
            if (window) window->pump();
            dispatch(vst2::effEditIdle);
            idles_.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (opened_) dispatch(vst2::effEditClose);
    }

    vst2::AEffect* effect_;
    std::thread thread_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> idles_{0};
    bool opened_ = false;
    bool inWindow_ = false;
};

// CPU seconds of the rendering thread for the scheduled frames.
double renderCpu(tools::HostSession& session, const std::vector<tools::HostNote>& notes,
                 double seconds = kSeconds) {
    session.setRecording(false);
    session.schedule(notes, static_cast<int64_t>(seconds * kRate));
    const double start = threadCpuSeconds();
    while (session.renderBlock()) {
    }
    return threadCpuSeconds() - start;
}

// Plain playback: the humanising network off on pads 0 .. pads - 1, so that
// each sample reaches the sound's insert bus through the panner only.
void switchHumanisingOff(tools::HostSession& session, int pads) {
    const int humOn = session.soundParameterIndex(0, "Hum On");
    for (int pad = 0; pad < pads && humOn >= 0; ++pad) {
        session.effect()->setParameter(session.effect(),
                                       humOn + pad * tools::HostSession::kParametersPerSound, 0.0f);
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
        if (state.range(0) == 0) switchHumanisingOff(session, kPads);
        std::unique_ptr<OpenEditor> editor;
        if (state.range(1) != 0) {
            editor = std::make_unique<OpenEditor>(session.effect());
            if (!editor->opened()) {
                state.SkipWithError("the editor did not open");
                return;
            }
        }
        const double idle = renderCpu(session, {});
        const std::vector<tools::HostNote> notes = groove();
        const double busy = renderCpu(session, notes);
        if (editor) {
            state.counters["window"] = editor->inWindow() ? 1 : 0;
            state.counters["editor_idles"] = editor->idles();
            editor.reset();
        }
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
BENCHMARK(BM_PluginGroove)
    ->ArgNames({"humanising", "editor"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

enum PeerMode : int { kPlain, kDefaultHumanising, kOneVoiceAtATime };

// Seconds a note sounds: its instrument's sample.
double soundingSeconds(const tools::HostNote& n) {
    const tools::KitInstrument* instrument = tools::kitInstrumentForKey(n.key);
    return instrument != nullptr ? instrument->seconds : 0.0;
}

// The groove's notes back to back, each where the one before ended, as many
// as the render holds.
std::vector<tools::HostNote> oneAtATime(const std::vector<tools::HostNote>& groove) {
    std::vector<tools::HostNote> notes;
    int64_t frame = 0;
    for (tools::HostNote n : groove) {
        const auto length = static_cast<int64_t>(std::ceil(soundingSeconds(n) * kRate)) + kBlock;
        if (frame + length > static_cast<int64_t>(tools::kGrooveRenderSeconds * kRate)) break;
        n.frame = frame;
        notes.push_back(n);
        frame += length;
    }
    return notes;
}

void BM_PeerGroove(benchmark::State& state) {
    PrivateFolder folder;
    const std::vector<std::vector<tools::PadZone>> pads = tools::writePeerKit(folder.path);
    if (pads.empty()) {
        state.SkipWithError("the kit could not be written");
        return;
    }
    const auto mode = static_cast<PeerMode>(state.range(0));
    const std::vector<tools::HostNote> groove = tools::grooveNotes(tools::peerGrooveHits(), kRate);
    const std::vector<tools::HostNote> notes =
        mode == kOneVoiceAtATime ? oneAtATime(groove) : groove;
    double voiceSeconds = 0.0;
    for (const tools::HostNote& n : notes) voiceSeconds += soundingSeconds(n);
    for (auto _ : state) {
        tools::HostSession session;
        if (!session.start(VINTREL_PLUGIN_S8M8, kRate, kBlock) || !session.givePadZones(pads)) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        if (mode != kDefaultHumanising) switchHumanisingOff(session, static_cast<int>(pads.size()));
        const double idle = renderCpu(session, {}, tools::kGrooveRenderSeconds);
        const double busy = renderCpu(session, notes, tools::kGrooveRenderSeconds);
        state.counters["us_per_voice_second"] = 1e6 * (busy - idle) / voiceSeconds;
        state.counters["realtime_factor"] = tools::kGrooveRenderSeconds / busy;
        state.counters["idle_cpu_ms"] = 1e3 * idle;
        state.counters["groove_cpu_ms"] = 1e3 * busy;
        state.counters["mean_voices"] = voiceSeconds / tools::kGrooveSeconds;
        state.counters["notes"] = static_cast<double>(notes.size());
        session.stop();
    }
}
BENCHMARK(BM_PeerGroove)
    ->ArgName("mode")
    ->Arg(kPlain)
    ->Arg(kDefaultHumanising)
    ->Arg(kOneVoiceAtATime)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
