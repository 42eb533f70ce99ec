// Vintrel_c: what replaces the pads in the editor: the sample browser of one
// of six sample categories, or the performance-set list; "Pad Display State"
// tells the editor which (0 the pads, 1 the browser, 2 the list).
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"

namespace {

// The number of sample category buttons. openSampleBrowser folds any button number into 0..5 with
// it.
constexpr int kSampleButtons = 6;
// kZoneLo and kZoneHi are sample pool value ids of the preview sound. closeSampleBrowser sets both
// to kTopKey.
constexpr int kZoneLo = 11;
constexpr int kZoneHi = 12;
constexpr int kTopKey = 127;

}  // namespace

// When both the browser and the performance-set view are on, the browser wins and the state is 1.
void Vintrel_c::updatePadDisplayState() {
    const int state = instrumentSettings_.isOn(0, VintrelGlo_c::kSampleBrowser)        ? 1
                      : instrumentSettings_.isOn(0, VintrelGlo_c::kPerformanceSetView) ? 2
                                                                                       : 0;
    instrumentSettings_.setValue(0, VintrelGlo_c::kPadDisplayState, state);
}

void Vintrel_c::openSampleBrowser(int folder, int button) {
    if (editorObject_ == nullptr) return;
    // A positive modulo, so negative numbers wrap as well: button -1 gives (-1 + 6) % 6 = 5, and
    // button 7 gives 1.
    const int b = ((button % kSampleButtons) + kSampleButtons) % kSampleButtons;
    const int open = plain_.sampleBrowserButton;
    // With the browser already open, pressing the open button closes it. Any other button only
    // moves the lit button to b, and showPadSampleBrowser is not called again.
    if (instrumentSettings_.isOn(0, VintrelGlo_c::kSampleBrowser)) {
        if (b == open) {
            instrumentSettings_.setValue(0, VintrelGlo_c::kSampleBrowser, 0);
            editorObject_->showPadSampleBrowser(folder, false);
            editorObject_->setSampleButton(b, false);
        } else {
            // After a close the open button is -1: nothing to release.
            if (open >= 0 && open < kSampleButtons) editorObject_->setSampleButton(open, false);
            editorObject_->setSampleButton(b, true);
        }
    } else {
        instrumentSettings_.setValue(0, VintrelGlo_c::kSampleBrowser, 1);
        editorObject_->showPadSampleBrowser(folder, true);
        editorObject_->setSampleButton(b, true);
    }
    // The state is recomputed only after kSampleBrowser has changed, then the editor is refreshed.
    // Reversing this order would show the old state.
    updatePadDisplayState();
    editorObject_->refreshPerformanceSetView();
    refreshEditorParameter(param_id::kPadDisplayState, true);
    // b is stored even when this press closed the browser. closeSampleBrowser stores -1 instead.
    plain_.sampleBrowserButton = b;
    refreshEditor();
}

// Besides closing the browser, this silences the preview sound. It releases the sound's voices,
// zeroes its trigger and sets its two zone values to 127.
void Vintrel_c::closeSampleBrowser() {
    if (editorObject_ == nullptr) return;
    instrumentSettings_.setValue(0, VintrelGlo_c::kSampleBrowser, 0);
    const int open = plain_.sampleBrowserButton;
    if (open >= 0 && open < kSampleButtons) editorObject_->setSampleButton(open, false);
    plain_.sampleBrowserButton = -1;
    updatePadDisplayState();
    editorObject_->refreshPerformanceSetView();
    refreshEditorParameter(param_id::kPadDisplayState, true);
    releasePartVoices(kPreviewSound);
    partSettings().setValue(kPreviewSound, SynGloIns_c::kTrigger, 0);
    samplePool_.setValue(kPreviewSound, kZoneLo, kTopKey);
    samplePool_.setValue(kPreviewSound, kZoneHi, kTopKey);
    refreshEditor();
    editorObject_->redrawFrame();
}

// The editor-side refresh runs only with an editor. The setting flips and refreshEditor is called
// in either case.
void Vintrel_c::togglePerformanceSetView() {
    const bool on = instrumentSettings_.isOn(0, VintrelGlo_c::kPerformanceSetView);
    instrumentSettings_.setValue(0, VintrelGlo_c::kPerformanceSetView, on ? 0 : 1);
    if (editorObject_ != nullptr) {
        updatePadDisplayState();
        editorObject_->refreshPerformanceSetView();
        refreshEditorParameter(param_id::kPadDisplayState, true);
    }
    refreshEditor();
}

// This only toggles when the view is on, so it never opens the view.
void Vintrel_c::closePerformanceSetView() {
    if (instrumentSettings_.isOn(0, VintrelGlo_c::kPerformanceSetView)) togglePerformanceSetView();
}
