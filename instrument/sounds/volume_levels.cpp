// Vintrel_c's kit and loop volumes: each sound's output level stage scales
// by the master volume times its kit's or loop's volume. The scales are
// single atomic words the audio thread reads, so a controller may set them.
#include "framework/base/params/parameter.h"
#include "framework/engine/settings/syn_glo.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"

namespace {

float gainOf(const Parameter_c* level) {
    return level != nullptr ? level->getGain() : 1.0f;
}

}  // namespace

void Vintrel_c::applyVolumeLevels() {
    if (!sounds_) return;
    const float master = gainOf(synthSettings().getParameter(0, SynGlo_c::kMasterVol));
    const auto volume = [this](int parameter) {
        return gainOf(instrumentSettings_.getParameter(0, parameter));
    };
    const float kit = master * volume(VintrelGlo_c::kKitVolume);
    for (int n = 0; n <= kLastPadLikeSound; ++n) sounds_[n].levelStage(0).setLevelScale(kit);
    for (int k = 0; k < kLoopSlots; ++k) {
        const float loop = master * volume(VintrelGlo_c::kLoopVolume + k);
        const int first = firstSoundOfLoop(k);
        for (int n = first; n < first + kSlicesPerLoop; ++n) {
            sounds_[n].levelStage(0).setLevelScale(loop);
        }
    }
}
