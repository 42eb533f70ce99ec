// The control images: knobs with a pointer turning over 300 degrees, number
// dials, buttons and pads from dark to lit, cell frames whose rim lights, rating segments,
// handles, markers, list rows and icons, and radio grids.
#include "gui/skin/control_painters.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "gui/skin/pixel_text.h"
#include "gui/skin/skin_palette.h"

namespace vintrel::skin {

namespace {

using gui::CDrawContext;
using gui::CPoint;
using gui::CRect;

constexpr double kKnobTurnDegrees = 300;

double litShare(int32_t frame, int32_t frames) {
    return frames > 1 ? double(frame) / (frames - 1) : 0.0;
}

CRect inset(const CRect& r, int32_t by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// A box with a rim, filled from dark towards lit by `share`.
void paintBox(CDrawContext& c, const CRect& r, double share) {
    c.setFillColor(mix(kOff, kLit, share));
    c.setFrameColor(share > 0.5 ? kPointer : kBodyRim);
    c.drawRect(r, gui::kDrawFilledAndStroked);
}

// The icon's mark, one per icon family: a square, a play triangle, an arrow
// into a tray, a folder.
enum class Mark { kSquare, kPlay, kLoad, kFolder };

struct IconRow {
    int32_t id;
    Mark mark;
    bool selected;
};

constexpr IconRow kIcons[] = {
    {72, Mark::kSquare, false},  {73, Mark::kPlay, false}, {74, Mark::kLoad, false},
    {75, Mark::kSquare, true},   {76, Mark::kPlay, true},  {77, Mark::kLoad, true},
    {127, Mark::kFolder, false},
};

}  // namespace

void paintKnob(CDrawContext& c, const SkinImage& image, const CRect& cell, int32_t frame) {
    const int32_t size = std::min(cell.width(), cell.height());
    const int32_t left = cell.left + (cell.width() - size) / 2;
    const int32_t top = cell.top + (cell.height() - size) / 2;
    const CRect body{left + 1, top + 1, left + size - 1, top + size - 1};
    c.setFillColor(kBody);
    c.setFrameColor(kBodyRim);
    c.drawEllipse(body, gui::kDrawFilledAndStroked);
    // The pointer: from the top turned clockwise, -150 degrees at the first
    // frame to +150 at the last.
    const double degrees = -kKnobTurnDegrees / 2 + kKnobTurnDegrees * litShare(frame, image.frames);
    const double angle = degrees * std::numbers::pi / 180;
    const double cx = left + size / 2.0, cy = top + size / 2.0, radius = size / 2.0 - 2;
    auto at = [&](double share) {
        return CPoint{int32_t(std::lround(cx + std::sin(angle) * radius * share)),
                      int32_t(std::lround(cy - std::cos(angle) * radius * share))};
    };
    c.setFrameColor(kPointer);
    c.setLineWidth(size >= 20 ? 2 : 1);
    c.drawLine(at(0.25), at(1.0));
    c.setLineWidth(1);
}

// Frame k shows the number k; a number above 0 (a dial that joins something,
// such as a link group) in the lit colour.
void paintNumberDial(CDrawContext& c, const SkinImage&, const CRect& cell, int32_t frame) {
    c.setFillColor(kOff);
    c.setFrameColor(kBodyRim);
    c.drawRect(cell, gui::kDrawFilledAndStroked);
    paintPixelText(c, inset(cell, 1), std::to_string(frame), frame > 0 ? kLit : kPointer);
}

// A plain button, which carries a word or symbol on its face, draws its
// rim at its image's edge to leave the word the most room; a stacked one
// ends its box above the rows a view below it covers (the next insert
// slot's switch, the insert frame's edge), leaving them clear, so its whole
// rim shows above that view.
void paintButton(CDrawContext& c, const SkinImage& image, const CRect& cell, int32_t frame) {
    const bool plain = image.kind == SkinKind::kPlainButton;
    CRect r = plain ? cell : inset(cell, 1);
    if (image.kind == SkinKind::kStackedButton)
        r = {cell.left, cell.top, cell.right, cell.bottom - image.rows};
    paintBox(c, r, litShare(frame, image.frames));
    if (plain || image.kind == SkinKind::kStackedButton || r.width() < 6 || r.height() < 6) return;
    c.setFillColor(frame > 0 ? kPointer : kEdgeDark);
    const int32_t mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    c.fillRect({mx - 1, my - 1, mx + 2, my + 2});
}

// Knob dragging's two states, each saying what it does: state 0 an arrow
// turning round a dot (a knob follows the pointer round it), state 1 an
// arrow up and down (a knob follows the pointer's height).
void paintDragModeSwitch(CDrawContext& c, const SkinImage&, const CRect& cell, int32_t frame) {
    const CRect r = inset(cell, 1);
    paintBox(c, r, 0.0);
    const int32_t mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    c.setFrameColor(kPointer);
    c.setFillColor(kPointer);
    if (frame == 0) {
        c.drawEllipse({mx - 4, my - 4, mx + 5, my + 5});
        c.fillRect({mx, my, mx + 1, my + 1});
        // The ring opens at the top right, where the arrow head points on.
        c.setFillColor(kOff);
        c.fillRect({mx + 1, my - 5, mx + 4, my - 1});
        c.setFillColor(kPointer);
        c.fillRect({mx + 1, my - 6, mx + 2, my - 1});
        c.fillRect({mx + 2, my - 5, mx + 3, my - 2});
        c.fillRect({mx + 3, my - 4, mx + 4, my - 3});
        return;
    }
    c.drawLine({mx, my - 5}, {mx, my + 6});
    for (int32_t d = 1; d <= 2; ++d) {
        c.fillRect({mx - d, my - 5 + d, mx + d + 1, my - 4 + d});
        c.fillRect({mx - d, my + 5 - d, mx + d + 1, my + 6 - d});
    }
}

// The rim alone, two pixels at most, lit when selected: what lies inside (the
// cell's name, value, controls and their captions) shows through, so it stays
// readable on a selected cell. The top rim leaves its right part open: the
// group dial in the cell's top right corner takes its caption there, where
// the kit frame over the first row leaves no room above the rim.
void paintCellFrame(CDrawContext& c, const SkinImage&, const CRect& cell, int32_t frame) {
    constexpr int32_t kOpenFrom = 33;
    constexpr int32_t kRightFrom = 2;
    const int32_t rims = frame > 0 ? 2 : 1;
    c.setFillColor(frame > 0 ? kLit : kBodyRim);
    for (int32_t k = 0; k < rims; ++k) {
        const CRect r = inset(cell, k);
        c.fillRect({r.left, r.top, cell.left + kOpenFrom, r.top + 1});
        c.fillRect({r.left, r.top, r.left + 1, r.bottom});
        c.fillRect({r.left, r.bottom - 1, r.right, r.bottom});
        c.fillRect({r.right - 1, cell.top + kRightFrom, r.right, r.bottom});
    }
}

void paintPad(CDrawContext& c, const SkinImage&, const CRect& cell, int32_t frame) {
    c.setFillColor(frame ? mix(kLit, kPointer, 0.2) : kBody);
    c.setFrameColor(frame ? kPointer : kBodyRim);
    c.drawRect(cell, gui::kDrawFilledAndStroked);
    c.setFrameColor(kEdgeDark);
    c.drawRect(inset(cell, 2));
}

// Frame k lights the first k segments.
void paintRating(CDrawContext& c, const SkinImage& image, const CRect& cell, int32_t frame) {
    const int32_t segments = image.frames - 1;
    const int32_t width = cell.width() / segments;
    for (int32_t s = 0; s < segments; ++s) {
        const CRect box{cell.left + s * width + 1, cell.top + 2, cell.left + (s + 1) * width - 1,
                        cell.bottom - 2};
        paintBox(c, box, s < frame ? 1.0 : 0.0);
    }
}

// A tall handle travels to within a pixel of its frame's edge at either end
// (the envelope sliders reach the panel's bottom rim and the insert frame
// below the filter): its face leaves clear rows above and below it, so the
// rim and the line beside it stay whole.
void paintHandle(CDrawContext& c, const SkinImage&, const CRect& cell, int32_t) {
    constexpr int32_t kTallHandle = 24;
    constexpr int32_t kClearRows = 3;
    const int32_t clear = cell.height() >= kTallHandle ? kClearRows : 0;
    const CRect face{cell.left, cell.top + clear, cell.right, cell.bottom - clear};
    c.setFillColor(mix(kBodyRim, kPointer, 0.6));
    c.setFrameColor(kEdgeDark);
    c.drawRect(face, gui::kDrawFilledAndStroked);
    if (face.height() < 8 || face.width() < 8) return;
    c.setFrameColor(kEdgeDark);
    const int32_t my = (face.top + face.bottom) / 2;
    c.drawLine({face.left + 2, my}, {face.right - 2, my});
}

// A triangle pointing up from the bottom edge.
void paintMarker(CDrawContext& c, const SkinImage&, const CRect& cell, int32_t) {
    c.setFillColor(kLit);
    for (int32_t row = 0; row < cell.height(); ++row) {
        const int32_t half = row * cell.width() / (2 * cell.height());
        const int32_t mid = (cell.left + cell.right) / 2;
        c.fillRect({mid - half, cell.top + row, mid + half + 1, cell.top + row + 1});
    }
}

void paintRow(CDrawContext& c, const SkinImage& image, const CRect& cell, int32_t) {
    const bool selected = image.id == 71;
    c.setFillColor(selected ? kSelectedRow : kRow);
    c.fillRect(cell);
    c.setFrameColor(selected ? kLit : kRowLine);
    c.drawLine({cell.left, cell.bottom - 1}, {cell.right, cell.bottom - 1});
    if (selected) c.drawLine({cell.left, cell.top}, {cell.right, cell.top});
}

// Transparent but for a two-pixel line at the top (68) or the bottom (69).
void paintDropMark(CDrawContext& c, const SkinImage& image, const CRect& cell, int32_t) {
    c.setFillColor(kLit);
    const int32_t y = image.id == 68 ? cell.top : cell.bottom - 2;
    c.fillRect({cell.left, y, cell.right, y + 2});
}

void paintIcon(CDrawContext& c, const SkinImage& image, const CRect& cell, int32_t) {
    const auto* row = std::find_if(std::begin(kIcons), std::end(kIcons),
                                   [&](const IconRow& r) { return r.id == image.id; });
    if (row == std::end(kIcons)) return;
    const CRect box = inset(cell, 1);
    c.setFillColor(row->selected ? kSelectedRow : kRow);
    c.setFrameColor(row->selected ? kLit : kBodyRim);
    c.drawRect(box, gui::kDrawFilledAndStroked);
    c.setFillColor(row->selected ? kLit : kPointer);
    c.setFrameColor(row->selected ? kLit : kPointer);
    const int32_t mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;
    switch (row->mark) {
        case Mark::kSquare:
            c.fillRect({mx - 2, my - 2, mx + 2, my + 2});
            break;
        case Mark::kPlay:
            for (int32_t d = 0; d < 4; ++d)
                c.fillRect({mx - 2 + d, my - 3 + d, mx - 1 + d, my + 4 - d});
            break;
        case Mark::kLoad:
            c.drawLine({mx, box.top + 2}, {mx, box.bottom - 2});
            c.drawLine({mx - 3, my}, {mx, box.bottom - 2});
            c.drawLine({mx + 3, my}, {mx, box.bottom - 2});
            break;
        case Mark::kFolder:
            c.fillRect({box.left + 1, box.top + 2, box.right - 1, box.bottom - 1});
            break;
    }
}

namespace {

// The shapes a grid's cells show where a word would not fit them: the
// drum synth's modulation waves and the filter types' responses.
enum class CellMark { kSine, kTriangle, kSaw, kNoise, kLowPass, kHighPass, kBandPass, kBandReject };

struct CellMarks {
    int32_t id;
    CellMark marks[4];
};

constexpr CellMarks kCellMarks[] = {
    {16, {CellMark::kSine, CellMark::kTriangle, CellMark::kSaw, CellMark::kNoise}},
    {34, {CellMark::kLowPass, CellMark::kHighPass, CellMark::kBandPass, CellMark::kBandReject}},
};

// The mark's height at x, a share of the box's width from 0 to 1: 0 at the
// bottom, 1 at the top.
double markHeight(CellMark mark, double x) {
    constexpr double kNoise[] = {0.4, 0.9, 0.1, 0.6, 0.3, 1.0, 0.0, 0.7, 0.2, 0.8, 0.5, 0.0};
    switch (mark) {
        case CellMark::kSine:
            return 0.5 + 0.5 * std::sin(2 * std::numbers::pi * x);
        case CellMark::kTriangle:
            return x < 0.5 ? 2 * x : 2 - 2 * x;
        case CellMark::kSaw:
            return x < 0.5 ? 0.5 + x : x - 0.5;
        case CellMark::kNoise:
            return kNoise[std::min(size_t(x * std::size(kNoise)), std::size(kNoise) - 1)];
        case CellMark::kLowPass:
            return x < 0.5 ? 0.8 : std::max(0.8 - 1.6 * (x - 0.5), 0.0);
        case CellMark::kHighPass:
            return x > 0.5 ? 0.8 : std::max(0.8 - 1.6 * (0.5 - x), 0.0);
        case CellMark::kBandPass:
            return std::max(1.0 - 2.8 * std::abs(x - 0.5), 0.0);
        case CellMark::kBandReject:
            return std::min(2.8 * std::abs(x - 0.5), 0.8);
    }
    return 0;
}

// The mark drawn through `box`, a pixel a column, each column joined to
// the next but for noise's scattered dots.
void paintMark(CDrawContext& c, const CRect& box, CellMark mark) {
    const int32_t w = box.width(), h = box.height();
    int32_t previous = -1;
    for (int32_t x = 0; x < w; ++x) {
        const double share = w > 1 ? double(x) / (w - 1) : 0.0;
        const int32_t y = box.top + int32_t(std::lround((1.0 - markHeight(mark, share)) * (h - 1)));
        // Noise scatters its dots; the other marks are lines.
        const bool joined = previous >= 0 && mark != CellMark::kNoise;
        const int32_t from = joined ? std::min(previous, y) : y;
        const int32_t to = joined ? std::max(previous, y) : y;
        c.fillRect({box.left + x, from, box.left + x + 1, to + 1});
        previous = y;
    }
}

const CellMarks* marksOf(int32_t id) {
    for (const CellMarks& m : kCellMarks)
        if (m.id == id) return &m;
    return nullptr;
}

}  // namespace

// The rows and columns of a grid's cells that lie on or past the edge lines
// of the frame holding the grid: each cell's rim stands inside them, a
// pixel clear of the line beyond, and they are left clear for what lies
// under the grid to show.
struct CellMargins {
    int32_t id;
    int32_t right;
    int32_t bottom;
};

constexpr CellMargins kCellMargins[] = {
    // The effect panels' filter types: their last rows lie on and past
    // the panel's edge lines.
    {34, 0, 4},
};

CellMargins marginsOf(int32_t id) {
    for (const CellMargins& m : kCellMargins)
        if (m.id == id) return m;
    return {id, 0, 0};
}

// Two halves (all cells off above, all lit below), or with one image per
// cell, image k with cell k lit; a grid whose options are shapes shows
// each cell's shape, light on the dark cells and dark on the lit.
void paintRadio(CDrawContext& c, const SkinImage& image) {
    const bool perCell = image.kind == SkinKind::kRadioPerCell;
    const int32_t images = image.frames;
    const int32_t imageHeight = image.height / images;
    const int32_t cellWidth = image.width / image.columns, cellHeight = imageHeight / image.rows;
    const CellMarks* marks = marksOf(image.id);
    const CellMargins margins = marginsOf(image.id);
    for (int32_t k = 0; k < images; ++k) {
        for (int32_t cell = 0; cell < image.columns * image.rows; ++cell) {
            const int32_t col = cell % image.columns, row = cell / image.columns;
            // Each cell's rim at its edge: a cell's word or shape has the
            // most room inside it.
            const CRect box{col * cellWidth, k * imageHeight + row * cellHeight,
                            (col + 1) * cellWidth - margins.right,
                            k * imageHeight + (row + 1) * cellHeight - margins.bottom};
            const bool lit = perCell ? cell == k : k == 1;
            paintBox(c, box, lit ? 1.0 : 0.0);
            if (!marks || cell >= int32_t(std::size(marks->marks))) continue;
            // Two clear pixels inside the rim.
            c.setFillColor(lit ? kEdgeDark : kPointer);
            paintMark(c, inset(box, 3), marks->marks[cell]);
        }
    }
}

}  // namespace vintrel::skin
