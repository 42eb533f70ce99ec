// Vintrel_c's automatic velocity layers: the current sound's loaded zones
// share the velocities 1..127 along a curve, upwards (zone 0 the softest) or
// downwards (zone 0 the loudest).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "framework/base/threads/audio_thread.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

// "Auto Vel Setting" items 1..6: "Up Lin", "Up Log", "Up Log2", "Dw Lin",
// "Dw Log", "Dw Log2"; item 0 is "Cancel".
constexpr float kCurves[] = {0.0f, 1.0f, 1.4f, 2.0f, -1.0f, -1.4f, -2.0f};
constexpr int kCurveItems = static_cast<int>(std::size(kCurves));
constexpr float kVelocityStep = 0.007936508f;  // 1 / 126
constexpr float kRangeTop = 0.999f;

}  // namespace

void Vintrel_c::applyAutoVelocity() {
    const int item = instrumentSettings_.getValue(0, VintrelGlo_c::kAutoVelocitySetting);
    if (item < 1 || item >= kCurveItems) return;
    // Zone writes and the editor's refresh do not belong on the audio thread.
    if (isAudioThread()) {
        autoVelocityPending_.store(true);
        return;
    }
    const int sound = getCurrentPart();
    spreadVelocityLayers(samplePool_.countLoadedZones(sound, true), kCurves[item]);
}

void Vintrel_c::spreadVelocityLayers(int zones, float curve) {
    using namespace pool_layout;
    if (zones <= 0) return;
    const int sound = getCurrentPart();
    zones = std::min(zones, kZonesPerSet);
    const float step = kRangeTop / static_cast<float>(zones);
    const float exponent = curve >= 0.0f ? std::fabs(curve) : 1.0f / std::fabs(curve);
    const bool upwards = curve >= 0.0f;
    float threshold = step;
    int zone = 0;
    int lower = 1;
    int upper = 127;
    for (int v = 1; v <= 127 && zone < zones; ++v) {
        const float y = std::pow(static_cast<float>(v - 1) * kVelocityStep, exponent);
        if (y <= threshold) continue;
        if (upwards) {
            samplePool_.setValue(sound, zoneParameter(zone, kVeloLo), lower);
            samplePool_.setValue(sound, zoneParameter(zone, kVeloHi), v);
            lower = v + 1;
        } else {
            samplePool_.setValue(sound, zoneParameter(zone, kVeloLo), 128 - v);
            samplePool_.setValue(sound, zoneParameter(zone, kVeloHi), upper);
            upper = 127 - v;
        }
        ++zone;
        threshold = static_cast<float>(zone + 1) * step;
    }
    refreshEditor();
}
