// Modulation depth displays.
#include "gui/widgets/displays/c_mod_depth_disp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vintrel::gui {

namespace {

// Past each distance, the slope and offset of the accelerated distance, plain
// and in semitones; the pieces join without steps.
struct Acceleration {
    // The table is read from the largest distance down, and the first row whose distance b exceeds
    // applies. At 90 both neighbouring plain rows give 180 (6·90−360 and 3·90−90).
    int32_t from;
    int32_t plainSlope, plainOffset;
    int32_t semitoneSlope, semitoneOffset;
};
constexpr Acceleration kAcceleration[] = {
    {120, 9, -720, 16, -1470},
    {90, 6, -360, 8, -510},
    {60, 3, -90, 4, -150},
    {30, 2, -30, 2, -30},
};

}  // namespace

CModDepthDisp::CModDepthDisp(const CRect& size, CControlListenerVx* listener, int32_t tag,
                             SynthAccess_i* synth, CBitmap* background)
    : CValueTextDisplay(size, listener, tag, synth, background) {
    wheelMode_ = kWheelModDepth;
    doubleClickEnabled_ = true;
}

void CModDepthDisp::setValue(float value) {
    if (value != getEditedValue()) saved_ = -1;
    CValueTextDisplay::setValue(value);
}

void CModDepthDisp::onDoubleClick() {
    ValueEntry* e = entry(0);
    if (!e) return;
    // A saved depth below -0.99 means none is saved. The first double click keeps the edited depth
    // and sets 0.5, which shows as 0; the next puts the kept depth back.
    if (saved_ > -0.99f) {
        e->edited = saved_;
        saved_ = -1;
    } else {
        saved_ = e->edited;
        e->edited = 0.5f;
    }
}

int32_t CModDepthDisp::toCents(float v) const {
    const double r = semitones_;
    // Range 12 and v 0.75 give 1800 − 1200 = 600 cents, shown as 6:00.
    return int32_t(std::round(double(v) * 200 * r - 100 * r));
}

std::string CModDepthDisp::valueText() const {
    char text[64];
    if (semitones_ == 0) {
        std::snprintf(text, sizeof(text), "%1.4f", 2.0 * double(getCurrentValue()) - 1.0);
        return text;
    }
    const int32_t c = toCents(getCurrentValue());
    // The sign is printed on its own so that -50 cents reads -0:50; dividing -50 by 100 would lose
    // it.
    if (c < 0)
        std::snprintf(text, sizeof(text), "-%1d:%02d", -c / 100, -c % 100);
    else
        std::snprintf(text, sizeof(text), "%1d:%02d", c / 100, c % 100);
    return text;
}

int32_t CModDepthDisp::accelerate(int32_t b) const {
    for (const Acceleration& a : kAcceleration) {
        if (b <= a.from) continue;
        return semitones_ ? a.semitoneSlope * b + a.semitoneOffset
                          : a.plainSlope * b + a.plainOffset;
    }
    // Distances of 30 or less pass unchanged.
    return b;
}

float CModDepthDisp::pointToValue(CPoint where) {
    saved_ = -1;
    // The distance is positive above the centre line.
    const int32_t p = (size_.top + size_.height() / 2) - where.y;
    const float sign = p >= 0 ? 1.0f : -1.0f;
    const float accelerated = float(accelerate(std::abs(p)));
    // With a semitone range, one accelerated pixel is one cent. Range 12 scales by 2400, so 60
    // pixels, accelerated to 90, add 90 cents to the value the gesture began at. Without a range,
    // 3000 accelerated pixels make a full range. Nothing is clamped here.
    const float scale = semitones_ ? float(semitones_) * 200.0f : 3000.0f;
    return gestureStartValue_ + sign * accelerated / scale;
}

}  // namespace vintrel::gui
