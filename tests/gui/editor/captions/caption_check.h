// The check of what a musician reads on the built window: each caption's
// text fits its box, no caption meets another (or stands so close that the
// two read as one), none lies on a control, none is a parameter's internal
// name or a word cut short; and every control a musician can press, turn or
// type into says what it is, by a caption or by its own face.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/editor/captions/control_captions.h"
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

// The pressable controls among these that neither a caption of their frame
// names nor say themselves what they are.
inline std::vector<std::string> unnamedControls(const vintrel::gui::VintrelEditor_c& editor,
                                                const std::vector<CaptionAt>& captions,
                                                const std::vector<ControlAt>& controls) {
    std::vector<std::string> unnamed;
    for (const ControlAt& c : controls) {
        const vintrel::gui::CControl* control = c.control();
        // A plain text label takes no press, whatever its mouse flag; a list's
        // rows, their fields and its scroll bar show its items.
        if (!control || !control->getMouseEnabled() ||
            dynamic_cast<const vintrel::gui::CTextLabel*>(control) ||
            dynamic_cast<const GUI::BrowserContainer_i*>(c.frame) || showsWhatItIs(*control))
            continue;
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
