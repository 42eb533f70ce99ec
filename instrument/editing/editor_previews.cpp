// Vintrel_c: the sample browser's preview. The preview sound 50 plays the
// browsed file with the settings of the sound being edited, copied once per
// current sound, on a key of its own, one voice at a time; an empty path
// stops it.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

constexpr int kPreviewKey = 108;
constexpr int kPreviewVelocity = 100;
constexpr int kMonoVoices = 1;
// "Choke" "me": a new note of the sound cuts its previous one.
constexpr int kChokeSelf = 1;

int zoneZero(int k) {
    return pool_layout::zoneParameter(0, k);
}

}  // namespace

void Vintrel_c::takeSamplePreview(const GUI::SamplePreviewItem_c& preview) {
    if (preview.file.empty()) {
        releasePartVoices(kPreviewSound);
        return;
    }
    primePreviewSound();
    std::string loaded;
    samplePool_.getTextString(kPreviewSound, zoneZero(pool_layout::kCmdLoadFilename), loaded);
    if (TextString(loaded).compareTo(preview.file, false) != 0) {
        samplePool_.setText(kPreviewSound, zoneZero(pool_layout::kCmdLoadFilename),
                            preview.file.c_str());
        soundSettings_.setValue(kPreviewSound, VintrelGloIns_c::kVoices, kMonoVoices);
        partSettings().setValue(kPreviewSound, SynGloIns_c::kChoke, kChokeSelf);
    }
    partSettings().setValue(kPreviewSound, SynGloIns_c::kTrigger, kPreviewKey);
    samplePool_.setValue(kPreviewSound, zoneZero(pool_layout::kZoneLo), kPreviewKey);
    samplePool_.setValue(kPreviewSound, zoneZero(pool_layout::kZoneHi), kPreviewKey);
    NoteC_c note(kPreviewKey, kPreviewVelocity, 0);
    handleOpcode(kOpcodeAudition, param_id::kFirstPadNotesOn + kPreviewSound, 0, &note);
}

// The engine's own selection, so that no editor page follows the detour.
void Vintrel_c::primePreviewSound() {
    if (plain_.previewSoundPrimed) return;
    plain_.previewSoundPrimed = true;
    const int current = getCurrentPart();
    const uint8_t* data = nullptr;
    const int length = getPartProgramData(getPartProgram(current), &data);
    if (length <= 0 || data == nullptr) return;
    const std::vector<uint8_t> program(data, data + length);
    Synth::setCurrentPart(kPreviewSound);
    setPartProgramData(getPartProgram(kPreviewSound), program.data(), length);
    Synth::setCurrentPart(current);
}
