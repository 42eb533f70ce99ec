// Reading the rendered window's pixels: the frames shown and the ground
// each draws, the box of ink a text leaves (measured by drawing it alone),
// which pixels stand out from the ground round them, and what a pixel
// belongs to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/editor/captions/caption_check.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/pixel_buffer.h"

namespace editor_test {

// A frame shown in the window: its rectangle there and the background it
// draws from (with the offset it draws it from).
struct ShownFrame {
    const vintrel::gui::CModulFrameVx* frame;
    vintrel::gui::CRect rect;
    const vintrel::gui::CBitmap* background;
    vintrel::gui::CPoint offset;

    // The background's pixel under a window point, 0 outside it.
    uint32_t groundAt(vintrel::gui::CPoint p) const {
        if (!background) return 0;
        return background->pixels().at(offset.x + p.x - rect.left, offset.y + p.y - rect.top);
    }
};

inline const ShownFrame* shownFrameOf(const vintrel::gui::CModulFrameVx* frame,
                                      const std::vector<ShownFrame>& frames) {
    const auto found = std::find_if(frames.begin(), frames.end(),
                                    [&](const ShownFrame& f) { return f.frame == frame; });
    return found == frames.end() ? nullptr : &*found;
}

// The clear pixels a text keeps on every side from what is not its ground.
constexpr int32_t kClearRound = 2;
// How far a pixel of ground may stray from the ground's colour, per channel:
// a panel's gradient changes by one step in some thirty rows.
constexpr int32_t kGroundTolerance = 6;

// The box round every pixel a text inks, drawn alone as it is drawn in the
// window: in its area, clipped to it, aligned and fitted as there. Empty for
// a text that inks nothing.
inline vintrel::gui::CRect inkOf(const DrawnText& t) {
    using namespace vintrel::gui;
    if (t.area.isEmpty()) return {};
    PixelBuffer alone(t.area.width(), t.area.height());
    const CRect all = alone.bounds();
    TextPainter::draw(alone, all, all, t.whole, t.font, t.align, 0xffffffff, t.truncate);
    CRect ink;
    for (int32_t y = 0; y < alone.height(); ++y)
        for (int32_t x = 0; x < alone.width(); ++x)
            if (alone.at(x, y)) ink.unite({x, y, x + 1, y + 1});
    if (ink.isEmpty()) return {};
    return ink.offset(t.area.left, t.area.top);
}

inline bool nearColour(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int32_t((a >> shift) & 0xff) - int32_t((b >> shift) & 0xff)) >
            kGroundTolerance)
            return false;
    return true;
}

// Chebyshev distance from a box to a pixel outside it: 1 beside it.
inline int32_t stepsFrom(const vintrel::gui::CRect& box, vintrel::gui::CPoint p) {
    return std::max({box.left - p.x, p.x - (box.right - 1), box.top - p.y, p.y - (box.bottom - 1)});
}

// What the checks read off a rendered window: the texts drawn with the
// boxes of their ink, the frames shown, the controls, and the pixels.
struct WindowReading {
    const std::vector<DrawnText>& texts;
    const std::vector<vintrel::gui::CRect>& inks;
    const std::vector<ShownFrame>& frames;
    const std::vector<ControlAt>& controls;
    const vintrel::gui::PixelBuffer& window;

    // What a pixel near a text belongs to: another text, a frame's edge
    // lines, or the view drawn there.
    std::string whatIsAt(vintrel::gui::CPoint p, const DrawnText* self) const {
        using namespace vintrel::gui;
        for (size_t j = 0; j < texts.size(); ++j)
            if (&texts[j] != self && inks[j].pointInside(p))
                return "the text \"" + texts[j].shown.text + "\" of " + texts[j].frame->getName();
        for (auto f = frames.rbegin(); f != frames.rend(); ++f)
            if (f->rect.pointInside(p) && !grownBy(f->rect, -kClearRound).pointInside(p))
                return std::string("the edge of ") + f->frame->getName();
        for (auto c = controls.rbegin(); c != controls.rend(); ++c)
            if (c->rect.pointInside(p))
                return "view " + std::to_string(c->tag()) + " of " + c->frame->getName();
        for (auto f = frames.rbegin(); f != frames.rend(); ++f)
            if (f->rect.pointInside(p)) return std::string("a picture on ") + f->frame->getName();
        return "a picture";
    }
};

}  // namespace editor_test
