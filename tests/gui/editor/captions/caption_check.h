// The check of what a musician reads on the built window: each caption's
// text fits its box, no caption meets another (or stands so close that the
// two read as one line, or as one caption of two lines), none lies on a
// control, none is a parameter's internal name or a word cut short; every
// control a musician can press, turn or type into says what it is, by a
// caption or by its own face; and the texts drawn by captions and controls
// alike keep apart, a row of buttons shows its words in one size, and pad
// names that differ read apart.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/editor/captions/caption_text.h"
#include "gui/editor/captions/caption_words.h"
#include "gui/editor/captions/control_captions.h"
#include "gui/editor/captions/control_faces.h"
#include "gui/editor/captions/touch_area_names.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/lists/browser_container_i.h"
#include "gui/widgets/lists/browser_item_i.h"
#include "gui/widgets/menus/c_menu_base.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "gui/widgets/waveforms/c_sample_display_base.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/c_text_label.h"
#include "platform/gui/font_table.h"
#include "platform/gui/text_painter.h"

namespace editor_test {

// A caption or a control where the check sees it: in the coordinates of one
// frame, or of the window.
struct CaptionAt {
    const vintrel::gui::CModulFrameVx* frame;
    const vintrel::gui::FrameCaption* caption;
    vintrel::gui::CRect box;
};
// A view a caption must keep clear of: a control, or a list or panel of
// rows (which is no control).
struct ControlAt {
    const vintrel::gui::CModulFrameVx* frame;
    const vintrel::gui::CView* view;
    vintrel::gui::CRect rect;
    vintrel::gui::CRect mouseArea;

    const vintrel::gui::CControl* control() const {
        return dynamic_cast<const vintrel::gui::CControl*>(view);
    }
    int32_t tag() const { return control() ? control()->getTag() : -1; }
};

// Captions closer than this side by side, or one over the other, read as one
// text.
constexpr int32_t kLeastCaptionGap = 4;
constexpr int32_t kLeastLineGap = 3;

inline std::string parameterName(const vintrel::gui::VintrelEditor_c& editor, int32_t tag) {
    const auto& table = editor.vintrel()->parameterTable();
    return tag >= 0 && size_t(tag) < table.size() ? table[size_t(tag)].name : std::string();
}

inline std::vector<std::string> wordsOfText(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Why a caption does not read as the musician's words: a criteria-prefixed
// name ("SPadName", "CFulfilAll"), words run together ("BitDepth"), the
// internal "Pit", a word said twice, or a word cut short against the name of
// the control it names ("Relea." of "Release"). Empty when it reads well.
inline std::string internalNameFault(const std::string& text, const std::string& controlName) {
    auto up = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    auto low = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    const std::vector<std::string> words = wordsOfText(text);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() > 2 && (w[0] == 'C' || w[0] == 'S') && up(w[1]) && low(w[2]))
            return "a criteria-prefixed name";
        for (size_t k = 1; k < w.size(); ++k)
            if (low(w[k - 1]) && up(w[k])) return "words run together";
        if (w == "Pit") return "the internal \"Pit\"";
        if (i > 0 && w == words[i - 1]) return "a word said twice";
        if (w.size() > 1 && w.back() == '.') {
            const std::string stem = w.substr(0, w.size() - 1);
            for (const std::string& full : wordsOfText(controlName))
                if (full.size() > stem.size() && full.compare(0, stem.size(), stem) == 0 &&
                    full != w)
                    return "a word cut short";
        }
    }
    return {};
}

constexpr int32_t kCellRimWidth = 2;

// Whether a view draws in a box of the coordinates its rectangle is given
// in: a switch drawn over what lies under it only where its picture is not
// clear (a pad cell's selection frame is a rim).
inline bool drawsIn(const ControlAt& c, const vintrel::gui::CRect& box) {
    using namespace vintrel::gui;
    if (!c.rect.rectOverlap(box)) return false;
    const auto* button = dynamic_cast<const COnOffButtonVx*>(c.view);
    const CBitmap* strip = button ? button->getBitmap() : nullptr;
    if (!strip || !button->getTransparency()) return true;
    CRect common = box;
    common.bound(c.rect);
    const int32_t image = button->currentImage() * c.rect.height();
    for (int32_t y = common.top; y < common.bottom; ++y)
        for (int32_t x = common.left; x < common.right; ++x)
            if (strip->pixels().at(x - c.rect.left, image + y - c.rect.top) >> 24) return true;
    return false;
}

// A rectangle grown by `by` pixels on every side; shrunk, for a negative `by`.
inline vintrel::gui::CRect grownBy(vintrel::gui::CRect r, int32_t by) {
    r.left -= by;
    r.top -= by;
    r.right += by;
    r.bottom += by;
    return r;
}

// Captions of one frame on one line, one of several words, closer than this
// read as one text ("Pitch Env Decay Pitch Mod Amount"); between two frames'
// stand their edges.
constexpr int32_t kLeastPhraseGap = 10;

// A heading over a grid's column: it names several controls, all under it.
inline bool isHeading(const CaptionAt& c, const std::vector<ControlAt>& controls) {
    int32_t named = 0;
    for (const ControlAt& control : controls) {
        if (control.frame != c.frame || !control.control() || !c.caption->names(control.tag()))
            continue;
        if (control.rect.top < c.box.bottom) return false;
        ++named;
    }
    return named > 1;
}

inline bool readAsOneLine(const CaptionAt& a, const CaptionAt& b,
                          const std::vector<ControlAt>& controls) {
    const bool phrase = a.caption->text.find(' ') != std::string::npos ||
                        b.caption->text.find(' ') != std::string::npos;
    const bool oneLine = a.box.top < b.box.bottom && b.box.top < a.box.bottom;
    const int32_t gap = std::max(a.box.left - b.box.right, b.box.left - a.box.right);
    return a.frame == b.frame && phrase && oneLine && gap < kLeastPhraseGap &&
           !(isHeading(a, controls) && isHeading(b, controls));
}

// The faults of captions and the controls they must keep clear of, all in
// one set of coordinates.
inline std::vector<std::string> captionFaults(const vintrel::gui::VintrelEditor_c& editor,
                                              const std::vector<CaptionAt>& captions,
                                              const std::vector<ControlAt>& controls) {
    using namespace vintrel::gui;
    std::vector<std::string> faults;
    auto where = [](const CaptionAt& c) {
        return std::string(c.frame->getName()) + " \"" + c.caption->text + "\" at (" +
               std::to_string(c.caption->box.left) + ", " + std::to_string(c.caption->box.top) +
               ")";
    };
    for (size_t i = 0; i < captions.size(); ++i) {
        const CaptionAt& c = captions[i];
        FontRequest font = c.frame->captionFont();
        if (c.caption->fontSize) font.size = c.caption->fontSize;
        const int32_t width = TextPainter::width(c.caption->text, font);
        if (width > c.box.width() || fontLookFor(font).pixelSize > c.box.height())
            faults.push_back(where(c) + ": text " + std::to_string(width) + " wide in a box " +
                             std::to_string(c.box.width()) + " x " +
                             std::to_string(c.box.height()));
        CRect apart = c.box;
        apart.left -= kLeastCaptionGap;
        apart.right += kLeastCaptionGap;
        apart.top -= kLeastLineGap;
        apart.bottom += kLeastLineGap;
        for (size_t j = i + 1; j < captions.size(); ++j) {
            if (apart.rectOverlap(captions[j].box))
                faults.push_back(where(c) + " meets " + where(captions[j]));
            else if (readAsOneLine(c, captions[j], controls))
                faults.push_back(where(c) + " reads as one line with " + where(captions[j]));
        }
        for (const ControlAt& control : controls) {
            const bool named =
                control.frame == c.frame && control.control() && c.caption->names(control.tag());
            if (drawsIn(control, c.box) || (!named && c.box.rectOverlap(control.mouseArea)))
                faults.push_back(where(c) + " lies on view " + std::to_string(control.tag()) +
                                 " of " + control.frame->getName());
        }
        const int32_t tag = c.caption->tags.empty() ? -1 : c.caption->tags.front();
        const std::string fault = internalNameFault(c.caption->text, parameterName(editor, tag));
        if (!fault.empty()) faults.push_back(where(c) + ": " + fault);
    }
    return faults;
}

// Whether a control says what it is without a caption: a face with words or
// a symbol that says what a press does (a drop mark alone does not), a pad
// cell's name field, whose text is the name it holds, a pad cell's send
// knob and route menu, which the route menu's word names, words or shapes on
// every cell, or a picture that is what it shows (a drum pad, a waveform or
// the slices over it, a scroll bar).
inline bool showsWhatItIs(const vintrel::gui::CControl& control) {
    using namespace vintrel::gui;
    auto meaningful = [](const ControlFace& face) {
        return !face.label.empty() ||
               (face.symbol != FaceSymbol::kNone && face.symbol != FaceSymbol::kMenu);
    };
    if (showsItsName(control.getTag()) || saidByItsRouteWord(control.getTag())) return true;
    if (const auto* vx = dynamic_cast<const CControlVx*>(&control); vx && meaningful(vx->face()))
        return true;
    if (const auto* menu = dynamic_cast<const CMenuBase*>(&control))
        return meaningful(menu->face());
    if (const auto* radio = dynamic_cast<const CRadioButtonVx*>(&control))
        return radio->cellLabels().texts.size() >= size_t(radio->cellCount()) ||
               picturesItsCells(radio->getTag());
    return dynamic_cast<const CTriggerPad*>(&control) ||
           dynamic_cast<const CSampleDisplayBase_c*>(&control) ||
           dynamic_cast<const CScrollbarVx*>(&control);
}

// Whether a control takes presses, as a musician finds it: a plain text
// label takes none, whatever its mouse flag; a list's rows, their fields and
// its scroll bar show its items.
inline bool pressable(const ControlAt& c) {
    const vintrel::gui::CControl* control = c.control();
    return control && control->getMouseEnabled() &&
           !dynamic_cast<const vintrel::gui::CTextLabel*>(control) &&
           !dynamic_cast<const GUI::BrowserContainer_i*>(c.frame);
}

// Whether a name has a letter: the parameter table leaves many bindings
// unnamed ("", "-"), and those are named by the caption tables alone.
inline bool hasLetter(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

inline bool isNumber(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '/'; });
}

// A name as the musician's words read it: a librarian criteria name's
// prefix dropped and its number set apart ("SUser1" reads "User 1").
inline std::string plainName(const std::string& name) {
    std::string plain;
    for (const std::string& word : wordsOfText(name)) {
        std::string w = word;
        auto up = [](char c) { return c >= 'A' && c <= 'Z'; };
        if (w.size() > 2 && (w[0] == 'C' || w[0] == 'S') && up(w[1]) && !up(w[2])) w.erase(0, 1);
        const size_t digits = w.find_first_of("0123456789");
        if (digits != std::string::npos && digits > 0 && !isNumber(w.substr(0, digits)))
            w.insert(digits, " ");
        plain += (plain.empty() ? "" : " ") + w;
    }
    return plain;
}

// The words a parameter's name reads as: each of its words in the
// musician's words, each with its shorter plain form, and the words of its
// whole-name caption, with or without its numbers.
inline std::set<std::string> readingWords(const std::string& name) {
    using namespace vintrel::gui;
    std::set<std::string> words;
    const std::string plain = plainName(name);
    for (const std::string& word : captionWords(plain)) {
        words.insert(word);
        if (const std::string shorter = shorterWord(word); !shorter.empty()) words.insert(shorter);
    }
    std::string numberFree;
    for (const std::string& word : wordsOfText(plain))
        if (!isNumber(word)) numberFree += (numberFree.empty() ? "" : " ") + word;
    for (const std::string& whole : {plain, numberFree})
        for (const std::string& form : wholeNameCaption(whole))
            for (const std::string& word : wordsOfText(form)) words.insert(word);
    return words;
}

// Whether a caption's word is one of a name's words: itself or its shorter
// form, or for a caption naming several controls, their plural.
inline bool namesWord(const std::string& word, const std::set<std::string>& words) {
    const std::string shorter = vintrel::gui::shorterWord(word);
    const bool plural = word.size() > 1 && word.back() == 's';
    return words.count(word) || (!shorter.empty() && words.count(shorter)) ||
           (plural && words.count(word.substr(0, word.size() - 1)));
}

// The name read in the musician's words, without its numbers: two controls
// whose names read alike differ only by the place the page gives them.
inline std::string reading(const std::string& name) {
    std::string text;
    for (const std::string& word : vintrel::gui::captionWords(name))
        if (!isNumber(word)) text += word + ' ';
    return text;
}

// Pixels between two rectangles, 0 where they touch or overlap.
inline int32_t gapBetween(const vintrel::gui::CRect& a, const vintrel::gui::CRect& b) {
    return std::max({a.left - b.right, b.left - a.right, a.top - b.bottom, b.top - a.bottom, 0});
}

// Whether `between` stands in one column with `named`, between it and the
// caption above both: a stage column's caption over its curve knob names
// the time slider under the knob too.
inline bool inColumnAbove(const vintrel::gui::CRect& caption, const vintrel::gui::CRect& between,
                          const vintrel::gui::CRect& named) {
    const int32_t overlap =
        std::min(between.right, named.right) - std::max(between.left, named.left);
    return caption.bottom <= between.top && between.top < named.top &&
           2 * overlap >= std::min(between.width(), named.width());
}

// A caption's words that name none of its controls' parameters (numbers
// and the "/" between two names aside: the place on the page tells them),
// and its controls that none of its words names. A control whose parameter
// has no name is named by the caption tables alone.
inline std::vector<std::string> wordFaults(const vintrel::gui::VintrelEditor_c& editor,
                                           const CaptionAt& c,
                                           const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    std::vector<std::string> words;
    for (const std::string& word : wordsOfText(c.caption->text))
        if (!isNumber(word)) words.push_back(word);
    std::set<std::string> named;
    bool anyNamed = false;
    for (const ControlAt& control : controls) {
        const std::string name = parameterName(editor, control.tag());
        if (control.frame != c.frame || !control.control() || !c.caption->names(control.tag()) ||
            !hasLetter(name) || vintrel::gui::isHelperMenu(*control.control()))
            continue;
        const std::set<std::string> reads = readingWords(name);
        const bool some = std::any_of(words.begin(), words.end(),
                                      [&](const std::string& w) { return namesWord(w, reads); });
        if (!some)
            faults.push_back("no word names " + std::to_string(control.tag()) + " \"" + name +
                             "\"");
        named.insert(reads.begin(), reads.end());
        anyNamed = true;
    }
    for (const std::string& word : words)
        if (anyNamed && !namesWord(word, named))
            faults.push_back("\"" + word + "\" names none of its controls");
    return faults;
}

// Controls this near each other read as one group, as an equaliser's knobs.
constexpr int32_t kNeighbourGap = 12;
// A caption farther than this from what it names no longer reads as its.
constexpr int32_t kFarthestCaptionGap = kNeighbourGap;

// The texts of the captions that name this control alone.
inline std::string ownCaptions(const ControlAt& control, const std::vector<CaptionAt>& captions) {
    std::string said;
    for (const CaptionAt& c : captions)
        if (c.frame == control.frame && c.caption->tags.size() == 1 &&
            c.caption->names(control.tag()))
            said += "\"" + c.caption->text + "\" ";
    return said;
}

// Neighbouring controls that set different things but whose own captions
// read the same: a musician cannot tell one from the other.
inline std::vector<std::string> alikeNeighbours(const vintrel::gui::VintrelEditor_c& editor,
                                                const std::vector<CaptionAt>& captions,
                                                const std::vector<ControlAt>& controls) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlAt& a = controls[i];
        const std::string nameA = parameterName(editor, a.tag());
        const std::string said = ownCaptions(a, captions);
        if (!pressable(a) || !hasLetter(nameA) || said.empty()) continue;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const ControlAt& b = controls[j];
            const std::string nameB = parameterName(editor, b.tag());
            if (b.frame != a.frame || !pressable(b) || !hasLetter(nameB) ||
                gapBetween(a.rect, b.rect) > kNeighbourGap ||
                reading(plainName(nameA)) == reading(plainName(nameB)) ||
                ownCaptions(b, captions) != said)
                continue;
            faults.push_back(std::string(a.frame->getName()) + ": " + std::to_string(a.tag()) +
                             " \"" + nameA + "\" and " + std::to_string(b.tag()) + " \"" + nameB +
                             "\" both read " + said);
        }
    }
    return faults;
}

// A slider this many times as wide as high reads as a row, not a column.
constexpr int32_t kRowSlider = 3;

// Where a lying slider's handle stands the most: the middle third of its
// length; the whole rectangle of any other control (a standing slider's
// caption heads its column, or its stage's column).
inline vintrel::gui::CRect middleOfSlider(const ControlAt& c) {
    vintrel::gui::CRect r = c.rect;
    if (!dynamic_cast<const vintrel::gui::CSliderVx*>(c.view) ||
        r.width() < kRowSlider * r.height())
        return r;
    const int32_t third = r.width() / 3;
    r.left += third;
    r.right -= third;
    return r;
}

// Pixels from a caption to a control, as far as a caption can be taken to
// name it: a switch clear inside (a pad cell's selection frame) holds the
// captions inside it, which name what it holds, never itself.
inline int32_t gapToPicture(const vintrel::gui::CRect& box, const ControlAt& control) {
    using namespace vintrel::gui;
    const CRect& r = control.rect;
    const auto* button = dynamic_cast<const COnOffButtonVx*>(control.view);
    const bool within =
        box.left >= r.left && box.right <= r.right && box.top >= r.top && box.bottom <= r.bottom;
    if (!within || !button || !button->getTransparency() ||
        drawsIn(control, grownBy(r, -kCellRimWidth)))
        return gapBetween(box, r);
    return INT32_MAX;
}

// Why captions do not name the controls they are bound to: a caption word
// that is no word of a bound control's name read in the musician's words; a
// caption nearer another pressable control than any it names (but a stage
// column's, which stands over the column it names); two controls whose
// names read differently but whose captions read the same. All in one set
// of coordinates.
inline std::vector<std::string> namingFaults(const vintrel::gui::VintrelEditor_c& editor,
                                             const std::vector<CaptionAt>& captions,
                                             const std::vector<ControlAt>& controls) {
    using namespace vintrel::gui;
    std::vector<std::string> faults;
    auto where = [](const CaptionAt& c) {
        return std::string(c.frame->getName()) + " \"" + c.caption->text + "\"";
    };
    for (const CaptionAt& c : captions) {
        const ControlAt* nearest = nullptr;
        int32_t nearestGap = INT32_MAX, namedGap = INT32_MAX;
        for (const ControlAt& control : controls) {
            if (control.frame != c.frame || !control.control()) continue;
            const int32_t gap = gapToPicture(c.box, control);
            if (c.caption->names(control.tag())) {
                namedGap = std::min(namedGap, gap);
            } else if (pressable(control) && gap < nearestGap) {
                nearestGap = gap;
                nearest = &control;
            }
        }
        for (const std::string& fault : wordFaults(editor, c, controls))
            faults.push_back(where(c) + ": " + fault);
        // A control in a stage column, between the caption and the control
        // it names, is as near as that one.
        for (const ControlAt& between : controls)
            for (const ControlAt& named : controls)
                if (between.frame == c.frame && named.frame == c.frame && between.control() &&
                    c.caption->names(named.tag()) && inColumnAbove(c.box, between.rect, named.rect))
                    namedGap = std::min(namedGap, gapBetween(c.box, between.rect));
        if (namedGap != INT32_MAX && namedGap > kFarthestCaptionGap)
            faults.push_back(where(c) + " stands " + std::to_string(namedGap) +
                             " px from what it names");
        for (const ControlAt& control : controls)
            if (control.frame == c.frame && control.control() && c.caption->tags.size() == 1 &&
                c.caption->names(control.tag()) && middleOfSlider(control) != control.rect &&
                gapBetween(c.box, middleOfSlider(control)) > kFarthestCaptionGap)
                faults.push_back(where(c) + " stands " +
                                 std::to_string(gapBetween(c.box, middleOfSlider(control))) +
                                 " px from the middle of its slider");
        if (!nearest || nearestGap >= namedGap) continue;
        faults.push_back(where(c) + " stands nearer " + std::to_string(nearest->tag()) + " \"" +
                         parameterName(editor, nearest->tag()) + "\" than what it names");
    }
    for (const std::string& fault : alikeNeighbours(editor, captions, controls))
        faults.push_back(fault);
    return faults;
}

// A list parameter's items, trimmed; none for a parameter without them.
inline std::vector<std::string> parameterItems(const vintrel::gui::VintrelEditor_c& editor,
                                               int32_t tag) {
    const auto* synth = editor.instrument();
    const char* items = synth->getParameterItemText(tag);
    const int32_t width = synth->getParameterDecimals(tag) & 0xFFFF;
    const int32_t count = synth->getParameterMax(tag) - synth->getParameterMin(tag) + 1;
    std::vector<std::string> words;
    for (int32_t i = 0; items && width > 0 && i < count; ++i) {
        std::string word(items + size_t(i) * size_t(width), size_t(width));
        word.resize(std::min(word.find('\0'), word.size()));
        const size_t first = word.find_first_not_of(' ');
        word = first == std::string::npos
                   ? ""
                   : word.substr(first, word.find_last_not_of(' ') - first + 1);
        words.push_back(word);
    }
    return words;
}

// The radio grids whose cells do not each show their option's word inside
// the cell: a list parameter's item, or its first letters.
inline std::vector<std::string> unwordedRadioCells(const vintrel::gui::VintrelEditor_c& editor,
                                                   const std::vector<ControlAt>& controls) {
    using namespace vintrel::gui;
    std::vector<std::string> faults;
    for (const ControlAt& c : controls) {
        const auto* radio = dynamic_cast<const CRadioButtonVx*>(c.view);
        if (!radio || !radio->getMouseEnabled() || picturesItsCells(radio->getTag())) continue;
        const CellLabels& labels = radio->cellLabels();
        const std::vector<std::string> items = parameterItems(editor, radio->getTag());
        for (int32_t k = 0; k < radio->cellCount(); ++k) {
            const std::string word = size_t(k) < labels.texts.size() ? labels.texts[size_t(k)] : "";
            const std::string item = size_t(k) < items.size() ? items[size_t(k)] : "";
            // A cell may show its option's number alone: the grid's caption
            // says what the numbers count ("Insert" over "1" of "Fx1").
            const bool itsNumber = isNumber(word) && item.size() > word.size() &&
                                   item.compare(item.size() - word.size(), word.size(), word) == 0;
            const bool itsOption = item.empty() || item.compare(0, word.size(), word) == 0 ||
                                   namesWord(word, readingWords(item)) || itsNumber;
            const bool fits = TextPainter::width(word, labels.font) <= radio->cellRect(k).width();
            if (word.empty() || !itsOption || !fits)
                faults.push_back(
                    std::string(c.frame->getName()) + ": radio " + std::to_string(radio->getTag()) +
                    " \"" + parameterName(editor, radio->getTag()) + "\" cell " +
                    std::to_string(k) + " shows \"" + word + "\" for \"" + item + "\"");
        }
    }
    return faults;
}

// The pressable controls among these that neither a caption of their frame
// names nor say themselves what they are.
inline std::vector<std::string> unnamedControls(const vintrel::gui::VintrelEditor_c& editor,
                                                const std::vector<CaptionAt>& captions,
                                                const std::vector<ControlAt>& controls) {
    std::vector<std::string> unnamed;
    for (const ControlAt& c : controls) {
        const vintrel::gui::CControl* control = c.control();
        if (!pressable(c) || showsWhatItIs(*control)) continue;
        const int32_t tag = control->getTag();
        bool named = false;
        for (const CaptionAt& caption : captions)
            named = named || (caption.frame == c.frame && caption.caption->names(tag));
        if (!named)
            unnamed.push_back(std::string(c.frame->getName()) + ": control " + std::to_string(tag) +
                              " \"" + parameterName(editor, tag) + "\" (" +
                              typeid(*control).name() + ")");
    }
    return unnamed;
}

// A text as it is drawn: a caption, a button's word or a field's or menu's
// text, its whole text and what of it shows, in which size, and the box its
// ink takes (centred on its lines, placed across as it is aligned).
struct DrawnText {
    const vintrel::gui::CModulFrameVx* frame;
    const CaptionAt* caption;  // null for a control's text
    const ControlAt* control;  // null for a caption
    bool buttonWord;
    std::string whole;
    vintrel::gui::FontRequest font;
    vintrel::gui::FittedLine shown;
    vintrel::gui::CRect ink;
    // Where it is drawn and how: the rectangle it is clipped to, its
    // alignment and fitting; whether it is a word that names (a caption, a
    // button's or a cell's word) rather than a value a control shows.
    vintrel::gui::CRect area = {};
    vintrel::gui::CHoriTxtAlign align = vintrel::gui::kCenterText;
    vintrel::gui::CTextTruncate truncate = vintrel::gui::kTruncateNone;
    bool word = false;
};

inline vintrel::gui::CRect inkBox(const vintrel::gui::CRect& area,
                                  const vintrel::gui::FittedLine& line,
                                  vintrel::gui::CHoriTxtAlign align) {
    using namespace vintrel::gui;
    int32_t left = area.left;
    if (align == kCenterText) left = area.left + (area.width() - line.width) / 2;
    if (align == kRightText) left = area.right - line.width;
    const int32_t top = area.top + (area.height() - line.look.pixelSize) / 2;
    return {left, top, left + line.width, top + line.look.pixelSize};
}

// A control's text, if it draws one: its area in the view's own
// coordinates, the font, alignment and how a wide text is fitted.
struct ViewText {
    std::string text;
    vintrel::gui::CRect area;
    vintrel::gui::FontRequest font;
    vintrel::gui::CHoriTxtAlign align = vintrel::gui::kCenterText;
    vintrel::gui::CTextTruncate truncate = vintrel::gui::kTruncateNone;
    bool buttonWord = false;
};

// A menu's or field's text as its display draws it.
inline ViewText displayText(const vintrel::gui::CParamDisplay& display, std::string text) {
    return {std::move(text),
            display.textArea(),
            {display.getFont(), 0, display.getTxtFace()},
            display.getHoriAlign(),
            vintrel::gui::kTruncateEnd};
}

inline bool textOfView(const vintrel::gui::CView& view, ViewText& out) {
    using namespace vintrel::gui;
    if (const auto* menu = dynamic_cast<const CMenuSimple*>(&view); menu && menu->drawsText()) {
        const auto* sub = dynamic_cast<const CMenuWithSub*>(menu);
        const COptionMenu* holder = sub ? sub->menuOfItem(sub->getCurrentItem()) : menu;
        if (!holder) holder = menu;
        out = displayText(*holder, holder->getEntry(holder->getCurrent()));
        out.area = menu->textArea();
        return true;
    }
    if (const auto* field = dynamic_cast<const CTextEdit*>(&view)) {
        out = displayText(*field, field->getText());
        return true;
    }
    if (const auto* row = dynamic_cast<const GUI::BrowserItem_i*>(&view)) {
        if (row->isVacant()) return false;
        const GUI::BrowserItem_i::NameLook look = row->nameLook();
        out = {row->getName(), look.area, look.font, kLeftText, kTruncateNone};
        return true;
    }
    if (const auto* label = dynamic_cast<const CTextLabel*>(&view)) {
        out = {label->getText(),
               view.getViewSize(),
               {label->getFont(), 0, 0},
               label->getHoriAlign(),
               kTruncateEnd};
        return true;
    }
    ControlFace face;
    CRect area = view.getViewSize();
    if (const auto* vx = dynamic_cast<const CControlVx*>(&view)) {
        face = vx->face();
        area = view.getMouseableArea();
        area.bound(view.getViewSize());
    } else if (const auto* menu = dynamic_cast<const CMenuBase*>(&view)) {
        face = menu->face();
    }
    if (face.label.empty()) return false;
    area = face.within(area);
    out = {face.label, area, face.font, kCenterText, kTruncateNone, true};
    return true;
}

// Every caption's and control's text as drawn, in the coordinates the
// captions and controls are given in.
inline std::vector<DrawnText> drawnTexts(const std::vector<CaptionAt>& captions,
                                         const std::vector<ControlAt>& controls) {
    using namespace vintrel::gui;
    std::vector<DrawnText> texts;
    for (const CaptionAt& c : captions) {
        FontRequest font = c.frame->captionFont();
        if (c.caption->fontSize) font.size = c.caption->fontSize;
        const FittedLine line =
            TextPainter::fitted(c.caption->text, font, INT32_MAX, kTruncateNone);
        texts.push_back({c.frame, &c, nullptr, false, c.caption->text, font, line,
                         inkBox(c.box, line, kCenterText), c.box, kCenterText, kTruncateNone,
                         true});
    }
    for (const ControlAt& c : controls) {
        const CRect size = c.view->getViewSize();
        ViewText view;
        if (textOfView(*c.view, view) && !view.text.empty()) {
            CRect area = view.area;
            area.offset(c.rect.left - size.left, c.rect.top - size.top);
            const FittedLine line =
                TextPainter::fitted(view.text, view.font, area.width(), view.truncate);
            if (line.text.find_first_not_of(' ') != std::string::npos)
                texts.push_back({c.frame, nullptr, &c, view.buttonWord, view.text, view.font, line,
                                 inkBox(area, line, view.align), area, view.align, view.truncate,
                                 view.buttonWord});
        }
        const auto* radio = dynamic_cast<const CRadioButtonVx*>(c.view);
        if (!radio) continue;
        const CellLabels& labels = radio->cellLabels();
        for (int32_t k = 0; k < radio->cellCount() && size_t(k) < labels.texts.size(); ++k) {
            CRect area = radio->labelRect(k);
            area.offset(c.rect.left - size.left, c.rect.top - size.top);
            const std::string& word = labels.texts[size_t(k)];
            const FittedLine line =
                TextPainter::fitted(word, labels.font, INT32_MAX, kTruncateNone);
            texts.push_back({c.frame, nullptr, &c, false, word, labels.font, line,
                             inkBox(area, line, kCenterText), area, kCenterText, kTruncateNone,
                             true});
        }
    }
    return texts;
}

inline std::string whereText(const DrawnText& t) {
    return std::string(t.frame->getName()) + " \"" + t.shown.text + "\" at (" +
           std::to_string(t.ink.left) + ", " + std::to_string(t.ink.top) + ")";
}

// Pixels kept clear between a control's text and another text beside it:
// less, and the two touch. One above the other, their lines (a size's
// pixels, centred where the text is drawn) must not meet.
constexpr int32_t kLeastTextGap = 2;

// Drawn texts that touch another (two captions' distance is the caption
// check's).
inline std::vector<std::string> touchingTexts(const std::vector<DrawnText>& texts) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& a = texts[i];
        vintrel::gui::CRect apart = a.ink;
        apart.left -= kLeastTextGap;
        apart.right += kLeastTextGap;
        for (size_t j = i + 1; j < texts.size(); ++j)
            if ((!a.caption || !texts[j].caption) && apart.rectOverlap(texts[j].ink))
                faults.push_back(whereText(a) + " touches " + whereText(texts[j]) + ", " +
                                 std::to_string(gapBetween(a.ink, texts[j].ink)) + " px apart");
    }
    return faults;
}

// Buttons this near each other on one line are read as one row of buttons.
constexpr int32_t kRowSpan = 40;

// Pixels a rimmed face keeps between its word and its rim, each side.
constexpr int32_t kFaceWordMargin = 2;

// Whether some form of a button's word fits its button in a pixel size: a
// touch area's names, another button's own word.
inline bool fitsInSize(const DrawnText& t, int32_t pixelSize) {
    using namespace vintrel::gui;
    std::vector<std::string> forms{t.whole};
    if (const auto* area = dynamic_cast<const CTouchAreaVx*>(t.control->view))
        forms = touchAreaNames(area->command(), area->secondArgument());
    FontRequest font = t.font;
    font.size = pixelSize;
    const int32_t room = t.control->rect.width() - 2 * kFaceWordMargin;
    return pixelSize <= t.control->rect.height() &&
           std::any_of(forms.begin(), forms.end(), [&](const std::string& form) {
               return TextPainter::width(form, font) <= room;
           });
}

// A button's word drawn smaller than another button's word in its row,
// where some form of it would fit its button in that size.
inline std::vector<std::string> smallerButtonWords(const std::vector<DrawnText>& texts) {
    std::vector<std::string> faults;
    for (const DrawnText& a : texts) {
        if (!a.buttonWord) continue;
        for (const DrawnText& b : texts) {
            if (!b.buttonWord || b.shown.look.pixelSize <= a.shown.look.pixelSize ||
                !fitsInSize(a, b.shown.look.pixelSize))
                continue;
            const vintrel::gui::CRect& ra = a.control->rect;
            const vintrel::gui::CRect& rb = b.control->rect;
            const bool oneLine = std::abs((ra.top + ra.bottom) - (rb.top + rb.bottom)) <= 2 &&
                                 ra.height() == rb.height();
            if (oneLine && gapBetween(ra, rb) <= kRowSpan) {
                faults.push_back(whereText(a) + " is drawn " +
                                 std::to_string(a.shown.look.pixelSize) + " px beside " +
                                 whereText(b) + " at " + std::to_string(b.shown.look.pixelSize));
                break;
            }
        }
    }
    return faults;
}

// Pad name fields whose drawn names read the same though the names differ.
inline std::vector<std::string> alikePadNames(const std::vector<DrawnText>& texts) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& a = texts[i];
        if (!a.control || !vintrel::gui::showsItsName(a.control->tag())) continue;
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText& b = texts[j];
            if (b.control && vintrel::gui::showsItsName(b.control->tag()) &&
                a.shown.text == b.shown.text && a.whole != b.whole)
                faults.push_back("\"" + a.whole + "\" and \"" + b.whole + "\" both read \"" +
                                 a.shown.text + "\"");
        }
    }
    return faults;
}

// What the drawn texts' check finds: texts that touch, button words smaller
// than their row's, pad names that read alike.
inline std::vector<std::string> drawnTextFaults(const std::vector<CaptionAt>& captions,
                                                const std::vector<ControlAt>& controls) {
    const std::vector<DrawnText> texts = drawnTexts(captions, controls);
    std::vector<std::string> faults = touchingTexts(texts);
    for (const std::string& f : smallerButtonWords(texts)) faults.push_back(f);
    for (const std::string& f : alikePadNames(texts)) faults.push_back(f);
    return faults;
}

// A frame's captions and the views it holds but frames, in its own
// coordinates.
inline void collectFrame(const vintrel::gui::CModulFrameVx& frame, std::vector<CaptionAt>& captions,
                         std::vector<ControlAt>& controls) {
    using namespace vintrel::gui;
    for (const FrameCaption& caption : frame.captions())
        captions.push_back({&frame, &caption, caption.box});
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        const CView* view = frame.getView(i);
        if (!dynamic_cast<const CModulFrameVx*>(view))
            controls.push_back({&frame, view, view->getViewSize(), view->getMouseableArea()});
    }
}

inline std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace editor_test
