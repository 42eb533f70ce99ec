// Vintrel_c: the buses against the host: output buses onto the host's
// channels as negotiated, the send buses resized with the block size, and the
// idle path's pending insert selections.
#include <algorithm>
#include <cmath>

#include "framework/base/params/parameter.h"
#include "framework/engine/settings/syn_glo.h"
#include "instrument/graph/graph_tables.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"

// The host may have taken fewer channels than the build offers (S' stereo and
// M' mono): the mono buses then start at channel 2S', and buses past the
// counts, or on a channel the host left without a buffer, write into the
// discard buffer.
void Vintrel_c::bindOutputBuses() {
    if (!outputBuses_ || discard_.empty()) return;
    float* const discard = discard_.data();
    auto channel = [this, discard](int i) {
        float* p = outputPointer(i);
        return p != nullptr ? p : discard;
    };
    const int stereo = counts().stereoOutputs;
    const int negotiatedStereo = stereoOutputCount();
    const int negotiatedMono = monoOutputCount();
    for (int i = 0; i < outputBusCount_; ++i) {
        float* pointers[2] = {discard, discard};
        if (i < stereo && i < negotiatedStereo) {
            pointers[0] = channel(2 * i);
            pointers[1] = channel(2 * i + 1);
        } else if (i >= stereo && i - stereo < negotiatedMono) {
            pointers[0] = channel(2 * negotiatedStereo + (i - stereo));
        }
        outputBuses_[i].setChannelPointers(pointers);
    }
}

int Vintrel_c::getRenderBlockSize() const {
    return std::min(Synth::getRenderBlockSize(), graph_tables::kBusFrames);
}

// Only the send buses follow the block size; the voice and insert buses keep
// 256 frames, the instruments' sub-block.
void Vintrel_c::setBlockSize(int32_t frames) {
    Synth::setBlockSize(frames);
    if (!graphBuilt_) return;
    const bool handedOver = loading();
    if (!handedOver) beginHandOver();
    for (InBuffer2_c& bus : sendBuses_) bus.resize(renderBlockSize());
    if (!handedOver) endHandOver();
}

float Vintrel_c::masterTuning() const {
    const Parameter_c* row = const_cast<Vintrel_c*>(this)->synthSettings().getProgramParameters(0);
    if (row == nullptr) return 0.0f;
    const float hz = row[SynGlo_c::kGloTune].getScaledValue();
    return hz > 0.0f ? std::log2(hz / 440.0f) * 0.25f : 0.0f;
}

void Vintrel_c::runPendingSlotSelections() {
    if (!sounds_ || !slotSelectionsPending_.exchange(false)) return;
    for (int n = 0; n < kSoundCount; ++n) {
        if (sounds_[n].hasPendingSelections()) sounds_[n].runPendingSelections();
    }
}
