// The check of the rims on the rendered window: a button's face, a
// switch's picture and each cell of a radio grid draw a rim round what a
// press acts on; every rim shows whole (nothing covers it, its frame does
// not cut it off) and keeps a clear pixel between it and any other line (a
// frame's edge, another rim): a rim right against a line reads as one with
// it.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gui/editor/captions/caption_check.h"
#include "gui/editor/captions/control_faces.h"
#include "gui/editor/captions/window_reading.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/pixel_buffer.h"
#include "platform/gui/text_painter.h"

namespace editor_test {

// The pixels round a rectangle's edge.
inline std::vector<vintrel::gui::CPoint> outline(const vintrel::gui::CRect& r) {
    std::vector<vintrel::gui::CPoint> points;
    for (int32_t x = r.left; x < r.right; ++x)
        points.insert(points.end(), {{x, r.top}, {x, r.bottom - 1}});
    for (int32_t y = r.top + 1; y < r.bottom - 1; ++y)
        points.insert(points.end(), {{r.left, y}, {r.right - 1, y}});
    return points;
}

// Whether a button's picture is a rim round a clear inside, drawn over what
// it holds (a pad cell's selection frame): its rim is the cell's border,
// which what the cell holds may cover. A switch drawn over what lies under
// it elsewhere (the insert slots' stacked switches leave clear the rows the
// next one covers) keeps its whole rim in sight.
inline bool clearFrame(const vintrel::gui::COnOffButtonVx& button, const vintrel::gui::CRect& r) {
    const vintrel::gui::PixelBuffer& strip = button.getBitmap()->pixels();
    const int32_t top = button.currentImage() * r.height();
    return button.getTransparency() && (strip.at(r.width() / 2, top + r.height() / 2) >> 24) == 0;
}

// A view drawn alone, as it draws itself in the window, on a clear buffer
// of its size: what of it is its own.
inline vintrel::gui::PixelBuffer drawnAlone(const vintrel::gui::CView& view) {
    using namespace vintrel::gui;
    const CRect size = view.getViewSize();
    PixelBuffer alone(size.width(), size.height());
    CDrawContext context(alone);
    context.setOffset({-size.left, -size.top});
    const_cast<CView&>(view).draw(&context);
    return alone;
}

// One rim: the outline of `box` (window coordinates), drawn by `control`,
// and the colour each of its pixels must show (none where the picture is
// clear there).
struct Rim {
    const ControlAt* control;
    vintrel::gui::CRect box;
    std::string what;
    std::map<std::pair<int32_t, int32_t>, std::vector<uint32_t>> wanted;
    // A face's rim, which the face draws itself (a button's, a menu's),
    // rather than a picture's.
    bool face = false;
    // A radio cell's rim, checked against its panel only: what the page
    // lays over a grid's edge is another frame's.
    bool cell = false;
};

// A face's rim: round its word or symbol, in the face's ink or its lit
// ink; a button's face over its mouse area, a menu's over the whole menu. A
// face too low for its font's line draws a plate, no rim.
inline bool faceRim(const ControlAt& c, Rim& rim) {
    using namespace vintrel::gui;
    const CControl* control = c.control();
    const ControlFace face = control ? faceOf(*control) : ControlFace{};
    if (!face.rim) return false;
    CRect area = c.rect;
    if (dynamic_cast<const CControlVx*>(c.view)) area.bound(c.mouseArea);
    area = face.within(area);
    FontRequest line = face.font;
    line.size = 0;
    if (!face.label.empty() && area.height() < TextPainter::lineHeight(line) + 2) return false;
    rim = {&c, area, "the rim of " + std::to_string(c.tag()), {}, true};
    for (const CPoint& p : outline(area))
        rim.wanted[{p.x, p.y}] = {face.ink.toPixel() & 0xffffff, face.litInk.toPixel() & 0xffffff};
    return true;
}

// A switch's picture's box, at the picture's edge or a pixel inside:
// where the picture is opaque.
inline bool pictureRim(const ControlAt& c, Rim& rim) {
    using namespace vintrel::gui;
    const auto* button = dynamic_cast<const COnOffButtonVx*>(c.view);
    if (!button || !button->getBitmap() || clearFrame(*button, c.rect)) return false;
    const PixelBuffer& strip = button->getBitmap()->pixels();
    const int32_t top = button->currentImage() * c.rect.height();
    auto wantedAt = [&](CPoint p) { return strip.at(p.x - c.rect.left, top + p.y - c.rect.top); };
    for (const CRect& ring : {c.rect, grownBy(c.rect, -1)}) {
        rim = {&c, ring, "the rim of " + std::to_string(c.tag()), {}};
        for (const CPoint& p : outline(ring))
            if (const uint32_t want = wantedAt(p); (want >> 24) == 0xff)
                rim.wanted[{p.x, p.y}] = {want & 0xffffff};
        // The outer ring is the box where most of it is drawn.
        if (2 * rim.wanted.size() > outline(ring).size()) return true;
    }
    return !rim.wanted.empty();
}

// Each cell's rim of a radio grid, at the cell's edge, as the grid draws
// it with its value now.
inline void radioRims(const ControlAt& c, std::vector<Rim>& rims) {
    using namespace vintrel::gui;
    const auto* radio = dynamic_cast<const CRadioButtonVx*>(c.view);
    if (!radio) return;
    const PixelBuffer alone = drawnAlone(*radio);
    const CRect size = radio->getViewSize();
    for (int32_t k = 0; k < radio->cellCount(); ++k) {
        CRect cell = radio->cellRect(k);
        cell.offset(c.rect.left - size.left, c.rect.top - size.top);
        // The rim is the box round what the picture draws in the cell.
        CRect box;
        for (int32_t y = cell.top; y < cell.bottom; ++y)
            for (int32_t x = cell.left; x < cell.right; ++x)
                if ((alone.at(x - c.rect.left, y - c.rect.top) >> 24) == 0xff)
                    box.unite({x, y, x + 1, y + 1});
        Rim rim{&c, box,   "cell " + std::to_string(k) + "'s rim of " + std::to_string(c.tag()),
                {}, false, true};
        for (const CPoint& p : outline(box))
            rim.wanted[{p.x, p.y}] = {alone.at(p.x - c.rect.left, p.y - c.rect.top) & 0xffffff};
        rims.push_back(std::move(rim));
    }
}

inline std::vector<Rim> rimsOf(const std::vector<ControlAt>& controls) {
    std::vector<Rim> rims;
    for (const ControlAt& c : controls) {
        Rim rim;
        if (faceRim(c, rim) || pictureRim(c, rim)) rims.push_back(std::move(rim));
        radioRims(c, rims);
    }
    return rims;
}

// Rims that do not show whole in the window: covered by another view or a
// frame's line, or cut off by the frame that holds them; a radio cell's
// rim (over whose edge a page may lay another frame) whole inside its
// panel, none of it cut off.
inline std::vector<std::string> hiddenRims(const std::vector<Rim>& rims,
                                           const std::vector<ShownFrame>& frames,
                                           const vintrel::gui::PixelBuffer& window) {
    std::vector<std::string> faults;
    for (const Rim& rim : rims) {
        const ShownFrame* panel = shownFrameOf(rim.control->frame, frames);
        int32_t missing = 0;
        for (const auto& [at, colours] : rim.wanted) {
            const vintrel::gui::CPoint p{at.first, at.second};
            const uint32_t shown = window.at(p.x, p.y) & 0xffffff;
            missing += rim.cell ? panel && !panel->rect.pointInside(p)
                                : std::find(colours.begin(), colours.end(), shown) == colours.end();
        }
        if (missing > 0)
            faults.push_back(std::string(rim.control->frame->getName()) + ": " +
                             std::to_string(missing) + " pixels of " + rim.what + " do not show");
    }
    return faults;
}

// Whether a pixel belongs to a view or a text: what stands beside a rim
// there is another control's, or a text the room round texts checks.
inline bool onViewOrText(vintrel::gui::CPoint p, const std::vector<vintrel::gui::CRect>& inks,
                         const std::vector<ControlAt>& controls) {
    return std::any_of(inks.begin(), inks.end(),
                       [&](const vintrel::gui::CRect& r) { return r.pointInside(p); }) ||
           std::any_of(controls.begin(), controls.end(),
                       [&](const ControlAt& c) { return c.rect.pointInside(p); });
}

// Whether a pixel of the ring round a rim stands out from the pixels
// beyond it, two to four steps farther out, where they are no view's or
// text's: a line or a mark is drawn there, where a panel's ground (whose
// gradient on a low frame changes a step every few rows) goes on as it is.
// Where every pixel beyond is another view's or a text's, nothing tells.
inline bool standsOut(vintrel::gui::CPoint p, vintrel::gui::CPoint out,
                      const std::vector<vintrel::gui::CRect>& inks,
                      const std::vector<ControlAt>& controls,
                      const vintrel::gui::PixelBuffer& window) {
    int32_t compared = 0;
    for (int32_t k = 2; k <= 4; ++k) {
        const vintrel::gui::CPoint beyond{p.x + k * out.x, p.y + k * out.y};
        if (!window.bounds().pointInside(beyond) || onViewOrText(beyond, inks, controls)) continue;
        ++compared;
        if (nearColour(window.at(p.x, p.y), window.at(beyond.x, beyond.y))) return false;
    }
    return compared > 0;
}

// The way out of a rectangle's edge at a pixel of its outline: up along
// the top, down along the bottom, else left or right.
inline vintrel::gui::CPoint outward(const vintrel::gui::CRect& r, vintrel::gui::CPoint p) {
    if (p.y == r.top) return {0, -1};
    if (p.y == r.bottom - 1) return {0, 1};
    return {p.x == r.left ? -1 : 1, 0};
}

// Rims with no clear pixel between them and a line of the pictures they
// stand on (a frame's edge, a table's line, a screw head): a pixel of the
// ring just outside a rim (but on other views and texts) that stands out
// from the pixels beyond it is a line the rim reads as one with.
inline std::vector<std::string> rimsAgainstLines(const std::vector<Rim>& rims,
                                                 const WindowReading& reading) {
    using namespace vintrel::gui;
    const PixelBuffer& window = reading.window;
    std::vector<std::string> faults;
    for (const Rim& rim : rims) {
        if (!rim.face || rim.wanted.empty()) continue;
        const CRect around = grownBy(rim.box, 1);
        for (const CPoint& p : outline(around)) {
            if (!window.bounds().pointInside(p) ||
                onViewOrText(p, reading.inks, reading.controls) ||
                !standsOut(p, outward(around, p), reading.inks, reading.controls, window))
                continue;
            faults.push_back(std::string(rim.control->frame->getName()) + ": " + rim.what +
                             " has no clear pixel between it and " + reading.whatIsAt(p, nullptr) +
                             " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
            break;
        }
    }
    return faults;
}

}  // namespace editor_test
