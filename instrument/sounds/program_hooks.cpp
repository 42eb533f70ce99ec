// Vintrel_c's program hooks: what a sound's program leaves behind once the
// engine applied it, which programs are worth storing, the host's program
// names and the stored block tags passed over without a word.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/engine/chunks/chunk_block_header.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/sounds/effect_kinds.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
#include "sound/processors/effects/dynamics/compressor.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

constexpr int kFirstSliceKey = 36;
// The host's program-name buffer, terminator included.
constexpr int kHostProgramNameBytes = 24;
// Blocks of older stored programs that nothing reads any more.
constexpr int32_t kIgnoredBlockTags[] = {
    chunkTag("ME05"),
    chunkTag("ME06"),
    chunkTag("VFS0"),
    chunkTag("VVS0"),
};

}  // namespace

void Vintrel_c::partProgramChanged(int n) {
    VintrelInst_c* sound = soundInstrument(n);
    if (sound == nullptr) return;
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        sound->slots().effect(slot, kEffectCompressor)->setValue(n, Compressor_c::kOutVolume, 0);
    }
    if (Parameter_c* program = partSettings().getParameter(n, SynGloIns_c::kProgram)) {
        program->setValue(n);
    }
    partSettings().setValue(n, SynGloIns_c::kProgram, n);
    using namespace pool_layout;
    if (!isPadLike(n)) {
        partSettings().setValue(n, SynGloIns_c::kTrigger, kFirstSliceKey + sliceIndexOf(n));
        samplePool_.setValue(n, zoneParameter(0, kSuppressAutoXCross), 1);
    } else if (!plain_.ds4Kit) {
        // Every zone answers to the trigger key alone; velocity tells them apart.
        keyAllZones(n, partSettings().getValue(n, SynGloIns_c::kTrigger));
    }
    if (VintrelTone_c* voice = soundVoice(0)) voice->drumSynth().adjustEnvelopeParameters(n);
}

void Vintrel_c::applyWholeProgramRules(int n) {
    const RegisteredBlocks& blocks = registeredBlocks();
    for (int b = 0; b < blocks.count(); ++b) {
        const RegisteredBlock* record = blocks.at(b);
        Part_c* first = record != nullptr ? record->member(0) : nullptr;
        if (first == nullptr || record->kind != kBlockPartPrograms) continue;
        first->beginProgramChange();
        first->parameterChanged(n, -1);
    }
}

// The stored zone positions would otherwise be cut to the samples before
// these are loaded again.
int Vintrel_c::setPartProgramData(int n, const void* data, int length) {
    plain_.bankLoading = true;
    if (!plain_.kitLoading && !plain_.chunkLoading) samplePool_.setAskForMissing(true);
    if (n >= 0 && n < kSoundCount) samplePool_.unlimitFrameRanges(n);
    const int result = Synth::setPartProgramData(n, data, length);
    plain_.bankLoading = false;
    // A pad loaded alone (a kit or a bank shows the levels once it is whole)
    // shows its own level in its cell.
    if (result > 0 && n >= 0 && n < kPadCount && !plain_.chunkLoading) showPadLevels();
    return result;
}

// A sample file that is missing today (moved, on a drive not mounted) still
// belongs to its pad or loop: the program keeps naming it, so that the file
// loads again once it is back.
bool Vintrel_c::isProgramUsed(int n) const {
    if (n < 0 || n >= kSoundCount) return false;
    if (n < kPadCount) {
        return soundSettings_.getValue(n, VintrelGloIns_c::kGeneratorType) != 0 ||
               samplePool_.hasSamples(n) || padNamesSampleFile(n);
    }
    if (isPadLike(n)) return false;
    const WaveSlicer_c& slicer = slicers_[loopSlotOf(n)];
    return (slicer.hasSample() || slicer.namesSample()) && sliceIndexOf(n) < slicer.getSliceCount();
}

bool Vintrel_c::getProgramNameIndexed(int32_t /*category*/, int32_t index, char* text) {
    if (text == nullptr || index < 0 || index >= kSoundCount) return false;
    std::string name;
    soundSettings_.getTextString(index, VintrelGloIns_c::kProgramName, name);
    const size_t length = std::min(name.size(), static_cast<size_t>(kHostProgramNameBytes - 1));
    std::memcpy(text, name.data(), length);
    text[length] = '\0';
    return true;
}

bool Vintrel_c::isIgnoredBlockType(int32_t tag) const {
    return std::find(std::begin(kIgnoredBlockTags), std::end(kIgnoredBlockTags), tag) !=
           std::end(kIgnoredBlockTags);
}
