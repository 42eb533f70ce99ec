// Vintrel_c: the buses against the host: output buses onto the host's
// channels as negotiated, the slice length, and the idle path's pending
// insert selections.
#include <algorithm>
#include <cmath>

#include "framework/base/params/parameter.h"
#include "framework/engine/settings/syn_glo.h"
#include "instrument/graph/graph_tables.h"
#include "instrument/sounds/vintrel_fx_send.h"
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

int Vintrel_c::liveOutputBus(int selection) const {
    const int stereo = counts().stereoOutputs;
    const bool liveStereo = selection >= 0 && selection < stereo && selection < stereoOutputCount();
    const bool liveMono = selection >= stereo && selection - stereo < monoOutputCount();
    if (liveStereo || liveMono) return selection;
    return stereoOutputCount() > 0 || monoOutputCount() == 0 ? 0 : stereo;
}

void Vintrel_c::routePartOutput(int n) {
    VintrelInst_c* sound = soundInstrument(n);
    if (sound == nullptr || !outputBuses_) return;
    const int bus = liveOutputBus(partSettings().getValue(n, SynGloIns_c::kOutputSelection));
    if (bus >= outputBusCount_) return;
    sound->levelStage(0).routeOutputBuses(n, &outputBuses_[bus], nullptr);
}

// Blocks render in slices of at most one bus's frames, whatever the host's
// block size: every bus keeps its fixed size and an absurd block size costs
// no memory.
int Vintrel_c::getRenderBlockSize() const {
    return std::min(Synth::getRenderBlockSize(), graph_tables::kBusFrames);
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
    for (int n = 0; sendUnits_ && n < kSendUnitCount; ++n) {
        if (sendUnits_[n].hasPendingSelections()) sendUnits_[n].runPendingSelections();
    }
}
