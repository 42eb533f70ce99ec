// Vintrel_c: the sample display of the current sound: its width, its zoom
// (frames per pixel), the scroll position and scroll-bar size it stores in
// the sound's row, the zone it shows, and the slice display's marks.
//
//      0        60 px                                   width
//      |---------|-------------------------------------|
//                ^ the zone's start frame after scrollToStart
#include <algorithm>

#include "framework/base/params/parameter.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/sounds/slice_selector_ids.h"
#include "instrument/vintrel.h"
#include "sound/sources/samples/wave_sample.h"

namespace {

constexpr int kPadDisplayWidth = 362;
constexpr int kSliceDisplayWidth = 827;
constexpr int kMarkerMargin = 60;  // pixels between a marker and the edge
constexpr int kZones = 30;
// Steps above 13 clamp, so the widest zoom is 1 << 13 = 8192 frames per pixel.
constexpr int kMaxZoomStep = 13;
// Written only by stepDisplayedZone with a step of 0.
constexpr int kSampleDisplay = 23;  // synth globals: "Sample Display"

// A quotient whose divisor of 0 gives a huge value, which the limits then
// bring back into the slider's range.
double quotient(double a, double b) {
    return b == 0.0 ? 1e9 : a / b;
}

bool holdsData(const WaveSample_c* s) {
    return s != nullptr && s->getLeft() != nullptr;
}

}  // namespace

// Pad-like sounds get the narrow display; every other sound gets the wide slice display.
int Vintrel_c::getSampleDisplayWidth(int n) {
    return isPadLike(n) ? kPadDisplayWidth : kSliceDisplayWidth;
}

int Vintrel_c::zoomFactor(int n) const {
    const int step = soundSettings_.getValue(n, VintrelGloIns_c::kSampleDisplayZoom);
    // Step 0 gives 1 frame per pixel and step 3 gives 8; negative steps clamp to 0.
    return 1 << std::clamp(step, 0, kMaxZoomStep);
}

void Vintrel_c::scrollToStart(int n) {
    if (n < 0 || n >= kSoundCount) return;
    const WaveSample_c* s = samplePool_.getZone(n, 0);
    if (s == nullptr) return;
    // For a slice sound, the loop's edited slice is set to this slice, and the highlights are
    // redrawn only in selector mode 0.
    if (!isPadLike(n)) {
        const int loop = loopSlotOf(n);
        const int slice = sliceIndexOf(n);
        instrumentSettings_.setValue(0, VintrelGlo_c::kEditedSlice + loop, slice);
        if (sliceDisplay_.slices != nullptr &&
            instrumentSettings_.getValue(0, VintrelGlo_c::kSliceSelectorMode + loop) == 0) {
            for (int i = 0; i < kSlicesPerLoop; ++i)
                sliceDisplay_.slices[i].highlighted = i == slice;
        }
        refreshEditorParameter(slice_selector::idOfLoop(loop), true);
    }
    double d = 0.0;
    const int frames = s->getLength();
    if (frames > 0) {
        const double z = zoomFactor(n);
        // beyond is how many frames lie past one screenful, and the slider runs 0..1 over it.
        // Example: 100000 frames, width 362, zoom 8 gives beyond = 97104; start 50000 gives (50000
        // - 480) / 97104 ≈ 0.51, which puts the start 60 pixels from the left edge. A sample
        // shorter than the screen gives a negative quotient, which clamps to 0.
        const double beyond = frames - getSampleDisplayWidth(n) * z;
        d = std::clamp(quotient(s->getStartFrame(), beyond) - quotient(kMarkerMargin * z, beyond),
                       0.0, 1.0);
    }
    soundSettings_.setNormalized(n, VintrelGloIns_c::kSampleDisplaySlider, static_cast<float>(d));
    refreshEditorParameter(param_id::loopSampleDisplay(0, param_id::kDisplayScroll), true);
}

void Vintrel_c::keepMarkersInView(int n) {
    if (n < 0 || n >= kSoundCount) return;
    const WaveSample_c* s = samplePool_.getZone(n, 0);
    if (s == nullptr) return;
    const int z = zoomFactor(n);
    // previousZoom is the zoom of the last call; while it is below 1, the call only records the
    // zoom.
    const int p = plain_.previousZoom;
    const double frames = s->getLength();
    if (p >= 1 && frames >= 1) {
        const double w = getSampleDisplayWidth(n);
        const double old = soundSettings_.getNormalized(n, VintrelGloIns_c::kSampleDisplaySlider);
        // first and last are the frames that were visible under the old zoom, taken from the
        // stored slider position.
        const double first = (frames - p * w) * old;
        const double last = first + p * w;
        const double t = quotient(1.0, frames - z * w);
        const double u = z * t * kMarkerMargin;
        const double start = s->getStartFrame();
        const double end = s->getEndFrame();
        double position = old;
        // If the start marker was visible, it stays 60 px from the left edge at the new zoom.
        // Otherwise, if the end marker was visible, it stays 60 px from the right edge. If neither
        // was, the position is unchanged.
        if (start >= first && start <= last) {
            position = start * t - u;
        } else if (end >= first && end <= last) {
            position = (end - z * w) * t + u;
        }
        soundSettings_.setNormalized(n, VintrelGloIns_c::kSampleDisplaySlider,
                                     static_cast<float>(std::clamp(position, 0.0, 1.0)));
        refreshEditorParameter(param_id::loopSampleDisplay(0, param_id::kDisplayScroll), true);
    }
    // Recorded even when nothing moved, so the next call compares against this zoom.
    plain_.previousZoom = z;
}

void Vintrel_c::updateScrollBarSize(int n) {
    if (n < 0 || n >= kSoundCount) return;
    const int zone = soundSettings_.getValue(n, VintrelGloIns_c::kSampleDisplayZone);
    const WaveSample_c* s = samplePool_.getZone(n, zone);
    if (s == nullptr || s->getLength() < 1) return;
    // The visible fraction of the zone: width 362 at zoom 4 over 2896 frames gives 0.5; it clamps
    // to 1 when the whole zone fits.
    const double size =
        static_cast<double>(getSampleDisplayWidth(n)) * zoomFactor(n) / s->getLength();
    soundSettings_.setNormalized(n, VintrelGloIns_c::kSampleDisplaySliderSize,
                                 static_cast<float>(std::clamp(size, 0.0, 1.0)));
    refreshEditorParameter(param_id::padSampleDisplay(param_id::kDisplayScrollBarSize), true);
}

void Vintrel_c::stepDisplayedZone(int n, int d) {
    if (n < 0 || n >= kSoundCount) return;
    // The step starts from plain_.displayedZone, not from the sound's stored zone setting.
    const int old = std::clamp(plain_.displayedZone, 0, kZones - 1);
    auto show = [&](int zone) {
        plain_.displayedZone = zone;
        soundSettings_.setValue(n, VintrelGloIns_c::kSampleDisplayZone, zone);
        updateScrollBarSize(n);
        plain_.displayedZoneSample = samplePool_.getZone(n, zone);
    };
    // d is clamped before the add so no step can overflow, and the sum clamps to 0..29: old 28
    // plus d 5 gives 29.
    show(std::clamp(old + std::clamp(d, -kZones, kZones), 0, kZones - 1));
    // A nonzero step that hit an end leaves the zone unchanged and returns without a refresh.
    if (d != 0 && plain_.displayedZone == old) return;
    // A zone without sample data is not kept; the old zone is shown again.
    if (!holdsData(plain_.displayedZoneSample)) show(old);
    // Only a step of 0 sets the display flag: 1 when the shown zone holds data, 0 when it does
    // not.
    if (d == 0) {
        synthSettings().setValue(0, kSampleDisplay, holdsData(plain_.displayedZoneSample) ? 1 : 0);
    }
    refreshEditor();
}

void Vintrel_c::clearSlicePlayingFlags() {
    // Nothing is done while no slice display is attached.
    if (sliceDisplay_.slices == nullptr) return;
    for (int i = 0; i < kSlicesPerLoop; ++i) sliceDisplay_.slices[i].playing = false;
}
