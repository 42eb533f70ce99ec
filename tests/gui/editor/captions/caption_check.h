// The check of what a musician reads on the built window: each caption's
// text fits its box, no caption meets another (or stands so close that the
// two read as one), none lies on a control, none is a parameter's internal
// name or a word cut short; and every control a musician can press, turn or
// type into says what it is, by a caption or by its own face.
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
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/lists/browser_container_i.h"
#include "gui/widgets/menus/c_menu_base.h"
#include "gui/widgets/waveforms/c_sample_display_base.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_control.h"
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
constexpr int32_t kLeastLineGap = 1;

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
        for (size_t j = i + 1; j < captions.size(); ++j)
            if (apart.rectOverlap(captions[j].box))
                faults.push_back(where(c) + " meets " + where(captions[j]));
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
// cell's name field, whose text is the name it holds, words on every cell, or a picture that is
// what it shows (a drum pad, a waveform or the slices over it, a scroll bar).
inline bool showsWhatItIs(const vintrel::gui::CControl& control) {
    using namespace vintrel::gui;
    auto meaningful = [](const ControlFace& face) {
        return !face.label.empty() ||
               (face.symbol != FaceSymbol::kNone && face.symbol != FaceSymbol::kMenu);
    };
    if (const auto* vx = dynamic_cast<const CControlVx*>(&control); vx && meaningful(vx->face()))
        return true;
    if (const auto* menu = dynamic_cast<const CMenuBase*>(&control))
        return meaningful(menu->face());
    if (showsItsName(control.getTag())) return true;
    if (const auto* radio = dynamic_cast<const CRadioButtonVx*>(&control))
        return radio->cellLabels().texts.size() >= size_t(radio->cellCount());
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
            const int32_t gap = gapBetween(c.box, control.rect);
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
        if (!radio || !radio->getMouseEnabled()) continue;
        const CellLabels& labels = radio->cellLabels();
        const std::vector<std::string> items = parameterItems(editor, radio->getTag());
        for (int32_t k = 0; k < radio->cellCount(); ++k) {
            const std::string word = size_t(k) < labels.texts.size() ? labels.texts[size_t(k)] : "";
            const std::string item = size_t(k) < items.size() ? items[size_t(k)] : "";
            const bool itsOption = item.empty() || item.compare(0, word.size(), word) == 0 ||
                                   namesWord(word, readingWords(item));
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
