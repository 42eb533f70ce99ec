// The check of the room round each text on the rendered window, in its real
// pixels: the box of ink a text leaves, measured by drawing it alone, keeps
// two clear pixels from anything else drawn (another text, a control's rim,
// a frame's edge line); the words of one row or column, and of a row of
// buttons with their captions, read in one size; a caption stands within
// reach of what its control draws, or on the place a press on it acts; and
// controls of one kind side by side have their captions on the same side.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "gui/editor/captions/caption_check.h"
#include "gui/widgets/displays/c_label_vx.h"
#include "platform/gui/c_param_display.h"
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

// What a pixel near a text belongs to: another text, a frame's edge lines,
// or the view drawn there.
inline std::string whatIsAt(vintrel::gui::CPoint p, const DrawnText& self,
                            const std::vector<DrawnText>& texts,
                            const std::vector<vintrel::gui::CRect>& inks,
                            const std::vector<ShownFrame>& frames,
                            const std::vector<ControlAt>& controls) {
    using namespace vintrel::gui;
    for (size_t j = 0; j < texts.size(); ++j)
        if (&texts[j] != &self && inks[j].pointInside(p))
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

// Whether a control's word stands on the plate its face draws (a button
// too low for its font's line between a rim's lines).
inline bool onPlate(const DrawnText& t) {
    using namespace vintrel::gui;
    const auto* vx = t.control ? dynamic_cast<const CControlVx*>(t.control->view) : nullptr;
    if (!vx || !t.buttonWord || !vx->face().rim) return false;
    FontRequest line = vx->face().font;
    line.size = 0;
    return t.area.height() < TextPainter::lineHeight(line) + 2;
}

// Whether a field's text keeps inside the rim of the box its field draws.
inline bool insideItsFieldBox(const DrawnText& t, const vintrel::gui::CRect& ink) {
    const auto* field = t.control && !t.word
                            ? dynamic_cast<const vintrel::gui::CParamDisplay*>(t.control->view)
                            : nullptr;
    if (!field || !field->showsFieldBox()) return false;
    const vintrel::gui::CRect inside = grownBy(t.control->rect, -1);
    return ink.left >= inside.left && ink.top >= inside.top && ink.right <= inside.right &&
           ink.bottom <= inside.bottom;
}

// What a text may stand near: a menu's or field's value is fitted to its
// own box by the display that draws it; a field's text that keeps inside
// its box's rim is held apart by that rim from all outside the box (what
// stands there is checked against the rim itself). A caption keeps clear
// of its own control's picture as of any other. A word on a plate keeps one
// clear pixel of plate round it: the plate's filled edge is no line for it
// to run into, and what lies beyond stands two pixels off.
inline std::vector<vintrel::gui::CRect> ownControls(const DrawnText& t,
                                                    const vintrel::gui::CRect& ink) {
    std::vector<vintrel::gui::CRect> own;
    if (t.control && !t.word)
        own.push_back(insideItsFieldBox(t, ink) ? grownBy(t.control->rect, kClearRound)
                                                : t.control->rect);
    return own;
}

// Texts with something other than their ground within two pixels of their
// ink: the ring round the ink box takes the colour most of it has, and a
// pixel of another colour there is another text, a rim, an edge or a
// picture.
inline std::vector<std::string> crowdedTexts(const std::vector<DrawnText>& texts,
                                             const std::vector<ShownFrame>& frames,
                                             const std::vector<ControlAt>& controls,
                                             const vintrel::gui::PixelBuffer& window) {
    using namespace vintrel::gui;
    std::vector<CRect> inks;
    for (const DrawnText& t : texts) inks.push_back(inkOf(t));
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const CRect& ink = inks[i];
        if (ink.isEmpty()) continue;
        CRect ring = grownBy(ink, kClearRound);
        ring.bound(window.bounds());
        std::map<uint32_t, int32_t> colours;
        for (int32_t y = ring.top; y < ring.bottom; ++y)
            for (int32_t x = ring.left; x < ring.right; ++x)
                if (!ink.pointInside({x, y})) ++colours[window.at(x, y) & 0xffffff];
        if (colours.empty()) continue;
        const uint32_t ground =
            std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        const std::vector<vintrel::gui::CRect> own = ownControls(texts[i], ink);
        const bool plate = onPlate(texts[i]);
        const CRect plateArea = texts[i].area;
        auto onOwn = [&](CPoint p) {
            if (plate && !plateArea.pointInside(p) && stepsFrom(ink, p) == kClearRound) return true;
            return std::any_of(own.begin(), own.end(),
                               [p](const CRect& r) { return r.pointInside(p); });
        };
        int32_t nearest = kClearRound + 1;
        CPoint at;
        for (int32_t y = ring.top; y < ring.bottom; ++y)
            for (int32_t x = ring.left; x < ring.right; ++x)
                if (!ink.pointInside({x, y}) && !nearColour(window.at(x, y), ground) &&
                    !onOwn({x, y}) && stepsFrom(ink, {x, y}) < nearest) {
                    nearest = stepsFrom(ink, {x, y});
                    at = {x, y};
                }
        if (nearest > kClearRound) continue;
        faults.push_back(whereText(texts[i]) + " stands " + std::to_string(nearest - 1) +
                         " px from " + whatIsAt(at, texts[i], texts, inks, frames, controls));
    }
    return faults;
}

// Words this near each other, on one line or in one column, read as one row.
constexpr int32_t kRowReach = 40;
constexpr int32_t kColumnReach = 12;

// Buttons of one size stacked in one column (the performance page's "Put
// Kit", "Put All", "Replace", then "Clear", "Clear All") read as one column
// of buttons, whose words read in one size.
inline bool stackedButtons(const DrawnText& a, const DrawnText& b) {
    if (!a.buttonWord || !b.buttonWord) return false;
    const vintrel::gui::CRect &ra = a.control->rect, &rb = b.control->rect;
    return ra.left == rb.left && ra.width() == rb.width() && ra.height() == rb.height() &&
           std::max(ra.top - rb.bottom, rb.top - ra.bottom) <= kRowReach;
}

inline bool oneRow(const DrawnText& a, const DrawnText& b) {
    const int32_t middleA = a.ink.top + a.ink.bottom, middleB = b.ink.top + b.ink.bottom;
    const bool line = std::abs(middleA - middleB) <= 4 && gapBetween(a.ink, b.ink) <= kRowReach;
    const bool column =
        a.caption && b.caption &&
        (std::abs(a.area.right - b.area.right) <= 1 || std::abs(a.area.left - b.area.left) <= 1) &&
        std::max(a.area.top - b.area.bottom, b.area.top - a.area.bottom) <= kColumnReach;
    return a.frame == b.frame && (line || column || stackedButtons(a, b));
}

// A button's word drawn smaller than a word beside it on the line its
// button spans, though their middles differ ("Kits", 6 pixels high between
// the kit arrows, beside "Next Kit"): the two read as one row. A menu's
// word stands in its rim as a field's value does, read apart from the
// captions of the columns beside it.
inline bool smallerBeside(const DrawnText& a, const DrawnText& b) {
    if (!a.buttonWord || !dynamic_cast<const vintrel::gui::CTouchAreaVx*>(a.control->view) ||
        !b.word || a.frame != b.frame || b.shown.look.pixelSize <= a.shown.look.pixelSize)
        return false;
    const vintrel::gui::CRect& line = a.control->rect;
    const int32_t middle = (b.ink.top + b.ink.bottom) / 2;
    return middle >= line.top && middle < line.bottom && gapBetween(a.ink, b.ink) <= kRowReach;
}

// A word drawn smaller than another of its row: one row reads in one size.
inline std::vector<std::string> smallerRowWords(const std::vector<DrawnText>& texts) {
    std::vector<std::string> faults;
    for (const DrawnText& a : texts) {
        if (!a.word) continue;
        for (const DrawnText& b : texts) {
            if (!b.word || b.shown.look.pixelSize <= a.shown.look.pixelSize || !oneRow(a, b))
                continue;
            faults.push_back(whereText(a) + " is drawn " + std::to_string(a.shown.look.pixelSize) +
                             " px in a row with " + whereText(b) + " at " +
                             std::to_string(b.shown.look.pixelSize));
            break;
        }
    }
    for (const DrawnText& a : texts) {
        for (const DrawnText& b : texts) {
            if (!smallerBeside(a, b) || oneRow(a, b)) continue;
            faults.push_back(whereText(a) + " is drawn " + std::to_string(a.shown.look.pixelSize) +
                             " px beside " + whereText(b) + " at " +
                             std::to_string(b.shown.look.pixelSize));
            break;
        }
    }
    return faults;
}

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

// Captions with nothing of their controls within reach: what the controls
// they name draw (or the controls in the column between) lies farther than
// a caption reads as theirs, and no press on the caption acts on them.
inline std::vector<std::string> unreachedCaptions(const std::vector<CaptionAt>& captions,
                                                  const std::vector<ControlAt>& controls,
                                                  const std::vector<ShownFrame>& frames,
                                                  const vintrel::gui::PixelBuffer& window) {
    std::vector<std::string> faults;
    for (const CaptionAt& c : captions) {
        const auto frame = std::find_if(frames.begin(), frames.end(),
                                        [&](const ShownFrame& f) { return f.frame == c.frame; });
        if (frame == frames.end() || c.caption->tags.empty()) continue;
        int32_t reach = INT32_MAX;
        for (const ControlAt& control : controls) {
            if (control.frame != c.frame || !control.control()) continue;
            bool counts = c.caption->names(control.tag());
            for (const ControlAt& named : controls)
                counts = counts || (named.frame == c.frame && named.control() &&
                                    c.caption->names(named.tag()) &&
                                    inColumnAbove(c.box, control.rect, named.rect));
            if (!counts) continue;
            if (c.box.rectOverlap(control.mouseArea)) reach = 0;
            // A label's text, or a field's that takes no typing, may be
            // empty (a file's name before a file is loaded): its caption
            // names the place where the text shows.
            const auto* field = dynamic_cast<const vintrel::gui::CTextEdit*>(control.view);
            const bool nameShown = dynamic_cast<const vintrel::gui::CLabelVx*>(control.view) ||
                                   (field && !field->getMouseEnabled());
            const vintrel::gui::CRect drawn =
                nameShown ? control.rect : drawnBox(control, *frame, captions, window);
            if (!drawn.isEmpty()) reach = std::min(reach, gapBetween(c.box, drawn));
        }
        if (reach <= kFarthestCaptionGap) continue;
        faults.push_back(std::string(c.frame->getName()) + " \"" + c.caption->text + "\" at (" +
                         std::to_string(c.box.left) + ", " + std::to_string(c.box.top) + ") " +
                         (reach == INT32_MAX ? std::string("has no drawn control")
                                             : "stands " + std::to_string(reach) +
                                                   " px from what its controls draw"));
    }
    return faults;
}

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

// Whether a button's own face says what it is in words.
inline bool showsWhatItIsByWord(const ControlAt& c) {
    const auto* vx = dynamic_cast<const vintrel::gui::CControlVx*>(c.view);
    return vx && !vx->face().label.empty();
}

// Whether two parameters are of one kind: their names the same but for one
// word ("Left", "Center" and "Right" of one delay).
inline bool oneKind(const std::string& a, const std::string& b) {
    const std::vector<std::string> wa = wordsOfText(a), wb = wordsOfText(b);
    if (wa.size() != wb.size() || wa.size() < 2) return false;
    int32_t differing = 0;
    for (size_t k = 0; k < wa.size(); ++k) differing += wa[k] != wb[k];
    return differing == 1;
}

// Controls of one kind, size and parameter kind side by side in a row
// whose own captions stand on different sides of them: the same kind of
// caption is placed the same way.
inline std::vector<std::string> unevenCaptionSides(const vintrel::gui::VintrelEditor_c& editor,
                                                   const std::vector<CaptionAt>& captions,
                                                   const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlAt& a = controls[i];
        const CaptionAt* ca = a.control() ? ownCaption(a, captions) : nullptr;
        if (!ca) continue;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const ControlAt& b = controls[j];
            if (b.frame != a.frame || !b.control() || typeid(*a.view) != typeid(*b.view) ||
                a.rect.width() != b.rect.width() || a.rect.height() != b.rect.height() ||
                a.rect.top != b.rect.top || gapBetween(a.rect, b.rect) > kRowReach ||
                !oneKind(parameterName(editor, a.tag()), parameterName(editor, b.tag())))
                continue;
            const CaptionAt* cb = ownCaption(b, captions);
            if (!cb || sideOf(ca->box, a.rect) == sideOf(cb->box, b.rect)) continue;
            faults.push_back(std::string(a.frame->getName()) + " \"" + ca->caption->text +
                             "\" and \"" + cb->caption->text +
                             "\" stand on different sides of their controls " +
                             std::to_string(a.tag()) + " and " + std::to_string(b.tag()));
        }
    }
    return faults;
}

// The rectangle round the controls a caption names.
inline vintrel::gui::CRect namedRect(const CaptionAt& c, const std::vector<ControlAt>& controls) {
    vintrel::gui::CRect r;
    for (const ControlAt& control : controls)
        if (control.frame == c.frame && control.control() && c.caption->names(control.tag()))
            r.unite(control.rect);
    return r;
}

// Whether a caption of one word stands over (1) or under (-1) the middle of
// what it names; 0 otherwise.
inline int32_t overItsControl(const CaptionAt& c, const std::vector<ControlAt>& controls) {
    const vintrel::gui::CRect r = namedRect(c, controls);
    const int32_t middle = (c.box.left + c.box.right) / 2;
    if (c.caption->text.find(' ') != std::string::npos || middle < r.left || middle >= r.right)
        return 0;
    if (c.box.bottom <= r.top) return 1;
    return c.box.top >= r.bottom ? -1 : 0;
}

// Two captions on one line closer than words of two captions stand read
// as one caption ("Group Sends", "Prev Browser"), but headings over a
// grid's columns and single words each over (or each under) its own
// control, as a row of knobs has them.
inline std::vector<std::string> captionsReadAsOne(const std::vector<CaptionAt>& captions,
                                                  const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < captions.size(); ++i) {
        const CaptionAt& a = captions[i];
        for (size_t j = i + 1; j < captions.size(); ++j) {
            const CaptionAt& b = captions[j];
            const bool oneLine = a.box.top < b.box.bottom && b.box.top < a.box.bottom;
            const int32_t way = overItsControl(a, controls);
            if (a.frame != b.frame || !oneLine || gapBetween(a.box, b.box) >= kLeastPhraseGap ||
                (isHeading(a, controls) && isHeading(b, controls)) ||
                (way != 0 && overItsControl(b, controls) == way))
                continue;
            faults.push_back(std::string(a.frame->getName()) + " \"" + a.caption->text + "\" and " +
                             b.frame->getName() + " \"" + b.caption->text +
                             "\" read as one caption, " + std::to_string(gapBetween(a.box, b.box)) +
                             " px apart");
        }
    }
    return faults;
}

// Buttons this near each other in a row read as one row of buttons.
constexpr int32_t kButtonRowGap = 2;

// A row of like buttons (touch areas of one size side by side) where some
// have a caption of their own and a neighbour none.
inline std::vector<std::string> uncaptionedInRow(const std::vector<CaptionAt>& captions,
                                                 const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    for (const ControlAt& a : controls) {
        if (!dynamic_cast<const vintrel::gui::CTouchAreaVx*>(a.view) || ownCaption(a, captions) ||
            showsWhatItIsByWord(a))
            continue;
        for (const ControlAt& b : controls) {
            if (&a == &b || b.frame != a.frame ||
                !dynamic_cast<const vintrel::gui::CTouchAreaVx*>(b.view) ||
                b.rect.height() != a.rect.height() || b.rect.top != a.rect.top ||
                gapBetween(a.rect, b.rect) > kButtonRowGap || !ownCaption(b, captions))
                continue;
            faults.push_back(std::string(a.frame->getName()) + ": button " +
                             std::to_string(a.tag()) + " has no caption beside " +
                             std::to_string(b.tag()) + "'s \"" +
                             ownCaption(b, captions)->caption->text + "\"");
            break;
        }
    }
    return faults;
}

// Buttons of one height side by side, their rows overlapping, with at
// most a row gap between them: one row of buttons.
inline bool buttonsSideBySide(const ControlAt& a, const ControlAt& b) {
    return a.frame == b.frame && &a != &b && a.rect.height() == b.rect.height() &&
           a.rect.top < b.rect.bottom && b.rect.top < a.rect.bottom &&
           gapBetween(a.rect, b.rect) <= kButtonRowGap;
}

// A button's word drawn smaller than the caption of a button beside it:
// the words of one row of buttons, on their faces or by them, read in one
// size (the kit list button's "Kits" at 7 px by its neighbour's "Next Kit"
// at 9 stood on a lower line, so the row check alone missed it).
inline std::vector<std::string> smallerThanNeighboursCaption(
    const std::vector<DrawnText>& texts, const std::vector<CaptionAt>& captions,
    const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    for (const DrawnText& a : texts) {
        if (!a.buttonWord || !a.control) continue;
        for (const ControlAt& b : controls) {
            if (!buttonsSideBySide(*a.control, b)) continue;
            const CaptionAt* own = b.control() ? ownCaption(b, captions) : nullptr;
            if (!own) continue;
            vintrel::gui::FontRequest font = own->frame->captionFont();
            if (own->caption->fontSize) font.size = own->caption->fontSize;
            const int32_t size = vintrel::gui::fontLookFor(font).pixelSize;
            if (size <= a.shown.look.pixelSize) continue;
            faults.push_back(whereText(a) + " is drawn " + std::to_string(a.shown.look.pixelSize) +
                             " px beside the caption \"" + own->caption->text + "\" of " +
                             std::to_string(b.tag()) + " at " + std::to_string(size));
            break;
        }
    }
    return faults;
}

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

// Rims that do not show whole in the window: a face's rim or a button's
// picture's edge covered, cut or taken by a frame's line or another view.
inline std::vector<std::string> hiddenRims(const std::vector<ControlAt>& controls,
                                           const vintrel::gui::PixelBuffer& window) {
    using namespace vintrel::gui;
    std::vector<std::string> faults;
    for (const ControlAt& c : controls) {
        int32_t missing = 0;
        const auto* vx = dynamic_cast<const CControlVx*>(c.view);
        const auto* button = dynamic_cast<const COnOffButtonVx*>(c.view);
        // A face too low for its font's line draws a plate, no rim.
        CRect area = c.mouseArea;
        area.bound(c.rect);
        FontRequest line = vx ? vx->face().font : FontRequest{};
        line.size = 0;
        const bool plate =
            vx && !vx->face().label.empty() && area.height() < TextPainter::lineHeight(line) + 2;
        if (vx && vx->face().rim && !plate) {
            const uint32_t ink = vx->face().ink.toPixel() & 0xffffff;
            const uint32_t lit = vx->face().litInk.toPixel() & 0xffffff;
            for (const CPoint& p : outline(area)) {
                const uint32_t shown = window.at(p.x, p.y) & 0xffffff;
                missing += shown != ink && shown != lit;
            }
        } else if (button && button->getBitmap() && !clearFrame(*button, c.rect)) {
            const PixelBuffer& strip = button->getBitmap()->pixels();
            const int32_t top = button->currentImage() * c.rect.height();
            // A button's box stands at its picture's edge or a pixel inside.
            for (const CRect& ring : {c.rect, grownBy(c.rect, -1)})
                for (const CPoint& p : outline(ring)) {
                    const uint32_t want = strip.at(p.x - c.rect.left, top + p.y - c.rect.top);
                    missing +=
                        (want >> 24) == 0xff && ((want ^ window.at(p.x, p.y)) & 0xffffff) != 0;
                }
        }
        if (missing > 0)
            faults.push_back(std::string(c.frame->getName()) + ": " + std::to_string(missing) +
                             " pixels of the rim of " + std::to_string(c.tag()) + " do not show");
    }
    return faults;
}

// What the room check finds on a rendered window.
inline std::vector<std::string> textRoomFaults(const vintrel::gui::VintrelEditor_c& editor,
                                               const std::vector<CaptionAt>& captions,
                                               const std::vector<ControlAt>& controls,
                                               const std::vector<ShownFrame>& frames,
                                               const vintrel::gui::PixelBuffer& window) {
    const std::vector<DrawnText> texts = drawnTexts(captions, controls);
    std::vector<std::string> faults = crowdedTexts(texts, frames, controls, window);
    for (const std::string& f : smallerRowWords(texts)) faults.push_back(f);
    for (const std::string& f : unreachedCaptions(captions, controls, frames, window))
        faults.push_back(f);
    for (const std::string& f : unevenCaptionSides(editor, captions, controls)) faults.push_back(f);
    for (const std::string& f : captionsReadAsOne(captions, controls)) faults.push_back(f);
    for (const std::string& f : uncaptionedInRow(captions, controls)) faults.push_back(f);
    for (const std::string& f : smallerThanNeighboursCaption(texts, captions, controls))
        faults.push_back(f);
    for (const std::string& f : hiddenRims(controls, window)) faults.push_back(f);
    return faults;
}

}  // namespace editor_test
