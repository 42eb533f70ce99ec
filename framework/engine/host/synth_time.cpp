// Synth: the host's time info, the tempo and transport taken from it once per
// block (the tempo into the engine's HostTempo, which the parts, effects and
// voices follow as they run, and to the transport parts), and the bar
// position which the instruments' tempo phases line up with. Every value
// comes from the host and is bounded before use: a signature below 1, a
// negative, huge or non-finite ppq or tempo cannot move the position out of
// the bar or keep the audio thread counting.
#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/base/data/safe_divide.h"
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/transport_part.h"
#include "framework/engine/instruments/instrument.h"

namespace {

constexpr int32_t kBarPositionRequest = vst2::kVstTimeSigValid | vst2::kVstTempoValid |
                                        vst2::kVstPpqPosValid | vst2::kVstTransportPlaying;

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
        const double inverseTempo =
            hostTempo_.known() ? hostTempo_.inverse() : safeDivide(1.0, info->tempo);
        double quarters = std::isfinite(info->ppqPos) ? std::fmod(info->ppqPos, barQuarters) : 0.0;
        if (quarters < 0.0) quarters += barQuarters;
        at = std::min(toFrames(quarters * inverseTempo * rate_ * 60.0), bar);
        playing = (info->flags & vst2::kVstTransportPlaying) != 0;
    }
    if (barSamples != nullptr) *barSamples = bar;
    if (position != nullptr) *position = at;
    return usable && playing;
}

// The host's tempo and transport, once per block. A tempo of 1 or less, or
// one the parts' float cannot hold, is ignored; the transport parts see each
// edge once.
void Synth::pollHostTime() {
    const vst2::VstTimeInfo* info =
        fetchTimeInfo(vst2::kVstTempoValid | vst2::kVstTransportPlaying);
    if (info == nullptr) return;
    const double tempo = info->tempo;
    if (tempo > 1.0 && tempo != hostTempo_.bpm() && std::isfinite(static_cast<float>(tempo))) {
        setTempo(tempo);
    }
    const bool playing = (info->flags & vst2::kVstTransportPlaying) != 0;
    if (playing && !transportPlaying_) {
        transportPlaying_ = true;
        transportStarted();
    } else if (!playing && transportPlaying_) {
        transportPlaying_ = false;
        transportStopped();
    }
}

// Nothing goes to the parts and their members here: each takes the tempo
// when it next runs. The eight transport parts, which run every block, take
// it at once.
void Synth::setTempo(double tempo) {
    hostTempo_.set(tempo);
    for (TransportPart_i* transport : transportParts_) {
        if (transport != nullptr) hostTempo_.bringUpToDate(transport->transportPart());
    }
    timingChanged();
}

void Synth::transportStarted() {
    for (TransportPart_i* transport : transportParts_) {
        if (transport == nullptr) continue;
        transport->transportStart();
        int bar = 0;
        int position = 0;
        if (getBarPosition(&bar, &position)) transport->locateSongPosition(bar, position);
    }
}

void Synth::transportStopped() {
    for (TransportPart_i* transport : transportParts_) {
        if (transport != nullptr) transport->transportStop();
    }
}

namespace {
// One guard per thread, for every instance: a notification suppresses a
// nested one (from any instance) on the same thread for its duration, while
// another instance rendering on another audio thread notifies its own parts
// undisturbed. Static TLS (initial-exec): the first use on a new audio thread
// inside the loaded plug-in must not allocate.
__attribute__((tls_model("initial-exec"))) thread_local bool tTransportNotifying = false;
}  // namespace

void Synth::notifyTransportParts(const TransportPart_i* sender, bool play) {
    if (tTransportNotifying) return;
    tTransportNotifying = true;
    for (TransportPart_i* transport : transportParts_) {
        if (transport != nullptr && transport != sender) transport->followTransport(play);
    }
    tTransportNotifying = false;
}

void Synth::setTransportPart(int i, TransportPart_i* part) {
    if (i >= 0 && i < kTransportParts) transportParts_[i] = part;
}

TransportPart_i* Synth::getTransportPart(int i) const {
    return i >= 0 && i < kTransportParts ? transportParts_[i] : nullptr;
}
