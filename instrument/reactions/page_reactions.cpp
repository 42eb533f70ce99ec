// Vintrel_c: the reactions that concern the editor's pages and displays:
// mute and solo of the sound groups, the edit mode's memory of the edited
// sound, the slice selectors, the pad display state, the pan law of all
// sounds, the note names, a pad's generator kind and the sample display.
#include <algorithm>

#include "instrument/editing/editor_pages.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

constexpr int kGroups = 7;           // the kit and six loops
constexpr int kSendEffectsView = 1;  // "Edit Mode" "SndFx"
constexpr int kSampleDisplay = 23;   // synth globals: "Sample Display"

}  // namespace

void Vintrel_c::reactToPageSwitches(const ParameterChange& c) {
    if (c.owner != &instrumentSettings_) return;
    const int p = c.p;
    if (p >= VintrelGlo_c::kGroupMute && p < VintrelGlo_c::kGroupSolo + kGroups) {
        const bool solo = p >= VintrelGlo_c::kGroupSolo;
        const int group = p - (solo ? VintrelGlo_c::kGroupSolo : VintrelGlo_c::kGroupMute);
        updateSolo(group, solo, 0, kGroups - 1, true);
    } else if (p == VintrelGlo_c::kEditMode) {
        const int page = synthSetting(SynGlo_c::kEditPage);
        if (!editor_pages::remembersSound(page)) return;
        const int lastEdited = VintrelGlo_c::kLastEditedSound + page;
        if (instrumentSettings_.getValue(0, VintrelGlo_c::kEditMode) == kSendEffectsView) {
            instrumentSettings_.setValue(0, lastEdited, getCurrentPart());
        } else {
            setCurrentPart(instrumentSettings_.getValue(0, lastEdited));
        }
    } else if (p >= VintrelGlo_c::kSliceSelectorMode &&
               p < VintrelGlo_c::kSliceSelectorMode + kLoopSlots) {
        showSliceGroups((getCurrentPart() - kFirstSliceSound) / kSlicesPerLoop);
    } else if (p >= VintrelGlo_c::kAllSlicesInOneGroup &&
               p < VintrelGlo_c::kAllSlicesInOneGroup + kLoopSlots) {
        setAllSlicesInOneGroup((getCurrentPart() - kFirstSliceSound) / kSlicesPerLoop,
                               instrumentSettings_.isOn(0, p));
    }
}

void Vintrel_c::reactToEditorViews(const ParameterChange& c) {
    const bool view = c.p == -1 || c.is(VintrelGlo_c::kSampleBrowser, &instrumentSettings_) ||
                      c.is(VintrelGlo_c::kPerformanceSetView, &instrumentSettings_);
    if (view && editorObject_ != nullptr) {
        updatePadDisplayState();
        editorObject_->refreshPerformanceSetView();
        refreshEditorParameter(param_id::kPadDisplayState, true);
    }
    if (c.is(VintrelGlo_c::kEditedPad, &instrumentSettings_)) {
        setCurrentPart(instrumentSettings_.getValue(0, VintrelGlo_c::kEditedPad) - 1);
    }
}

// A whole program's change rewrites the sound's own row; all rows are
// written when the system's pan law is new to them.
void Vintrel_c::applyPanMode(const ParameterChange& c) {
    if (!c.matches(SysGlo_c::kPanMode, &systemSettings())) return;
    VintrelTone_c* voice = soundVoice(0);
    if (voice == nullptr) return;
    const int mode = systemSettings().getValue(0, SysGlo_c::kPanMode);
    const bool all = c.p != -1 || mode != panModeApplied_;
    const int first = all ? 0 : std::clamp(c.n, 0, kSoundCount - 1);
    const int end = all ? kSoundCount : first + 1;
    for (int n = first; n < end; ++n) {
        if (Parameter_c* row = voice->panner().getParameter(n, PanVol_c::kPanMode))
            row->setValue(mode);
    }
    panModeApplied_ = mode;
}

void Vintrel_c::reactToPadChanges(const ParameterChange& c) {
    if (c.is(SysGlo_c::kNoteDisplayType, &systemSettings()) && opened_) {
        applyNoteDisplay();
        refreshEditor();
        requestDisplayUpdate();
    }
    if (c.n >= 0 && isPadLike(c.n)) {
        // The key map follows at the next idle tick (grooveParameterChanged).
        if (c.matches(VintrelGloIns_c::kGeneratorType, &soundSettings_)) refreshEditor();
        plain_.previewSoundPrimed = false;
    }
    VintrelTone_c* voice = soundVoice(0);
    if (voice != nullptr && c.n >= 0 && c.n < kSoundCount &&
        c.matches(VintrelGloIns_c::kFilterType, &soundSettings_)) {
        const int type = soundSettings_.getValue(c.n, VintrelGloIns_c::kFilterType);
        if (voice->filter().getValue(c.n, FilterSV3_c::kType) != type) {
            voice->filter().setValue(c.n, FilterSV3_c::kType, type);
        }
    }
}

void Vintrel_c::reactToSampleDisplay(const ParameterChange& c) {
    using namespace pool_layout;
    const int shown = synthSetting(kSampleDisplay);
    if (shown != 0) {
        plain_.displayedZone = std::clamp(plain_.displayedZone, 0, kZonesPerSet - 1);
        if (c.p == -1 || c.is(zoneParameter(plain_.displayedZone, kReverse), &samplePool_)) {
            refreshEditorParameter(param_id::padSampleDisplay(param_id::kDisplayZoomShown), true);
        }
    }
    if (c.owner == &samplePool_ && kindOfParameter(c.p) == kCmdLoadFilename) refreshEditor();
    if (c.n >= 0 && c.n < kSoundCount &&
        c.matches(VintrelGloIns_c::kSampleDisplayZoom, &soundSettings_)) {
        updateScrollBarSize(c.n);
    }
    if (shown > 0 &&
        (c.p == -1 || c.is(zoneParameter(plain_.displayedZone, kStartFrame), &samplePool_))) {
        refreshEditor();
    }
}
