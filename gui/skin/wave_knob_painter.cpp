// The waveform knob's frames: the skin's knob body, a dot at its rim where
// the pointer stands, the wave's shape in the lit colour and under it the
// wave's name in our pixel font, the same on every machine.
#include "gui/skin/wave_knob_painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "gui/skin/pixel_text.h"
#include "gui/skin/skin_palette.h"

namespace vintrel::skin {

namespace {

using gui::CDrawContext;
using gui::CPoint;
using gui::CRect;

enum class WaveShape { kSine, kTriangle, kSaw };

struct KnobWave {
    WaveShape shape;
    const char* name;
};

// The frames' waves in frame order, as the oscillator's waveform parameter
// names its items.
constexpr KnobWave kWaves[] = {
    {WaveShape::kSine, "Sin"},
    {WaveShape::kTriangle, "Tri"},
    {WaveShape::kSaw, "Saw"},
};

// The pointer's places, clockwise from the top, frame by frame: where a drag
// round the knob sets the frame's value, on the rim clear of the wave above
// and the name below.
constexpr double kPointerDegrees[] = {-150, 0, 150};
constexpr double kPointerRadius = 11.5;

// The square the knob's body takes, centred in the cell.
CRect bodyOf(const CRect& cell) {
    const int32_t size = std::min(cell.width(), cell.height());
    const int32_t left = cell.left + (cell.width() - size) / 2;
    const int32_t top = cell.top + (cell.height() - size) / 2;
    return {left, top, left + size, top + size};
}

CPoint centreOf(const CRect& cell) {
    const CRect body = bodyOf(cell);
    return {(body.left + body.right) / 2, (body.top + body.bottom) / 2};
}

// The wave's height at `phase` (one period from 0 to 1), from -1 to 1; at 1
// the next period begins, where a saw has fallen back.
double waveAt(WaveShape shape, double phase) {
    const double t = phase - std::floor(phase);
    switch (shape) {
        case WaveShape::kSine:
            return std::sin(2 * std::numbers::pi * t);
        case WaveShape::kTriangle:
            return t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4;
        case WaveShape::kSaw:
            return 2 * t - 1;
    }
    return 0;
}

// Where the wave's shape and its name go in a frame's cell.
CRect waveShapeBox(const CRect& cell) {
    const CPoint centre = centreOf(cell);
    return {centre.x - 8, centre.y - 9, centre.x + 9, centre.y - 1};
}

CRect waveNameBox(const CRect& cell) {
    const CPoint centre = centreOf(cell);
    return {centre.x - 9, centre.y - 1, centre.x + 10, centre.y + 8};
}

// One point a column, each joined to the one before.
void paintShape(CDrawContext& c, const CRect& box, WaveShape shape) {
    c.setFrameColor(kLit);
    c.setFillColor(kLit);
    const int32_t last = box.width() - 1;
    CPoint before;
    for (int32_t x = 0; x <= last; ++x) {
        const double height = waveAt(shape, double(x) / last);
        const CPoint at{box.left + x,
                        box.top + int32_t(std::lround((1 - height) / 2 * (box.height() - 1)))};
        if (x > 0) c.drawLine(before, at);
        c.fillRect({at.x, at.y, at.x + 1, at.y + 1});
        before = at;
    }
}

}  // namespace

void paintWaveKnob(CDrawContext& c, const SkinImage&, const CRect& cell, int32_t frame) {
    const CRect body = bodyOf(cell);
    c.setFillColor(kBody);
    c.setFrameColor(kBodyRim);
    c.drawEllipse({body.left + 1, body.top + 1, body.right - 1, body.bottom - 1},
                  gui::kDrawFilledAndStroked);
    const size_t k = std::min(size_t(std::max(frame, 0)), std::size(kWaves) - 1);
    const double angle = kPointerDegrees[k] * std::numbers::pi / 180;
    const CPoint centre = centreOf(cell);
    const int32_t x = centre.x + int32_t(std::lround(std::sin(angle) * kPointerRadius));
    const int32_t y = centre.y - int32_t(std::lround(std::cos(angle) * kPointerRadius));
    c.setFillColor(kPointer);
    c.fillRect({x - 1, y - 1, x + 1, y + 1});
    paintShape(c, waveShapeBox(cell), kWaves[k].shape);
    paintPixelText(c, waveNameBox(cell), kWaves[k].name, kPointer);
}

}  // namespace vintrel::skin
