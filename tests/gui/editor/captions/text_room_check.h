// The check of the room round each text on the rendered window, in its real
// pixels: the box of ink a text leaves (a caption's, a button's word, a
// field's or menu's text, a list row's name), measured by drawing it alone,
// keeps two clear pixels from anything else drawn (another text, a control's
// rim, a frame's edge line); the words of one row or column, and of a row
// of buttons with their captions, read in one size; a caption stands within
// reach of what its control draws, or on the place a press on it acts, and
// nearer that than any other control; like controls in a row have their
// captions on one side in one size; and every rim shows whole, a pixel
// clear of other lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "gui/editor/captions/caption_check.h"
#include "gui/editor/captions/caption_place_check.h"
#include "gui/editor/captions/rim_check.h"
#include "gui/editor/captions/window_reading.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/pixel_buffer.h"

namespace editor_test {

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
inline std::vector<std::string> crowdedTexts(const WindowReading& reading) {
    using namespace vintrel::gui;
    const std::vector<DrawnText>& texts = reading.texts;
    const PixelBuffer& window = reading.window;
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const CRect& ink = reading.inks[i];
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
        std::vector<vintrel::gui::CRect> own = ownControls(texts[i], ink);
        // A list's rows hold their names as a field holds its value: what
        // stands beside a name inside its list is the list's own.
        if (texts[i].control && dynamic_cast<const GUI::BrowserItem_i*>(texts[i].control->view))
            if (const ShownFrame* list = shownFrameOf(texts[i].frame, reading.frames))
                own.push_back(list->rect);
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
                         " px from " + reading.whatIsAt(at, &texts[i]) + " at (" +
                         std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    }
    return faults;
}

// Words this near each other in one column read as one row (on one line,
// kRowReach).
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

// A button's or a menu's word drawn smaller than a word beside it on the
// line its face spans, though their middles differ ("Kits", 6 pixels high
// between the kit arrows, beside "Next Kit"; the layer table's "Auto Vel"
// on its menu, beside the column captions "Clear" and "Delay"): the two
// read as one row.
inline bool smallerBeside(const DrawnText& a, const DrawnText& b) {
    if (!a.buttonWord || !b.word || a.frame != b.frame ||
        b.shown.look.pixelSize <= a.shown.look.pixelSize)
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

// Captions with nothing of their controls within reach: what the controls
// they name show (or the controls in the column between) lies farther than
// a caption reads as theirs, and no press on the caption acts on them.
inline std::vector<std::string> unreachedCaptions(const std::vector<CaptionAt>& captions,
                                                  const std::vector<ControlAt>& controls,
                                                  const std::vector<vintrel::gui::CRect>& shown) {
    std::vector<std::string> faults;
    for (const CaptionAt& c : captions) {
        if (c.caption->tags.empty()) continue;
        int32_t reach = INT32_MAX;
        for (size_t i = 0; i < controls.size(); ++i) {
            const ControlAt& control = controls[i];
            if (control.frame != c.frame || !control.control()) continue;
            if (!c.caption->names(control.tag()) && !betweenCaptionAndNamed(c, control, controls))
                continue;
            if (c.box.rectOverlap(control.mouseArea)) reach = 0;
            if (!shown[i].isEmpty()) reach = std::min(reach, gapBetween(c.box, shown[i]));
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

// Whether a button's own face says what it is in words.
inline bool showsWhatItIsByWord(const ControlAt& c) {
    const auto* vx = dynamic_cast<const vintrel::gui::CControlVx*>(c.view);
    return vx && !vx->face().label.empty();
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

// Whether two captions name one control among them.
inline bool shareAControl(const CaptionAt& a, const CaptionAt& b) {
    return std::any_of(a.caption->tags.begin(), a.caption->tags.end(),
                       [&](int32_t tag) { return b.caption->names(tag); });
}

// Whether a caption stands beside what it names, level with it: a form's
// label, read on its control's line.
inline bool levelBesideItsControls(const DrawnText& t, const vintrel::gui::CRect& ink,
                                   const std::vector<ControlAt>& controls) {
    const vintrel::gui::CRect r = namedRect(*t.caption, controls);
    const int32_t middle = (ink.top + ink.bottom) / 2;
    return (ink.right <= r.left || ink.left >= r.right) && middle >= r.top && middle < r.bottom;
}

// The height of a capital in a text's font: lines of words closer than
// this read as the lines of one text.
inline int32_t capitalHeight(const DrawnText& t) {
    DrawnText capital = t;
    capital.whole = "H";
    return inkOf(capital).height();
}

// Whether a control of a caption's frame stands between two inks, one over
// the other.
inline bool controlBetween(const DrawnText& t, const vintrel::gui::CRect& over,
                           const vintrel::gui::CRect& under,
                           const std::vector<ControlAt>& controls) {
    const vintrel::gui::CRect between(std::max(over.left, under.left), over.bottom,
                                      std::min(over.right, under.right), under.top);
    return std::any_of(controls.begin(), controls.end(), [&](const ControlAt& c) {
        return c.frame == t.frame && c.control() && c.rect.rectOverlap(between);
    });
}

// Two captions of different controls one over the other, the middle of one
// over the ink of the other, nothing between them and less than a capital's
// height apart: they read as one name of two lines ("Feedback" beside its
// knob over "Filter" over its own read "Feedback Filter"), but a form's
// labels, each level beside its own control, read on their controls' lines.
inline bool readAsOneColumn(const DrawnText& a, const vintrel::gui::CRect& over, const DrawnText& b,
                            const vintrel::gui::CRect& under,
                            const std::vector<ControlAt>& controls) {
    if (!a.caption || !b.caption || a.frame != b.frame || over.isEmpty() || under.isEmpty() ||
        over.bottom > under.top || shareAControl(*a.caption, *b.caption))
        return false;
    const bool column = overTheMiddleOf(under, over) || overTheMiddleOf(over, under);
    if (!column || under.top - over.bottom >= std::max(capitalHeight(a), capitalHeight(b)))
        return false;
    const bool formLabels =
        levelBesideItsControls(a, over, controls) && levelBesideItsControls(b, under, controls);
    return !formLabels && !controlBetween(a, over, under, controls);
}

inline std::vector<std::string> captionsReadAsOneColumn(
    const std::vector<DrawnText>& texts, const std::vector<vintrel::gui::CRect>& inks,
    const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = 0; j < texts.size(); ++j) {
            if (i == j || !readAsOneColumn(texts[i], inks[i], texts[j], inks[j], controls))
                continue;
            faults.push_back(whereText(texts[i]) + " and " + whereText(texts[j]) +
                             " read as one name, " + std::to_string(inks[j].top - inks[i].bottom) +
                             " px one over the other");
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

// What the room check finds on a rendered window.
inline std::vector<std::string> textRoomFaults(const std::vector<CaptionAt>& captions,
                                               const std::vector<ControlAt>& controls,
                                               const std::vector<ShownFrame>& frames,
                                               const vintrel::gui::PixelBuffer& window) {
    const std::vector<DrawnText> texts = drawnTexts(captions, controls);
    std::vector<vintrel::gui::CRect> inks;
    for (const DrawnText& t : texts) inks.push_back(inkOf(t));
    const std::vector<Rim> rims = rimsOf(controls);
    const std::vector<vintrel::gui::CRect> shown = shownBoxes(controls, frames, captions, window);
    const WindowReading reading{texts, inks, frames, controls, window};
    std::vector<std::vector<std::string>> found = {
        crowdedTexts(reading),
        smallerRowWords(texts),
        unreachedCaptions(captions, controls, shown),
        captionsNearerAnother(texts, inks, controls, shown),
        unevenRows(captions, controls),
        captionsReadAsOne(captions, controls),
        captionsReadAsOneColumn(texts, inks, controls),
        framesInTwoSizes(captions),
        uncaptionedInRow(captions, controls),
        smallerThanNeighboursCaption(texts, captions, controls),
        hiddenRims(rims, frames, window),
        rimsAgainstLines(rims, reading),
    };
    std::vector<std::string> faults;
    for (const std::vector<std::string>& some : found)
        faults.insert(faults.end(), some.begin(), some.end());
    return faults;
}

}  // namespace editor_test
