// The check of where captions stand on the rendered window, as a musician
// reads them: a caption names the control its ink stands nearest, so it
// stands nearer what it names than any other control; and a row of like
// controls (of one kind, on one line, nothing between them) reads as one
// only when their captions stand on one side of them, in one size.
#pragma once

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/editor/captions/caption_check.h"
#include "gui/editor/captions/caption_layout.h"
#include "gui/editor/captions/page_captions.h"
#include "gui/editor/captions/window_reading.h"
#include "gui/widgets/displays/c_label_vx.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/menus/c_menu_simple.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/pixel_buffer.h"

namespace editor_test {

// The box of what a control draws over its frame's background, but the
// frame's captions: empty where it draws nothing.
inline vintrel::gui::CRect drawnBox(const ControlAt& control, const ShownFrame& frame,
                                    const std::vector<CaptionAt>& captions,
                                    const vintrel::gui::PixelBuffer& window) {
    using namespace vintrel::gui;
    CRect r = control.rect;
    r.bound(frame.rect);
    r.bound(window.bounds());
    CRect drawn;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            const bool onCaption =
                std::any_of(captions.begin(), captions.end(), [&](const CaptionAt& c) {
                    return c.frame == control.frame && c.box.pointInside({x, y});
                });
            if (!onCaption && ((window.at(x, y) ^ frame.groundAt({x, y})) & 0xffffff))
                drawn.unite({x, y, x + 1, y + 1});
        }
    return drawn;
}

// Where a control shows: what it draws, or for a label's text or a field's
// that takes no typing (which may be empty, a file's name before a file is
// loaded) the place where the text shows.
inline vintrel::gui::CRect shownBox(const ControlAt& control, const std::vector<ShownFrame>& frames,
                                    const std::vector<CaptionAt>& captions,
                                    const vintrel::gui::PixelBuffer& window) {
    const auto* field = dynamic_cast<const vintrel::gui::CTextEdit*>(control.view);
    if (dynamic_cast<const vintrel::gui::CLabelVx*>(control.view) ||
        (field && !field->getMouseEnabled()))
        return control.rect;
    const ShownFrame* frame = shownFrameOf(control.frame, frames);
    return frame ? drawnBox(control, *frame, captions, window) : vintrel::gui::CRect{};
}

// What each control shows, by its place in the list.
inline std::vector<vintrel::gui::CRect> shownBoxes(const std::vector<ControlAt>& controls,
                                                   const std::vector<ShownFrame>& frames,
                                                   const std::vector<CaptionAt>& captions,
                                                   const vintrel::gui::PixelBuffer& window) {
    std::vector<vintrel::gui::CRect> boxes;
    for (const ControlAt& c : controls)
        boxes.push_back(c.control() ? shownBox(c, frames, captions, window)
                                    : vintrel::gui::CRect{});
    return boxes;
}

// Whether a control stands in the column of a caption's named control,
// between the two (a stage column's curve knob under its caption, over the
// time slider the caption names): as near as the named one.
inline bool betweenCaptionAndNamed(const CaptionAt& c, const ControlAt& between,
                                   const std::vector<ControlAt>& controls) {
    return std::any_of(controls.begin(), controls.end(), [&](const ControlAt& named) {
        return named.frame == c.frame && named.control() && between.frame == c.frame &&
               c.caption->names(named.tag()) && inColumnAbove(c.box, between.rect, named.rect);
    });
}

// Whether a caption stands over or under the middle of a control: it reads
// as that control's name.
inline bool overTheMiddleOf(const vintrel::gui::CRect& ink, const vintrel::gui::CRect& control) {
    const int32_t middle = (control.left + control.right) / 2;
    return middle >= ink.left && middle < ink.right &&
           (ink.bottom <= control.top || ink.top >= control.bottom);
}

// Captions whose ink stands nearer some other control than the nearest
// control they name, or as near while over or under that control's middle
// and not over or under what they name: the musician takes a caption for
// the name of the control nearest it, and reads a caption over a control's
// middle as its name. A control is where a press on it acts (its
// rectangle), where it shows anything. A switch that is a rim round a
// clear inside (a pad cell's selection frame) holds the captions inside
// it, which name what it holds.
inline std::vector<std::string> captionsNearerAnother(
    const std::vector<DrawnText>& texts, const std::vector<vintrel::gui::CRect>& inks,
    const std::vector<ControlAt>& controls, const std::vector<vintrel::gui::CRect>& shown) {
    std::vector<std::string> faults;
    for (size_t k = 0; k < texts.size(); ++k) {
        const DrawnText& t = texts[k];
        const vintrel::gui::CRect& ink = inks[k];
        if (!t.caption || t.caption->caption->tags.empty() || ink.isEmpty()) continue;
        const CaptionAt& c = *t.caption;
        int32_t own = INT32_MAX;
        bool overOwn = false;
        for (size_t i = 0; i < controls.size(); ++i) {
            const ControlAt& control = controls[i];
            const bool named = control.frame == c.frame && c.caption->names(control.tag());
            if (shown[i].isEmpty() || (!named && !betweenCaptionAndNamed(c, control, controls)))
                continue;
            own = std::min(own, gapBetween(ink, control.rect));
            overOwn = overOwn || overTheMiddleOf(ink, control.rect);
        }
        if (own == INT32_MAX) continue;
        for (size_t i = 0; i < controls.size(); ++i) {
            const ControlAt& control = controls[i];
            const bool named = control.frame == c.frame && c.caption->names(control.tag());
            if (shown[i].isEmpty() || named || !pressable(control) ||
                betweenCaptionAndNamed(c, control, controls) ||
                gapToPicture(ink, control) == INT32_MAX)
                continue;
            const int32_t gap = gapBetween(ink, control.rect);
            const bool readAsItsName = gap == own && overTheMiddleOf(ink, control.rect) && !overOwn;
            if (gap > own || (gap == own && !readAsItsName)) continue;
            faults.push_back(whereText(t) + " stands " + std::to_string(gap) + " px from " +
                             std::to_string(control.tag()) + " of " + control.frame->getName() +
                             " and " + std::to_string(own) + " px from what it names");
            break;
        }
    }
    return faults;
}

// Words or controls this near each other on one line read as one row;
// like controls stacked this near leave room for one caption between them.
constexpr int32_t kRowReach = 40;
constexpr int32_t kLikeRowReach = 60;
constexpr int32_t kStackReach = 2 * vintrel::gui::kCaptionHeight + vintrel::gui::kPhraseGap;

enum class CaptionSide { kAbove, kBelow, kLeft, kRight };

inline CaptionSide sideOf(const vintrel::gui::CRect& caption, const vintrel::gui::CRect& control) {
    if (caption.bottom <= control.top) return CaptionSide::kAbove;
    if (caption.top >= control.bottom) return CaptionSide::kBelow;
    return caption.right <= control.left ? CaptionSide::kLeft : CaptionSide::kRight;
}

// The caption that names this control alone, if any.
inline const CaptionAt* ownCaption(const ControlAt& control,
                                   const std::vector<CaptionAt>& captions) {
    for (const CaptionAt& c : captions)
        if (c.frame == control.frame && c.caption->tags.size() == 1 &&
            c.caption->names(control.tag()))
            return &c;
    return nullptr;
}

// Whether a control shows its value as text (a display, a field, a menu
// showing its entry): such controls side by side read as one row of
// fields, whatever draws each.
inline bool showsValueText(const vintrel::gui::CView& view) {
    using namespace vintrel::gui;
    if (const auto* menu = dynamic_cast<const CMenuSimple*>(&view)) return menu->drawsText();
    return dynamic_cast<const CParamDisplay*>(&view) ||
           dynamic_cast<const CValueTextDisplay*>(&view);
}

// Controls of one kind: one class, or both showing their values as text.
inline bool oneKindOfControl(const ControlAt& a, const ControlAt& b) {
    const bool kind =
        typeid(*a.view) == typeid(*b.view) || (showsValueText(*a.view) && showsValueText(*b.view));
    return a.frame == b.frame && &a != &b && a.control() && b.control() && kind;
}

// Like controls on one line (the same top and height) near enough that
// their captions, wider than they, stand within a row's reach of each
// other, or stacked in one column (the same left and width) with room
// between them for one caption only (which reads as either's), no other
// control of their frame between them: one row of controls. Like controls
// farther apart read as two groups (the drum synth's noise knobs beside its
// pitch knobs, a send unit's pan knob over the next unit's volume knob),
// whose captions a musician does not read as one row's.
inline bool likeInARow(const ControlAt& a, const ControlAt& b,
                       const std::vector<ControlAt>& controls) {
    if (!oneKindOfControl(a, b)) return false;
    const vintrel::gui::CRect &ra = a.rect, &rb = b.rect;
    const bool line = ra.top == rb.top && ra.height() == rb.height() &&
                      std::max(ra.left - rb.right, rb.left - ra.right) <= kLikeRowReach;
    const bool column = ra.left == rb.left && ra.width() == rb.width() &&
                        std::max(ra.top - rb.bottom, rb.top - ra.bottom) <= kStackReach;
    if (!line && !column) return false;
    vintrel::gui::CRect between = a.rect;
    between.unite(b.rect);
    if (line) {
        between.left = std::min(a.rect.right, b.rect.right);
        between.right = std::max(a.rect.left, b.rect.left);
    } else {
        between.top = std::min(a.rect.bottom, b.rect.bottom);
        between.bottom = std::max(a.rect.top, b.rect.top);
    }
    return std::none_of(controls.begin(), controls.end(), [&](const ControlAt& c) {
        return &c != &a && &c != &b && c.frame == a.frame && c.control() &&
               c.rect.rectOverlap(between);
    });
}

inline int32_t captionSize(const CaptionAt& c) {
    vintrel::gui::FontRequest font = c.frame->captionFont();
    if (c.caption->fontSize) font.size = c.caption->fontSize;
    return vintrel::gui::fontLookFor(font).pixelSize;
}

// Like controls side by side in a row (or one over the other in a column),
// nothing between them, whose own captions stand on different sides of
// them or are drawn in different sizes: one kind of caption reads best
// placed one way, in one size.
inline std::vector<std::string> unevenRows(const std::vector<CaptionAt>& captions,
                                           const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlAt& a = controls[i];
        const CaptionAt* ca = a.control() ? ownCaption(a, captions) : nullptr;
        if (!ca) continue;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const ControlAt& b = controls[j];
            if (!likeInARow(a, b, controls)) continue;
            const CaptionAt* cb = ownCaption(b, captions);
            if (!cb) continue;
            const bool sides = sideOf(ca->box, a.rect) != sideOf(cb->box, b.rect);
            const bool sizes = captionSize(*ca) != captionSize(*cb);
            if (!sides && !sizes) continue;
            faults.push_back(std::string(a.frame->getName()) + " \"" + ca->caption->text +
                             "\" and \"" + cb->caption->text + "\" of the row of " +
                             std::to_string(a.tag()) + " and " + std::to_string(b.tag()) +
                             (sides ? " stand on different sides" : " are drawn") +
                             (sides && sizes ? " and" : "") +
                             (sizes ? " in sizes " + std::to_string(captionSize(*ca)) + " and " +
                                          std::to_string(captionSize(*cb))
                                    : ""));
        }
    }
    return faults;
}

// Captions of one frame drawn in two sizes: a panel reads in one size.
inline std::vector<std::string> framesInTwoSizes(const std::vector<CaptionAt>& captions) {
    std::map<const vintrel::gui::CModulFrameVx*, int32_t> largest;
    for (const CaptionAt& c : captions)
        largest[c.frame] = std::max(largest[c.frame], captionSize(c));
    std::vector<std::string> faults;
    for (const CaptionAt& c : captions)
        if (captionSize(c) < largest[c.frame])
            faults.push_back(std::string(c.frame->getName()) + " \"" + c.caption->text +
                             "\" is drawn " + std::to_string(captionSize(c)) +
                             " px among captions of " + std::to_string(largest[c.frame]));
    return faults;
}

}  // namespace editor_test
