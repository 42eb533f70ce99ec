// Control faces: a rim (or, on a button too low for its word, a plate), then
// the words or one symbol centred in what is left.
#include "gui/widgets/base/control_face.h"

#include <algorithm>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {

namespace {

// A filled triangle of `size` pixels along its base, pointing `dx`, `dy`
// (one of them 0) from the middle of `box`.
void drawArrow(CDrawContext& c, const CRect& box, int32_t size, int32_t dx, int32_t dy) {
    const int32_t depth = (size + 1) / 2;
    const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    for (int32_t step = 0; step < depth; ++step) {
        const int32_t half = step * (size / 2) / std::max(depth - 1, 1);
        // Rows of the triangle from its point back to its base.
        const int32_t along = step - depth / 2;
        if (dx != 0) {
            const int32_t x = cx + (dx > 0 ? -along : along);
            c.fillRect({x, cy - half, x + 1, cy + half + 1});
        } else {
            const int32_t y = cy + (dy > 0 ? -along : along);
            c.fillRect({cx - half, y, cx + half + 1, y + 1});
        }
    }
}

void drawCross(CDrawContext& c, const CRect& box, int32_t size) {
    const int32_t left = (box.left + box.right - size) / 2, top = (box.top + box.bottom - size) / 2;
    for (int32_t i = 0; i < size; ++i) {
        c.fillRect({left + i, top + i, left + i + 1, top + i + 1});
        c.fillRect({left + size - 1 - i, top + i, left + size - i, top + i + 1});
    }
}

void drawLines(CDrawContext& c, const CRect& box) {
    const int32_t width = std::min(box.width(), 2 * box.height() + 1);
    const int32_t left = (box.left + box.right - width) / 2;
    const int32_t rows = std::min(3, (box.height() + 1) / 2);
    const int32_t top = (box.top + box.bottom - (2 * rows - 1)) / 2;
    for (int32_t r = 0; r < rows; ++r)
        c.fillRect({left, top + 2 * r, left + width, top + 2 * r + 1});
}

// A folder: a tab on the left over a body.
void drawFolder(CDrawContext& c, const CRect& box) {
    const int32_t height = std::min(box.height(), 8), width = std::min(box.width(), height + 3);
    const int32_t left = (box.left + box.right - width) / 2,
                  top = (box.top + box.bottom - height) / 2;
    c.fillRect({left, top, left + width / 2, top + 1});
    c.fillRect({left, top + 1, left + width, top + height});
}

// Two sheets, the second over the first's lower right.
void drawSheets(CDrawContext& c, const CRect& box) {
    const int32_t width = std::min(box.width() - 2, 7), height = std::min(box.height() - 2, 6);
    if (width < 3 || height < 3) return;
    const int32_t left = (box.left + box.right - width - 2) / 2;
    const int32_t top = (box.top + box.bottom - height - 2) / 2;
    c.setFrameColor(c.getFillColor());
    c.drawRect({left, top, left + width, top + height});
    c.fillRect({left + 2, top + 2, left + width + 2, top + height + 2});
}

// The dot keeps two rows clear of its box's edges, where a button's picture
// draws its rim and the light ring inside it.
void drawDot(CDrawContext& c, const CRect& box) {
    const int32_t size = std::max(std::min({box.width() - 4, box.height() - 4, 5}), 1);
    const int32_t left = (box.left + box.right - size) / 2, top = (box.top + box.bottom - size) / 2;
    c.drawEllipse({left, top, left + size, top + size}, kDrawFilled);
}

// An arrow against a bar: the bar on the side it points to.
void drawArrowToBar(CDrawContext& c, const CRect& box, int32_t size, int32_t dx) {
    const int32_t depth = (size + 1) / 2;
    const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const int32_t bar = dx > 0 ? cx + depth / 2 + 1 : cx - depth / 2 - 2;
    c.fillRect({bar, cy - size / 2, bar + 1, cy + size / 2 + 1});
    drawArrow(c, {box.left - dx, box.top, box.right - dx, box.bottom}, size, dx, 0);
}

// One period of a wave across the box's middle.
void drawWave(CDrawContext& c, const CRect& box) {
    const int32_t width = std::min(box.width(), 9), height = std::min(box.height(), 5);
    const int32_t left = (box.left + box.right - width) / 2, cy = (box.top + box.bottom) / 2;
    for (int32_t x = 0; x < width; ++x) {
        const int32_t phase = x * 4 / width;  // up, top, down, bottom
        const int32_t y = phase == 0 || phase == 3 ? 0 : (phase == 1 ? -height / 2 : height / 2);
        c.fillRect({left + x, cy + y, left + x + 1, cy + y + 1});
    }
}

// A pencil from the lower left to the upper right, its point down.
void drawPencil(CDrawContext& c, const CRect& box) {
    const int32_t size = std::min({box.width(), box.height(), 9});
    const int32_t left = (box.left + box.right - size) / 2,
                  bottom = (box.top + box.bottom + size) / 2;
    for (int32_t i = 1; i < size; ++i) {
        const int32_t x = left + i, y = bottom - 1 - i;
        c.fillRect({x, y, x + 2, y + 1});
    }
    c.fillRect({left, bottom - 1, left + 1, bottom});
}

// An eighth note: a head at the lower left, its stem up the head's right
// side and a flag from the stem's top.
void drawNote(CDrawContext& c, const CRect& box) {
    const int32_t height = std::min(box.height(), 9);
    const int32_t left = (box.left + box.right - 6) / 2;
    const int32_t top = (box.top + box.bottom - height) / 2, bottom = top + height;
    c.fillRect({left, bottom - 3, left + 4, bottom - 1});
    c.fillRect({left + 1, bottom - 4, left + 3, bottom});
    c.fillRect({left + 3, top, left + 4, bottom - 2});
    c.fillRect({left + 4, top + 1, left + 5, top + 2});
    c.fillRect({left + 5, top + 2, left + 6, top + 4});
}

// A small play triangle and a pause's two bars beside it.
void drawStartStop(CDrawContext& c, const CRect& box) {
    const int32_t height = std::min(box.height(), 7) | 1;
    const int32_t width = (height + 1) / 2 + 5;
    const int32_t left = (box.left + box.right - width) / 2;
    const CRect play{left, box.top, left + (height + 1) / 2, box.bottom};
    drawArrow(c, play, height, 1, 0);
    const int32_t top = (box.top + box.bottom - height) / 2, bars = play.right + 1;
    c.fillRect({bars, top, bars + 1, top + height});
    c.fillRect({bars + 3, top, bars + 4, top + height});
}

// The two sides of a pan control, in the face's font.
void drawPanEnds(CDrawContext& c, const CRect& box, const ControlFace& face) {
    c.setFont(face.font.fontId, face.font.size, face.font.style);
    c.setFontColor(c.getFillColor());
    c.drawString("L", box, false, kLeftText);
    c.drawString("R", box, false, kRightText);
}

void drawSymbol(CDrawContext& c, const CRect& box, const ControlFace& face) {
    const FaceSymbol symbol = face.symbol;
    const int32_t size = std::max(std::min(box.width(), box.height()), 1);
    switch (symbol) {
        case FaceSymbol::kNone:
            break;
        case FaceSymbol::kPrevious:
            drawArrow(c, box, size | 1, -1, 0);
            break;
        case FaceSymbol::kNext:
            drawArrow(c, box, size | 1, 1, 0);
            break;
        case FaceSymbol::kUp:
            drawArrow(c, box, size | 1, 0, -1);
            break;
        case FaceSymbol::kMenu:
            drawArrow(c, box, std::min(size, 5) | 1, 0, 1);
            break;
        case FaceSymbol::kClose:
            drawCross(c, box, std::min(size, 7));
            break;
        case FaceSymbol::kList:
            drawLines(c, box);
            break;
        case FaceSymbol::kFile:
            drawFolder(c, box);
            break;
        case FaceSymbol::kCopy:
            drawSheets(c, box);
            break;
        case FaceSymbol::kSelect:
            drawDot(c, box);
            break;
        case FaceSymbol::kFirst:
            drawArrowToBar(c, box, std::min(size, 7) | 1, -1);
            break;
        case FaceSymbol::kLast:
            drawArrowToBar(c, box, std::min(size, 7) | 1, 1);
            break;
        case FaceSymbol::kWave:
            drawWave(c, box);
            break;
        case FaceSymbol::kPan:
            drawPanEnds(c, box, face);
            break;
        case FaceSymbol::kZoom:
            break;  // drawn on a stepper's buttons
        case FaceSymbol::kStartStop:
            drawStartStop(c, box);
            break;
        case FaceSymbol::kEdit:
            drawPencil(c, box);
            break;
        case FaceSymbol::kNote:
            drawNote(c, box);
            break;
    }
}

// A rimmed word on a button too low for its font's line between the rim's
// lines (the 11-pixel buttons of the librarian and the settings page) is
// drawn on a plate instead: a word running into a line reads as cut. The
// button decides, not the size its word was fitted in: a row of such
// buttons reads alike whatever size each word takes.
bool wantsPlate(const CRect& area, const ControlFace& face) {
    FontRequest line = face.font;
    line.size = 0;
    return face.rim && !face.label.empty() && area.height() < TextPainter::lineHeight(line) + 2;
}

constexpr CColor kPlate{72, 74, 78, 255};

}  // namespace

void drawStepMark(CDrawContext* context, const CRect& button, bool plus, const ControlFace& face,
                  CColor ink) {
    if (!context || button.isEmpty()) return;
    CDrawContext& c = *context;
    c.setFillColor(ink);
    c.setFrameColor(ink);
    const bool zoom = face.symbol == FaceSymbol::kZoom;
    const int32_t size = std::min({button.width(), button.height(), zoom ? 8 : 7}) | 1;
    const int32_t half = size / 2;
    const int32_t cx = (button.left + button.right) / 2 - (zoom ? 1 : 0);
    const int32_t cy = (button.top + button.bottom) / 2 - (zoom ? 1 : 0);
    if (zoom) {
        // The lens, and its handle towards the lower right.
        c.drawEllipse({cx - half - 1, cy - half - 1, cx + half + 2, cy + half + 2});
        c.drawLine({cx + half, cy + half}, {cx + half + 3, cy + half + 3});
    }
    const int32_t arm = zoom ? half - 1 : half;
    c.fillRect({cx - arm, cy, cx + arm + 1, cy + 1});
    if (plus) c.fillRect({cx, cy - arm, cx + 1, cy + arm + 1});
}

void drawControlFace(CDrawContext* context, const CRect& whole, const ControlFace& face, bool lit) {
    const CRect area = face.within(whole);
    if (!context || face.empty() || area.isEmpty()) return;
    CDrawContext& c = *context;
    const CColor ink = lit ? face.litInk : face.ink;
    CRect inside = area;
    if (wantsPlate(area, face)) {
        // Lit, the plate takes the word's light ink and the word the dark.
        c.setFillColor(lit ? face.ink : kPlate);
        c.fillRect(area);
    } else if (face.rim) {
        c.setFrameColor(ink);
        c.drawRect(area);
        inside = {area.left + 2, area.top + 2, area.right - 2, area.bottom - 2};
    }
    if (!face.label.empty()) {
        c.setFont(face.font.fontId, face.font.size, face.font.style);
        c.setFontColor(ink);
        c.drawString(face.label, area, false, kCenterText);
        return;
    }
    c.setFillColor(ink);
    drawSymbol(c, inside, face);
}

}  // namespace vintrel::gui
