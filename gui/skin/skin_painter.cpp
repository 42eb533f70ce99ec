// One painter per kind of image, chosen from a table; multi-image kinds paint
// each stacked image into its own cell of the strip.
#include "gui/skin/skin_painter.h"

#include "gui/skin/control_painters.h"
#include "gui/skin/skin_palette.h"
#include "gui/skin/wave_knob_painter.h"
#include "platform/gui/c_offscreen_context.h"

namespace vintrel::skin {

namespace {

using gui::CDrawContext;
using gui::CRect;

// A light outer and a dark inner edge, and on larger pictures four small
// screw heads in the corners. A frame as low as the kit file frame (60)
// holds its rows of buttons by its corners: no screw heads there.
void paintEdges(CDrawContext& c, const CRect& r) {
    constexpr int32_t kLowest = 60;
    c.setFrameColor(kEdgeLight);
    c.drawRect(r);
    c.setFrameColor(kEdgeDark);
    c.drawRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    if (r.width() <= kLowest || r.height() <= kLowest) return;
    c.setFillColor(kBody);
    c.setFrameColor(kBodyRim);
    for (const auto& [x, y] : {std::pair{r.left + 4, r.top + 4},
                               {r.right - 9, r.top + 4},
                               {r.left + 4, r.bottom - 9},
                               {r.right - 9, r.bottom - 9}})
        c.drawEllipse({x, y, x + 5, y + 5}, gui::kDrawFilledAndStroked);
}

// A vertical gradient inside the edges.
void paintPanel(CDrawContext& c, const SkinImage&, const CRect& r, int32_t) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
        c.setFillColor(
            mix(kPanelTop, kPanelBottom, double(y - r.top) / std::max(1, r.height() - 1)));
        c.fillRect({r.left, y, r.right, y + 1});
    }
    paintEdges(c, r);
}

// The edges only: the waveform under a display's overlay stays in sight.
void paintOverlay(CDrawContext& c, const SkinImage&, const CRect& r, int32_t) {
    paintEdges(c, r);
}

using Painter = void (*)(CDrawContext&, const SkinImage&, const CRect& cell, int32_t frame);

struct KindPainter {
    SkinKind kind;
    Painter paint;
};

}  // namespace

gui::PixelBuffer paintSkinImage(const SkinImage& image) {
    static const KindPainter kPainters[] = {
        {SkinKind::kPanel, paintPanel},
        {SkinKind::kKnob, paintKnob},
        {SkinKind::kNumberDial, paintNumberDial},
        {SkinKind::kDragModeSwitch, paintDragModeSwitch},
        {SkinKind::kButton, paintButton},
        {SkinKind::kPlainButton, paintButton},
        {SkinKind::kStackedButton, paintButton},
        {SkinKind::kCellFrame, paintCellFrame},
        {SkinKind::kPad, paintPad},
        {SkinKind::kRating, paintRating},
        {SkinKind::kHandle, paintHandle},
        {SkinKind::kMarker, paintMarker},
        {SkinKind::kRow, paintRow},
        {SkinKind::kDropMark, paintDropMark},
        {SkinKind::kIcon, paintIcon},
        {SkinKind::kOverlay, paintOverlay},
        {SkinKind::kWaveKnob, paintWaveKnob},
    };
    gui::COffscreenContext context(image.width, image.height, gui::kTransparentCColor);
    if (image.kind == SkinKind::kRadio || image.kind == SkinKind::kRadioPerCell) {
        paintRadio(context, image);
        return context.getPixels();
    }
    const int32_t cellHeight = image.height / image.frames;
    for (const KindPainter& p : kPainters) {
        if (p.kind != image.kind) continue;
        for (int32_t frame = 0; frame < image.frames; ++frame)
            p.paint(context, image, {0, frame * cellHeight, image.width, (frame + 1) * cellHeight},
                    frame);
    }
    return context.getPixels();
}

}  // namespace vintrel::skin
