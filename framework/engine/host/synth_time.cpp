// Synth: the host's time info and the bar position derived from it, which
// the instruments' tempo phases line up with. Every value comes from the host
// and is bounded before use: a signature below 1, a negative, huge or
// non-finite ppq or tempo cannot move the position out of the bar or keep
// the audio thread counting.
#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/base/data/safe_divide.h"
#include "framework/engine/host/synth.h"

namespace {

constexpr int32_t kBarPositionRequest =
    vst2::kVstTimeSigValid | vst2::kVstTempoValid | vst2::kVstPpqPosValid |
    vst2::kVstTransportPlaying;

int toFrames(double x) {
    if (!(x > 0.0)) return 0;
    return x >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(x);
}

}  // namespace

vst2::VstTimeInfo* Synth::fetchTimeInfo(int32_t filter) {
    timeInfo_ = getTimeInfo(filter);
    return timeInfo_;
}

bool Synth::getBarPosition(int* barSamples, int* position) {
    int bar = toFrames(rate_ * 2.0 + 0.1);
    int at = 0;
    const vst2::VstTimeInfo* info = fetchTimeInfo(kBarPositionRequest);
    const bool usable =
        info != nullptr && (info->flags & vst2::kVstTempoValid) != 0 && info->tempo > 0.0;
    bool playing = false;
    if (usable) {
        double numerator = 4.0;
        double denominator = 4.0;
        if ((info->flags & vst2::kVstTimeSigValid) != 0 && info->timeSigNumerator >= 1 &&
            info->timeSigDenominator >= 1) {
            numerator = info->timeSigNumerator;
            denominator = info->timeSigDenominator;
        }
        const double barQuarters = numerator * 4.0 / denominator;
        bar = toFrames(safeDivide(barQuarters * 60.0, info->tempo) * rate_ + 0.1);
        // The tempo the engine follows; the host's own until the engine has one.
        const double inverseTempo = tempo_ > 0.0 ? inverseTempo_ : safeDivide(1.0, info->tempo);
        double quarters = std::isfinite(info->ppqPos) ? std::fmod(info->ppqPos, barQuarters) : 0.0;
        if (quarters < 0.0) quarters += barQuarters;
        at = std::min(toFrames(quarters * inverseTempo * rate_ * 60.0), bar);
        playing = (info->flags & vst2::kVstTransportPlaying) != 0;
    }
    if (barSamples != nullptr) *barSamples = bar;
    if (position != nullptr) *position = at;
    return usable && playing;
}
