// The kit's recipes: a swept sine with a noise click for the kick, tone and
// filtered noise for the snare, clap bursts, and inharmonic square partials
// (the analogue cymbal recipe) for hats and ride. Each side of a layer is
// 70 % of a shared render and 30 % of its own, panned at constant power,
// then faded and normalised to the layer's peak.
#include "tools/peer_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/first_sound_demo.h"
#include "tools/python_random.h"

namespace tools {

namespace {

constexpr double kRate = 44100.0;
constexpr double kTwoPi = 2.0 * M_PI;
constexpr std::array<double, kKitLayers> kLayerGain = {0.30, 0.50, 0.72, 1.00};
constexpr std::array<double, kKitLayers> kLayerBright = {0.55, 0.70, 0.85, 1.00};
constexpr std::array<double, 6> kMetalHz = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
constexpr int kFirstPadKey = 35;

// One-pole low-pass; its high-pass is the input minus the low-pass.
class OnePole {
public:
    // The coefficient is exp(-2π·fc/rate). At 1800 Hz it is about 0.774, so each output keeps 77 %
    // of the previous one.
    explicit OnePole(double cutoffHz) : a_(std::exp(-kTwoPi * cutoffHz / kRate)) {}
    double lowPass(double x) {
        y_ = (1.0 - a_) * x + a_ * y_;
        return y_;
    }
    // The high-pass runs the same state as lowPass, so each instance is used one way only.
    double highPass(double x) { return x - lowPass(x); }

private:
    double a_;
    double y_ = 0.0;
};

using Render = std::vector<double>;

// The pitch falls from 48 + sweep Hz toward 48 Hz with a 35 ms time constant, for example 188 Hz
// at full brightness. The phase is accumulated so the sine stays continuous as it bends. One noise
// value is drawn per sample.
Render kick(int n, double bright, PythonRandom& rng) {
    Render out(n);
    double phase = 0.0;
    const double sweep = 60.0 + 80.0 * bright;
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        phase += (48.0 + sweep * std::exp(-t / 0.035)) / kRate;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.28);
        const double click = rng.uniform(-1, 1) * std::exp(-t / 0.002) * 0.5 * bright;
        out[i] = body + click;
    }
    return out;
}

// The noise is band-limited between 1800 Hz and a low-pass cutoff that rises with brightness.
// Brighter layers also decay more slowly.
Render snare(int n, double bright, PythonRandom& rng) {
    OnePole hp(1800.0);
    OnePole lp(4000.0 + 6000.0 * bright);
    Render out(n);
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double tone = (std::sin(kTwoPi * 185.0 * t) + 0.6 * std::sin(kTwoPi * 330.0 * t)) *
                            std::exp(-t / 0.07);
        const double noise =
            lp.lowPass(hp.highPass(rng.uniform(-1, 1))) * std::exp(-t / (0.10 + 0.08 * bright));
        out[i] = 0.55 * tone + 1.4 * noise;
    }
    return out;
}

Render clap(int n, double bright, PythonRandom& rng) {
    OnePole hp(700.0);
    OnePole lp(2200.0 + 1500.0 * bright);
    Render out(n);
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        // Four 6 ms bursts start at 0, 11, 22 and 33 ms, and a 110 ms tail is added from 33 ms.
        double env = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double onset = 0.011 * k;
            if (t >= onset) env += std::exp(-(t - onset) / 0.006);
        }
        if (t >= 0.033) env += 0.6 * std::exp(-(t - 0.033) / 0.11);
        out[i] = lp.lowPass(hp.highPass(rng.uniform(-1, 1))) * env;
    }
    return out;
}

double square(double phase) {
    return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0;
}

struct Metal {
    double decay;
    double highPassHz;
    double scale;
    bool bell;
};

// The six start phases are drawn before any per-sample noise, so the draw order is fixed by the
// seed. Summing the squares and dividing by 6 keeps the partials within ±1. The two high-pass
// stages in series steepen the cut.
Render metal(int n, double bright, PythonRandom& rng, const Metal& m) {
    OnePole hp1(m.highPassHz);
    OnePole hp2(m.highPassHz);
    std::array<double, kMetalHz.size()> phases{};
    for (double& p : phases) p = rng.random();
    Render out(n);
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        double s = 0.0;
        for (size_t k = 0; k < phases.size(); ++k) {
            phases[k] += kMetalHz[k] * m.scale / kRate;
            s += square(phases[k]);
        }
        s = s / 6.0 + 0.5 * bright * rng.uniform(-1, 1);
        s = hp2.highPass(hp1.highPass(s)) * std::exp(-t / m.decay);
        if (m.bell) {
            s += 0.25 * bright * std::exp(-t / (m.decay * 0.6)) *
                 (std::sin(kTwoPi * 523.0 * t) + 0.7 * std::sin(kTwoPi * 1234.0 * t) +
                  0.5 * std::sin(kTwoPi * 2456.0 * t));
        }
        out[i] = s;
    }
    return out;
}

// The index follows the order of peerKitInstruments: 3 is the short closed hat, 4 the open hat,
// and 5 or any higher index the ride with its bell partials.
Render render(int instrument, int n, double bright, PythonRandom& rng) {
    switch (instrument) {
        case 0:
            return kick(n, bright, rng);
        case 1:
            return snare(n, bright, rng);
        case 2:
            return clap(n, bright, rng);
        case 3:
            return metal(n, bright, rng, {0.045, 6500.0, 1.7, false});
        case 4:
            return metal(n, bright, rng, {0.38, 6500.0, 1.7, false});
        default:
            return metal(n, bright, rng, {0.75, 3000.0, 1.2, true});
    }
}

// A fresh generator for each render makes every render repeatable from its seed alone.
Render renderSeeded(int instrument, int n, double bright, uint32_t seed) {
    PythonRandom rng(seed);
    return render(instrument, n, bright, rng);
}

}  // namespace

const std::vector<KitInstrument>& peerKitInstruments() {
    static const std::vector<KitInstrument> instruments = {
        {"kick", 36, 0.80, 0.0},          {"snare", 38, 0.60, 0.0},       {"clap", 39, 0.50, -0.15},
        {"hihat-closed", 42, 0.30, 0.30}, {"hihat-open", 46, 1.20, 0.30}, {"ride", 51, 2.00, -0.35},
    };
    return instruments;
}

const KitInstrument* kitInstrumentForKey(int key) {
    for (const KitInstrument& i : peerKitInstruments()) {
        if (i.key == key) return &i;
    }
    return nullptr;
}

StereoSample peerKitSample(int instrument, int layer) {
    const KitInstrument& kit = peerKitInstruments()[instrument];
    // For example, the kick's 0.80 s gives 35280 frames.
    const int n = static_cast<int>(kit.seconds * kRate);
    // The pan -1..1 maps to an angle of 0..π/2, and the √2 makes the centre give 1 on both sides.
    // The ride's -0.35 gives about 1.234 left and 0.691 right.
    const double gl = std::cos((kit.pan + 1) * M_PI / 4) * std::sqrt(2.0);
    const double gr = std::sin((kit.pan + 1) * M_PI / 4) * std::sqrt(2.0);
    // The snare's layer 2 renders with seeds 1002 (shared), 1502 (left) and 1702 (right).
    const auto seed = static_cast<uint32_t>(1000 * instrument + layer);
    const double bright = kLayerBright[layer];
    const Render common = renderSeeded(instrument, n, bright, seed);
    const Render ownLeft = renderSeeded(instrument, n, bright, seed + 500);
    const Render ownRight = renderSeeded(instrument, n, bright, seed + 700);
    // Both sides in one run, as the script fades and normalises them: its
    // fade reaches only the end of the run, the right side's.
    Render both(2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        both[i] = gl * (0.7 * common[i] + 0.3 * ownLeft[i]);
        both[n + i] = gr * (0.7 * common[i] + 0.3 * ownRight[i]);
    }
    // Here 0.005 × 44100 truncates to 220 frames. The last frame is scaled by 0 and the fade rises
    // by 1/220 per frame going backwards.
    const int fade = static_cast<int>(0.005 * kRate);
    for (int i = 0; i < fade; ++i) both[both.size() - 1 - i] *= static_cast<double>(i) / fade;
    double peak = 0.0;
    for (double v : both) peak = std::max(peak, std::abs(v));
    // The joint peak of both sides is scaled to 0.40 times the layer gain. A silent render divides
    // by 1 instead of 0.
    const double gain = 0.40 * kLayerGain[layer] / (peak > 0.0 ? peak : 1.0);
    StereoSample out;
    for (int i = 0; i < n; ++i) {
        out.left.push_back(static_cast<float>(both[i] * gain));
        out.right.push_back(static_cast<float>(both[n + i] * gain));
    }
    return out;
}

std::vector<std::vector<PadZone>> writePeerKit(const std::string& folder) {
    const std::vector<KitInstrument>& instruments = peerKitInstruments();
    int highestKey = kFirstPadKey;
    for (const KitInstrument& i : instruments) highestKey = std::max(highestKey, i.key);
    // The pads are indexed by key minus 35. Here 51 − 35 + 1 gives 17 pads, and keys without an
    // instrument keep an empty zone list.
    std::vector<std::vector<PadZone>> pads(highestKey - kFirstPadKey + 1);
    for (size_t instrument = 0; instrument < instruments.size(); ++instrument) {
        std::vector<PadZone>& zones = pads[instruments[instrument].key - kFirstPadKey];
        for (int layer = 0; layer < kKitLayers; ++layer) {
            const StereoSample s = peerKitSample(static_cast<int>(instrument), layer);
            const std::string path = folder + "/" + instruments[instrument].name + "-v" +
                                     std::to_string(layer + 1) + ".wav";
            // On the first failed write the whole kit is reported empty, and files already written
            // stay on disk.
            if (!writeStereoWav(path, s.left, s.right, kKitSampleRate)) return {};
            // The velocity ranges step by 32: layer 0 plays 1–32 and layer 1 plays 33–64. The last
            // layer always reaches 127.
            zones.push_back(
                {path, 32 * layer + 1, layer + 1 == kKitLayers ? 127 : 32 * layer + 32});
        }
    }
    return pads;
}

}  // namespace tools
